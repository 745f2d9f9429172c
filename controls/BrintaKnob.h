#pragma once

#include "controls/SkinPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The continuous rotary knob: a slider over 0 to 1 dragged vertically, drawn as one frame of a
    101-frame film strip scaled to the component.

    The frame is rounded up: a value a hair above the middle already shows frame 51. Everything
    but the drawing is the framework slider's (listeners, double-click value, wheel).
*/
class BrintaKnob : public juce::Slider
{
public:
    /** Frames in every knob strip, from the minimum at the top to the maximum at the bottom. */
    static constexpr int knobFrameCount = 101;

    /** A rotary-vertical-drag slider over 0 to 1 without a text box. */
    explicit BrintaKnob (const juce::String& nameOfComponent);
    ~BrintaKnob() override;

    void paint (juce::Graphics& g) override;

    /** Installs the 101-frame strip (a null image removes it) and repaints. */
    void setImage (const juce::Image& strip);

    /** The frame the current value selects: ceil(p x 100), p being the value's place in the range. */
    int getCurrentFrame() const;

private:
    SkinPicture strip;
    int frameCount = 0;
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaKnob)
};
