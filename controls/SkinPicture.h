#pragma once

#include "resources/SkinImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A skin picture as a control draws it: the 1x picture the control was given and, for screens
    with more than one physical pixel to each of the editor's, the same picture from the 2x set.

    Every size, frame and place stays in editor pixels; only the pixels drawn change. Where a
    component is drawn at a scale of 1 (or below), the 1x picture is drawn exactly as always.
    Above 1, the 2x picture is drawn: pixel for pixel at 2, with high-quality resampling at any
    other scale (a host's 150 %, an editor size of 125 %, a 3x screen).

    Both pictures come from SkinImageCache, the copy every editor of the process shares, which
    this object keeps alive. The 2x picture is looked up the first time the picture is drawn above
    scale 1 and decoded then unless it already is, so that even the first frame drawn above 1
    comes from the 2x set.
*/
class SkinPicture
{
public:
    SkinPicture();

    /** Takes a picture of the skin (from SkinImageCache or SkinImages::load); any other image is
        drawn as it is at every scale. */
    explicit SkinPicture (const juce::Image& singleScaleImage);
    SkinPicture& operator= (const juce::Image& singleScaleImage);

    ~SkinPicture();

    /** The 1x picture. */
    const juce::Image& getImage() const noexcept;

    bool isValid() const noexcept     { return getImage().isValid(); }
    int getWidth() const noexcept     { return getImage().getWidth(); }
    int getHeight() const noexcept    { return getImage().getHeight(); }

    /**
        Draws `source`, a rectangle of the 1x picture, scaled into `target` in the coordinates of
        `owner`, the component being painted. Draws nothing for an invalid picture.
    */
    void draw (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> source, juce::Rectangle<int> target) const;

    /** The whole picture with its top left corner at a point, in its own size. */
    void drawAt (juce::Graphics& g, juce::Component& owner, juce::Point<int> topLeft) const;

    /** The whole picture scaled into `target`. */
    void drawScaled (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> target) const;

    /** Physical pixels per component pixel of what a Graphics draws on: the host's scale of the
        editor times the scale of the display times the editor size the user chose, or the scale
        a snapshot is taken at. */
    static float physicalScaleOf (juce::Graphics& g);

    /** Whether a picture drawn at that physical scale comes from the 2x set. */
    static bool usesDoubleScale (float physicalScale) noexcept;

    /** The 2x counterpart of the picture, or an invalid image when it has none. */
    const juce::Image& getDoubleScaleImage() const;

private:
    juce::SharedResourcePointer<SkinImageCache> cache;
    juce::Image single;
    mutable juce::Image doubled;
    mutable bool doubledLookedUp = false;

    JUCE_DECLARE_NON_COPYABLE (SkinPicture)
};
