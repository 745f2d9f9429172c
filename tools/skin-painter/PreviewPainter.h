#pragma once

#include "tools/skin-painter/SkinFonts.h"

#include <functional>

/**
    A montage of the skin for people to look at: the editor with every control in place at a
    plausible setting, the about panel with its version line, the prompt buttons and titles on
    the browser's grey, and the alert with each icon and button layout.
*/
class PreviewPainter
{
public:
    /** Gives the finished picture of a role name. */
    using PictureLookup = std::function<juce::Image (const char* role)>;

    explicit PreviewPainter (const SkinFonts& fonts);

    juce::Image paint (const PictureLookup& find) const;

private:
    const SkinFonts& fonts;

    JUCE_DECLARE_NON_COPYABLE (PreviewPainter)
};
