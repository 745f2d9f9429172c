#pragma once

#include "tools/skin-painter/SkinFonts.h"

/**
    The pictures of the prompts and the save browser: the alert's panel, the browser's panel,
    the browser titles, the caption faces of the prompt buttons and the alert icons.
*/
class PromptPainter
{
public:
    /** Paints at `scale` pixels per pixel of the picture's size (1 or 2). */
    PromptPainter (const SkinFonts& fonts, int scale);

    juce::Image paintAlertPanel() const;

    /** Stretched over the whole editor, so only broad shapes. */
    juce::Image paintBrowserPanel() const;

    /** A browser title ("SAVE AS", "LOAD"). */
    juce::Image paintTitle (const juce::String& text) const;

    /** A prompt button's two faces, released above pressed, with the caption on both. */
    juce::Image paintPromptButton (const juce::String& caption) const;

    /** The warning triangle, the smiling face or the frowning face, by role name. */
    juce::Image paintIcon (const juce::String& role) const;

private:
    const SkinFonts& fonts;
    const int scale;

    JUCE_DECLARE_NON_COPYABLE (PromptPainter)
};
