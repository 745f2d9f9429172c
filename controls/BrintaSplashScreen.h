#pragma once

#include "controls/SkinPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The about panel: the about artwork with the program's version written over it.

    Created hidden; show() makes it modal within its parent window, and a click anywhere on the
    artwork closes it, and so does Escape. The version label is a child of its own, so a click on
    it does not close the panel.
*/
class BrintaSplashScreen : public juce::Component
{
public:
    /** Loads the artwork and takes its size, keeping the component's position. */
    explicit BrintaSplashScreen (const juce::String& nameOfComponent);
    ~BrintaSplashScreen() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

    /** Enters the modal state with keyboard focus, unless already modal, and becomes visible. */
    virtual void show();

    /** Leaves the modal state (return value 1) and becomes invisible. */
    virtual void hide();

    /** Sets the version line without notifying the label's listeners. */
    void setVersionText (const juce::String& text);

private:
    SkinPicture artwork;
    std::unique_ptr<juce::Label> versionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaSplashScreen)
};
