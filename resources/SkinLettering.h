#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The skin's caption lettering (its condensed bold capitals and figures, printable ASCII) for
    text the editor writes while it runs, such as values. The skin painter writes it as the
    framework's typeface stream (resources/lettering), and it is compiled into the plug-in, so
    that live text looks like the printed captions on every system, whatever fonts it has.
*/
namespace SkinLettering
{
/** The lettering as a typeface; nullptr when the embedded stream cannot be read. */
juce::Typeface::Ptr loadCaptionTypeface();

/** A font of that typeface at a height in pixels (ascent plus descent); the framework's default
    sans-serif at that height when the typeface could not be read. */
juce::Font captionFont (const juce::Typeface::Ptr& typeface, float height);
} // namespace SkinLettering
