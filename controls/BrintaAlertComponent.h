#pragma once

#include "controls/Brinta2StateKickButton.h"
#include "controls/SkinPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The message prompt: a 486 x 200 panel with an icon, a message and one (OK) or two (OK and
    CANCEL) buttons, shown modally inside the editor.

    The owner calls setMessage, then show (buttons, icon kind). The first button calls okClicked,
    the second cancelClicked; here both only hide. With setModalOverParent (true) the prompt takes
    the modal state over from its parent while shown and gives it back when hidden.

    The prompt takes the keyboard focus when shown: Return answers with the first button (OK),
    Escape with the second (CANCEL), or with OK when it is the only one.
*/
class BrintaAlertComponent : public juce::Component,
                             public juce::Button::Listener
{
public:
    /** Icon kinds: 1 warning triangle (also 0 and 5 up), 3 smiling face, 4 frowning face. */
    enum IconKind
    {
        warningIcon = 1,
        smileIcon = 3,
        frownIcon = 4
    };

    /** Sizes the panel to its background and creates the label and both buttons. */
    explicit BrintaAlertComponent (const juce::String& nameOfComponent);
    ~BrintaAlertComponent() override;

    void paint (juce::Graphics& g) override;

    /** Sets the message without notification. */
    virtual void setMessage (const juce::String& message);

    /** Lays out 1 or 2 buttons and the icon of the given kind and shows the prompt modally; any
        other number of buttons does nothing. */
    virtual void show (int numberOfButtons, int iconKind);

    virtual void hide();
    virtual void okClicked();
    virtual void cancelClicked();
    virtual void setModalOverParent (bool shouldBeModalOverParent);

    void buttonClicked (juce::Button* button) override;
    bool keyPressed (const juce::KeyPress& key) override;

    juce::String getMessage() const;
    int getIconKind() const noexcept   { return iconKind; }

    /** The caption strip of a prompt button kind: 1, 2 OK; 3, 4 CANCEL; 5 SAVE; 6 LOAD;
        8 NEW FOLDER; 9 DOWNLOAD; 10 OVERWRITE; any other kind OK. */
    static juce::Image loadButtonImage (int kind);

    /** The 50 x 50 icon of an icon kind. */
    static juce::Image loadIconImage (int kind);

    /** Button image kinds used by the prompts and the browser. */
    static constexpr int okButtonKind = 1;
    static constexpr int cancelButtonKind = 3;
    static constexpr int saveButtonKind = 5;
    static constexpr int newFolderButtonKind = 8;

private:
    SkinPicture background;
    SkinPicture icon;
    int iconKind = warningIcon;
    int firstButtonKind = okButtonKind;
    int secondButtonKind = cancelButtonKind;
    bool modalOverParent = false;

    std::unique_ptr<juce::Label> messageLabel;
    std::unique_ptr<Brinta2StateKickButton> firstButton;
    std::unique_ptr<Brinta2StateKickButton> secondButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaAlertComponent)
};
