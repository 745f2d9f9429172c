#pragma once

#include "controls/BrintaNewFolderComponent.h"

/**
    A skinned panel around the framework's file browser, shown modally inside the editor: a title
    picture, OK (its caption chosen by kind) and CANCEL, and in save mode NEW FOLDER with its
    prompt. Double-clicking a file (or Return in the name field) clicks OK; Escape, in the name
    field or anywhere else in the panel, cancels.

    Browser modes: 1 open a file, 2 open several files, 3 open files and folders, 4 open a folder,
    5 save a file. With any other mode nothing is built. While shown, a 200 ms timer enables the
    buttons; the panel refreshes the list and clears the name field on every show.
*/
class BrintaFileBrowser : public juce::Component,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          public juce::Timer
{
public:
    /** Title kinds: 1 SAVE AS, 2 LOAD, anything else no title. The OK kind is a button image
        kind of BrintaAlertComponent. The panel sizes itself 800 x 300. */
    BrintaFileBrowser (const juce::String& nameOfComponent,
                       const juce::File& initialFolder,
                       const juce::String& wildcard,
                       int browserMode,
                       int titleKind,
                       int okKind);
    ~BrintaFileBrowser() override;

    void paint (juce::Graphics& g) override;

    virtual void show();
    virtual void hide();

    /** Builds the children for the framework browser flags of the mode. */
    virtual void buildBrowser (int browserFlags);

    virtual void okClicked();
    virtual void cancelClicked();

    /** Shows the new-folder prompt when the current folder exists. */
    virtual void newFolderClicked();

    virtual void setModalOverParent (bool shouldBeModalOverParent);

    void buttonClicked (juce::Button* button) override;

    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    /** Escape in the framework browser's name field cancels, as elsewhere in the panel. */
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** Enables OK: in save mode while the framework browser's current file is valid, in mode 1
        while the selected file exists. */
    void timerCallback() override;

    juce::FileBrowserComponent* getFileBrowser() const noexcept         { return fileBrowser.get(); }
    Brinta2StateKickButton* getOkButton() const noexcept                { return okButton.get(); }
    Brinta2StateKickButton* getCancelButton() const noexcept            { return cancelButton.get(); }
    Brinta2StateKickButton* getNewFolderButton() const noexcept         { return newFolderButton.get(); }
    BrintaNewFolderComponent* getNewFolderComponent() const noexcept    { return newFolderComponent.get(); }
    int getBrowserMode() const noexcept                                 { return browserMode; }

    /** Framework browser flags of the five modes. */
    static int flagsOfMode (int browserMode);

    static constexpr const char* newFolderPromptText = "Please enter the name of the new folder:";

protected:
    /** Draws a button at full strength and enabled, or dimmed and disabled. */
    static void setButtonUsable (juce::Button* button, bool usable);

private:
    juce::String wildcard;
    juce::File initialFolder;
    int browserMode;
    int titleKind;
    int okKind;
    const int cancelKind = BrintaAlertComponent::cancelButtonKind;
    const int newFolderKind = BrintaAlertComponent::newFolderButtonKind;
    bool modalOverParent = false;

    /** Set while the framework browser could not start in the initial folder, because it did not
        exist yet; the first show after it appears moves there. */
    bool initialFolderPending = false;

    SkinPicture background;
    SkinPicture titleImage;

    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    std::unique_ptr<juce::FileBrowserComponent> fileBrowser;
    std::unique_ptr<Brinta2StateKickButton> okButton;
    std::unique_ptr<Brinta2StateKickButton> cancelButton;
    std::unique_ptr<Brinta2StateKickButton> newFolderButton;
    std::unique_ptr<BrintaNewFolderComponent> newFolderComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaFileBrowser)
};
