/*
 * Reads the embedded caption typeface from memory and makes fonts of it, falling back to the
 * default font when no typeface could be read.
 */
#include "resources/SkinLettering.h"

#include "SkinLetteringData.h"

namespace SkinLettering
{
juce::Typeface::Ptr loadCaptionTypeface()
{
    // With false, the stream reads the embedded bytes in place rather than copying them.
    juce::MemoryInputStream stream (SkinLetteringData::captionLettering_typeface,
                                    (size_t) SkinLetteringData::captionLettering_typefaceSize, false);
    juce::Typeface::Ptr typeface (new juce::CustomTypeface (stream));

    // A stream that did not read leaves the typeface without glyphs.
    return typeface->getStringWidth ("0") > 0.0f ? typeface : nullptr;
}

juce::Font captionFont (const juce::Typeface::Ptr& typeface, float height)
{
    return typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
}
} // namespace SkinLettering
