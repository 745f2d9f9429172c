#pragma once

#include "controls/BrintaAlertComponent.h"

/**
    The new-folder prompt of the save browser: a name field with OK and CANCEL. OK creates the
    folder inside the framework browser's current folder; a name clash or a failure is reported
    in an alert of its own and the prompt stays open. Return clicks OK, Escape clicks CANCEL,
    in the name field and wherever else in the prompt the keyboard focus is.

    While shown, a 200 ms timer keeps OK disabled (and dimmed) as long as the field is empty.
*/
class BrintaNewFolderComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 public juce::TextEditor::Listener,
                                 public juce::Timer
{
public:
    /** The framework browser is not owned; the prompt text is shown above the name field. */
    BrintaNewFolderComponent (const juce::String& nameOfComponent,
                              juce::FileBrowserComponent* fileBrowser,
                              const juce::String& promptText);
    ~BrintaNewFolderComponent() override;

    void paint (juce::Graphics& g) override;

    virtual void setModalOverParent (bool shouldBeModalOverParent);

    /** Clears the name field and shows the prompt modally, with the keyboard focus in the field. */
    virtual void show();
    virtual void hide();

    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** Enables OK while the name field holds text. */
    void updateButtons();
    void timerCallback() override;

    static constexpr const char* folderExistsMessage = "The folder name already exist! Try different name.";
    static constexpr const char* folderFailedMessage = "Couldn't create the folder! Try different name.";
    static constexpr const char* nameTooLongMessage = "The name is too long.";

    /** A typed name without the characters a file name may not hold, never shortened. */
    static juce::String legalName (const juce::String& typed);

private:
    void okClicked();

    SkinPicture background;
    bool modalOverParent = false;
    juce::FileBrowserComponent* fileBrowser;

    std::unique_ptr<juce::Label> promptLabel;
    std::unique_ptr<juce::TextEditor> nameField;
    std::unique_ptr<Brinta2StateKickButton> okButton;
    std::unique_ptr<Brinta2StateKickButton> cancelButton;
    std::unique_ptr<BrintaAlertComponent> alert;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaNewFolderComponent)
};
