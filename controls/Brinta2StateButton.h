#pragma once

#include "controls/FilmStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    An image button that toggles between two states on each click, drawn from a two-frame strip:
    the top frame is the off face, the bottom frame the on face. Used for the on/off switches and
    the A/B switch. There is no hover face.
*/
class Brinta2StateButton : public juce::Button
{
public:
    /** The name is the component's and the button's. Clicking toggles the state. */
    explicit Brinta2StateButton (const juce::String& name);
    ~Brinta2StateButton() override;

    /** Installs the two-frame strip and repaints; a null image keeps the frame size it had. */
    void setImage (const juce::Image& strip);

    /** 0 for the top frame, 1 for the bottom one. */
    int getCurrentFrame() const;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    FilmStrip::ButtonFaces faces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Brinta2StateButton)
};
