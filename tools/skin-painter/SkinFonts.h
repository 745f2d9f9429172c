#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The typefaces the skin is lettered in, read straight from the TrueType files of Debian's
    fonts-dejavu-core and fonts-dejavu-extra packages.

    Loading the files directly (rather than asking the system's font configuration for a family
    name) keeps the painted pictures identical on every machine that has those two packages.
*/
struct SkinFonts
{
    /** Where Debian installs the DejaVu TrueType files. */
    static constexpr const char* defaultFolder = "/usr/share/fonts/truetype/dejavu";

    juce::Typeface::Ptr sans;               // DejaVuSans.ttf
    juce::Typeface::Ptr sansBold;           // DejaVuSans-Bold.ttf
    juce::Typeface::Ptr condensed;          // DejaVuSansCondensed.ttf
    juce::Typeface::Ptr condensedBold;      // DejaVuSansCondensed-Bold.ttf
    juce::Typeface::Ptr serifBold;          // DejaVuSerif-Bold.ttf
    juce::Typeface::Ptr serifCondensedBold; // DejaVuSerifCondensed-Bold.ttf

    /** Loads every typeface from the folder; on failure returns false and says which file is missing. */
    bool load (const juce::File& folder, juce::String& error);

    /** A font of one of the typefaces at a height in pixels (ascent plus descent). */
    static juce::Font make (const juce::Typeface::Ptr& typeface, float height);

    /** The condensed bold of every caption, scale number and button face on the panel. */
    juce::Font caption (float height) const;

    /** The condensed bold's printable ASCII characters (space to tilde) with their kerning, as
        the framework's own typeface stream: the lettering the plug-in embeds to write live
        text, such as values, in the skin's letters without depending on the fonts a machine
        has. The same fonts give the same bytes. */
    juce::MemoryBlock captionLettering() const;
};
