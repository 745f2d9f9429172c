#pragma once

#include "tools/skin-painter/SkinFonts.h"

/**
    The film strips of the editor's controls: the 101-frame knobs, the stepped selectors and the
    two-state buttons.

    Knob and selector frames are cut from the finished background and the knob is drawn onto
    the cut-out, so a frame lines up with the background pixel for pixel. A knob's body, its
    shadow and its light are painted identically in every frame; only the pointer turns.
    Button faces carry the panel behind their control in the same way.
*/
class StripPainter
{
public:
    /** Paints at `scale` pixels per editor pixel, from a background painted at that scale.
        Sizes and places are given in editor pixels. */
    StripPainter (const SkinFonts& fonts, const juce::Image& background, int scale);

    /** A knob's strip: `frames` frames of width x (height / frames) stacked, at the knob's place. */
    juce::Image paintKnobStrip (const char* role, int width, int height, int frames) const;

    /** A selector's strip, one frame per step, at the place of its knob area. */
    juce::Image paintSelectorStrip (const char* role, int width, int height, int frames) const;

    /** The two faces of an image button of the editor, off (or released) above on (or pressed). */
    juce::Image paintButtonStrip (const char* role, int width, int height) const;

private:
    void paintControlFace (juce::Graphics& g, const char* role, juce::Rectangle<float> frame, bool state) const;

    const SkinFonts& fonts;
    juce::Image background;
    const int scale;

    JUCE_DECLARE_NON_COPYABLE (StripPainter)
};
