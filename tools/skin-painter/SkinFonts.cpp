/*
 * Reads each DejaVu TrueType file named in the SkinFonts fields into a typeface, and from those
 * builds fonts and an embeddable lettering stream. Loading stops at the first file that cannot be
 * read. load must succeed before caption or captionLettering are called, because both use
 * condensedBold without checking it.
 */
#include "tools/skin-painter/SkinFonts.h"

namespace
{
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;

    // A missing, unreadable or empty file gives a null pointer, which load reports as an error.
    if (! file.loadFileAsData (data) || data.getSize() == 0)
        return {};

    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

    // A file FreeType cannot read still yields an object, but one without a family name.
    if (typeface == nullptr || typeface->getName().isEmpty())
        return {};

    return typeface;
}
} // namespace

bool SkinFonts::load (const juce::File& folder, juce::String& error)
{
    struct Entry
    {
        juce::Typeface::Ptr* target;
        const char* fileName;
    };

    // Each entry points at the field it fills, so one loop loads all six. If an entry fails, the
    // earlier fields stay loaded and the later ones keep whatever they held before.
    const Entry entries[] = {
        { &sans,               "DejaVuSans.ttf" },
        { &sansBold,           "DejaVuSans-Bold.ttf" },
        { &condensed,          "DejaVuSansCondensed.ttf" },
        { &condensedBold,      "DejaVuSansCondensed-Bold.ttf" },
        { &serifBold,          "DejaVuSerif-Bold.ttf" },
        { &serifCondensedBold, "DejaVuSerifCondensed-Bold.ttf" },
    };

    for (const auto& entry : entries)
    {
        auto file = folder.getChildFile (entry.fileName);
        *entry.target = loadTypeface (file);

        if (*entry.target == nullptr)
        {
            error = "cannot read the font " + file.getFullPathName()
                  + " (install Debian's fonts-dejavu-core and fonts-dejavu-extra)";
            return false;
        }
    }

    return true;
}

juce::Font SkinFonts::make (const juce::Typeface::Ptr& typeface, float height)
{
    return juce::Font (typeface).withHeight (height);
}

juce::Font SkinFonts::caption (float height) const
{
    return make (condensedBold, height);
}

juce::MemoryBlock SkinFonts::captionLettering() const
{
    constexpr juce::juce_wchar firstCharacter = ' ';
    // Space to tilde inclusive: 0x7E - 0x20 + 1 = 95 characters.
    constexpr int numCharacters = '~' - ' ' + 1;

    juce::CustomTypeface lettering;
    // The last argument is the typeface's default character, here a space.
    lettering.setCharacteristics (condensedBold->getName(), condensedBold->getStyle(), condensedBold->getAscent(), ' ');
    lettering.addGlyphsFromOtherTypeface (*condensedBold, firstCharacter, numCharacters);

    juce::MemoryOutputStream out;
    lettering.writeToStream (out);
    return out.getMemoryBlock();
}
