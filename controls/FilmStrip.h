#pragma once

#include "controls/SkinPicture.h"

#include <cmath>

/**
    Drawing one frame of a vertical film strip: equally tall frames stacked from top to bottom in
    one picture, frame 0 at the top. Shared by the knobs and the image buttons.
*/
namespace FilmStrip
{
/** Draws frame `frame` (frameHeight pixels tall, the strip's full width, in 1x pixels) scaled
    into `target` of the owner, from the 2x strip on denser screens. Draws nothing for an invalid
    strip. */
inline void drawFrame (juce::Graphics& g, juce::Component& owner, const SkinPicture& strip, int frame, int frameWidth,
                       int frameHeight, juce::Rectangle<int> target)
{
    strip.draw (g, owner, { 0, frame * frameHeight, frameWidth, frameHeight }, target);
}

/** The proportion of a slider's value within its range, 0 for an empty range. */
inline double proportionOf (double value, double minimum, double maximum)
{
    const double span = maximum - minimum;
    return span > 0.0 ? (value - minimum) / span : 0.0;
}

/** Clamps a computed frame to the frames a strip has. */
inline int clampFrame (double frame, int frameCount)
{
    return juce::jlimit (0, juce::jmax (0, frameCount - 1), (int) frame);
}

/** The two-frame strip of an image button with its frame size. A null image keeps the frame
    size it had, so a button without a strip simply draws nothing. */
struct ButtonFaces
{
    SkinPicture image;
    int frameWidth = 0;
    int frameHeight = 0;

    void set (const juce::Image& newImage)
    {
        image = newImage;

        if (image.isValid())
        {
            frameHeight = image.getHeight() / 2;
            frameWidth = image.getWidth();
        }
    }

    /** Frame 0 (off or released) or 1 (on or pressed) scaled into the button's bounds. */
    void draw (juce::Graphics& g, juce::Component& button, int frame, juce::Rectangle<int> target) const
    {
        drawFrame (g, button, image, frame, frameWidth, frameHeight, target);
    }
};
} // namespace FilmStrip
