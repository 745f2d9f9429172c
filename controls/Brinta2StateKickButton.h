#pragma once

#include "controls/FilmStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A momentary image button drawn from a two-frame strip: the top frame is the released face, the
    bottom frame is shown only while the button is held down. Clicking does not toggle. Used for
    the file menu, the preset step buttons, A/B copy, the about area and every prompt button.
*/
class Brinta2StateKickButton : public juce::Button
{
public:
    /** The name is the component's and the button's. */
    explicit Brinta2StateKickButton (const juce::String& name);
    ~Brinta2StateKickButton() override;

    /** Installs the two-frame strip and repaints; a null image keeps the frame size it had. */
    void setImage (const juce::Image& strip);

    /** 1 while the button is held down, else 0. */
    int getCurrentFrame() const;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    FilmStrip::ButtonFaces faces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Brinta2StateKickButton)
};
