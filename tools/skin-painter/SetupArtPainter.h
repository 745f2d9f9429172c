#pragma once

#include "tools/skin-painter/SkinFonts.h"

/**
    The picture down the left side of the Windows setup program's first and last pages: the
    panel's enamel with the maker's badge, the product's name engraved as on the panel, and the
    maker's name on a dark foot band.

    The setup program takes it as a 24-bit BMP file of 164 x 314 pixels, the size its pages
    show it at.
*/
class SetupArtPainter
{
public:
    explicit SetupArtPainter (const SkinFonts& fonts);

    static constexpr int width = 164;
    static constexpr int height = 314;
    static constexpr const char* fileName = "setup-welcome.bmp";

    juce::Image paint() const;

    /** An opaque image as a 24-bit Windows bitmap file (BITMAPINFOHEADER, rows bottom up). */
    static juce::MemoryBlock toBmp (const juce::Image& image);

private:
    const SkinFonts& fonts;

    JUCE_DECLARE_NON_COPYABLE (SetupArtPainter)
};
