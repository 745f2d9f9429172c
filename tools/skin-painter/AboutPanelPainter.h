#pragma once

#include "tools/skin-painter/SkinFonts.h"

/**
    The about panel's artwork: the maker's badge, the product's name and a line on what is
    inside, with room at the top left for the version the panel writes over it.
*/
class AboutPanelPainter
{
public:
    /** Paints at `scale` pixels per pixel of the picture's size (1 or 2). */
    AboutPanelPainter (const SkinFonts& fonts, int scale);

    juce::Image paint() const;

private:
    const SkinFonts& fonts;
    const int scale;

    JUCE_DECLARE_NON_COPYABLE (AboutPanelPainter)
};
