#pragma once

#include "tools/skin-painter/SkinFonts.h"

#include <vector>

/**
    What is printed around the knobs on the faceplate: each continuous knob's ticks, numbers and
    caption; each selector's detent dots and unit; and the step captions, which lie under the
    step areas of the layout table so that a click on a caption picks its step.
*/
class ScaleMarkings
{
public:
    /** Where one step caption of a selector is printed: its ink, relative to the selector's bounds. */
    struct StepCaption
    {
        const char* selector;
        int step;
        juce::String text;
        juce::Rectangle<float> ink;
    };

    explicit ScaleMarkings (const SkinFonts& fonts);

    /** The ticks, numbers (or bandwidth curves) and caption of a continuous knob. */
    void paintKnobScale (juce::Graphics& g, const char* knob) const;

    /** A selector's detent dots and its unit, in the widest gap of its caption ring. */
    void paintSelectorMarks (juce::Graphics& g, const char* selector) const;

    /** Every selector's step captions; where each one's ink went is added to `placed` when given. */
    void paintStepCaptions (juce::Graphics& g, std::vector<StepCaption>* placed) const;

private:
    const SkinFonts& fonts;

    JUCE_DECLARE_NON_COPYABLE (ScaleMarkings)
};
