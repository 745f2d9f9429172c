#pragma once

#include "tools/skin-painter/ScaleMarkings.h"

/**
    The editor's background: the enamel faceplate with the top bar, the midrange section in the
    upper half, the input and output column and the program section in the lower half, the
    product's name plate, and every scale and step caption around the controls.
*/
class BackgroundPainter
{
public:
    /** Paints at `scale` pixels per editor pixel (1 or 2). */
    BackgroundPainter (const SkinFonts& fonts, int scale);

    /** The whole background; without step captions it shows what the captions cover. */
    juce::Image paint (bool withStepCaptions) const;

    /** Where the step captions are printed, selector by selector, step 0 first. */
    std::vector<ScaleMarkings::StepCaption> stepCaptions() const;

private:
    void paintTopBar (juce::Graphics& g) const;
    void paintMidrangeSection (juce::Graphics& g) const;
    void paintInputOutputSection (juce::Graphics& g) const;
    void paintProgramSection (juce::Graphics& g) const;

    const SkinFonts& fonts;
    const int scale;
    ScaleMarkings markings;

    JUCE_DECLARE_NON_COPYABLE (BackgroundPainter)
};
