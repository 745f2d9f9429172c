#pragma once

#include "controls/BrintaKnob.h"

#include <vector>

/**
    The stepped selector knob: a strip with one frame per step drawn into a knob area of the
    component, and clickable areas over the printed step captions around it.

    A press inside a step area jumps to that step as one drag gesture, and the listeners are told
    before the press returns; a press
    inside the knob area starts the usual vertical drag. Both edges of an area count as inside,
    and where step areas overlap the highest step wins. The frame is rounded down.

    The owner sets the range to 0 ... 1 with an interval of 1 / (steps - 1), so every step is one
    value of the range, then calls setImage and setStepArea for steps 0, 1, 2, ... in order.
*/
class BrintaAroKnob : public BrintaKnob
{
public:
    explicit BrintaAroKnob (const juce::String& nameOfComponent);
    ~BrintaAroKnob() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** The slider's double-click value applies on the knob area only, so that double-clicking a
        step caption lands on that step. */
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    /** Installs a strip of `numberOfSteps` frames drawn into the knob area (x, y, width, height).
        A null image removes the strip and leaves the knob area as it was. */
    void setImage (const juce::Image& strip, int numberOfSteps, int x, int y, int width, int height);

    /** Registers the clickable area of step `stepNumber`: replaces that step's area when it has
        one, else appends it. Step numbers outside 0 ... steps - 1 are ignored. */
    void setStepArea (int x, int y, int width, int height, int stepNumber);

    /** The frame the current value selects: floor(p x (steps - 1)). */
    int getCurrentFrame() const;

    int getNumSteps() const noexcept                              { return stepCount; }
    juce::Rectangle<int> getKnobArea() const noexcept             { return knobArea; }
    const std::vector<juce::Rectangle<int>>& getStepAreas() const { return stepAreas; }

private:
    /** The step whose area holds the point, the highest one where areas overlap; -1 for none. */
    int stepAt (juce::Point<int> point) const;

    SkinPicture strip;
    int stepCount = 0;
    int frameHeight = 0;
    int frameWidth = 0;
    juce::Rectangle<int> knobArea;
    std::vector<juce::Rectangle<int>> stepAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaAroKnob)
};
