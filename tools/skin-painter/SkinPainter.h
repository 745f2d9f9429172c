#pragma once

#include "tools/skin-painter/ScaleMarkings.h"

#include <vector>

/**
    Paints every picture of the skin: the editor background, the film strips of the knobs,
    selectors and buttons, the about panel, and the panels, captions and icons of the prompts.
    Each panel has a painter of its own; this class knows every picture's format and which
    painter makes it.

    Every picture is painted at 1x, in the size its format gives, and again at 2x for screens
    with two pixels to each of the editor's: twice the width and height, the same frames, with
    the same drawing code, so strokes and lettering are drawn finer rather than enlarged.
*/
class SkinPainter
{
public:
    /** What one picture must be: its role name, pixel size, frame count and whether it has alpha. */
    struct PictureFormat
    {
        const char* role;
        int width;
        int height;
        int frames;
        bool alpha;
    };

    struct Picture
    {
        PictureFormat format;
        juce::Image image;
    };

    using StepCaption = ScaleMarkings::StepCaption;

    explicit SkinPainter (const SkinFonts& fonts);

    /** The pixel densities the skin is painted at. */
    static constexpr int scales[] = { 1, 2 };

    /** Every picture of the skin at a scale (1 or 2), in the order of pictureFormats(). */
    std::vector<Picture> paintAll (int scale = 1) const;

    /** One picture by its role name, at a scale; an empty image for a role the skin does not have. */
    juce::Image paint (const juce::String& role, int scale = 1) const;

    /** The editor background; without step captions it shows what the captions cover. */
    juce::Image paintBackground (bool withStepCaptions = true, int scale = 1) const;

    /** The step captions as the background prints them, selector by selector, step 0 first. */
    std::vector<StepCaption> getStepCaptions() const;

    /** A montage for people: the editor with its controls in place, the about panel and the prompts. */
    juce::Image paintPreview (const std::vector<Picture>& pictures) const;

    static const std::vector<PictureFormat>& pictureFormats();

private:
    /** One picture; the knob, selector and button strips are cut from `background`. */
    juce::Image paintPicture (const PictureFormat& format, const juce::Image& background, int scale) const;

    const SkinFonts& fonts;

    JUCE_DECLARE_NON_COPYABLE (SkinPainter)
};
