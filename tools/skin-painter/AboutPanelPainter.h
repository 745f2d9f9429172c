#pragma once

#include "tools/skin-painter/SkinFonts.h"

/**
    The about panel's artwork: the maker's badge, the product's name and a line on what is
    inside, with room at the top left for the version the panel writes over it.
*/
class AboutPanelPainter
{
public:
    explicit AboutPanelPainter (const SkinFonts& fonts);

    juce::Image paint() const;

private:
    const SkinFonts& fonts;

    JUCE_DECLARE_NON_COPYABLE (AboutPanelPainter)
};
