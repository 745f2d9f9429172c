#pragma once

#include "tools/skin-painter/SkinFonts.h"

#include <vector>

/**
    The application icon: the maker's round "B" badge of the panel and the about panel, a
    bronze disc in a metal rim, on a transparent square. Desktops show it for the Standalone
    and the setup program shows it for itself and its uninstaller.

    Each size is drawn afresh at its own pixel grid rather than scaled from a larger picture,
    so the rim and the letter stay crisp down to 16 pixels.
*/
class IconPainter
{
public:
    explicit IconPainter (const SkinFonts& fonts);

    /** The square pixel sizes the icon is painted at: what desktops and Windows ask for. */
    static const std::vector<int>& sizes();

    /** The file name of one size, "aro-tq3-<size>.png". */
    static juce::String fileName (int size);

    /** The icon, `size` pixels wide and high, with alpha. */
    juce::Image paint (int size) const;

    /** The badge alone, its metal rim of the given radius around a centre, with its shadow. */
    static void drawBadge (juce::Graphics& g, const SkinFonts& fonts, juce::Point<float> centre, float rimRadius);

private:
    const SkinFonts& fonts;

    JUCE_DECLARE_NON_COPYABLE (IconPainter)
};
