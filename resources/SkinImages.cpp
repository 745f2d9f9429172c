/*
 * Finds the embedded PNG bytes of a role in one of two generated resource tables, one for each
 * scale, and builds on that lookup. getData() is the single lookup. load() decodes its bytes and
 * tags the image through markRole(). roleOf() reads that tag back from the image's property set.
 * getRoleNames() turns the tables' lists of original file names back into role names.
 */
#include "resources/SkinImages.h"

#include "SkinImageData.h"
#include "SkinImageData2x.h"

namespace SkinImages
{
namespace
{
// The image property that carries the role a picture was loaded as.
const juce::Identifier roleProperty { "skinRole" };

// The generator names each array after its file, so "<role>.png" becomes "<role>_png".
juce::String resourceName (const juce::String& roleName)
{
    return roleName + "_png";
}
} // namespace

const void* getData (const juce::String& roleName, int& sizeInBytes, int scale)
{
    // Cleared first, so every path that finds nothing reports a size of 0.
    sizeInBytes = 0;
    const auto name = resourceName (roleName);
    const char* data = nullptr;

    // Any scale other than 1 or 2 leaves data null.
    if (scale == 1)
        data = SkinImageData::getNamedResource (name.toRawUTF8(), sizeInBytes);
    else if (scale == 2)
        data = SkinImageData2x::getNamedResource (name.toRawUTF8(), sizeInBytes);

    // Holds to the null-with-size-0 rule, whatever the lookup left in the size.
    if (data == nullptr)
        sizeInBytes = 0;

    return data;
}

juce::Image load (const juce::String& roleName, int scale)
{
    int size = 0;
    const auto* data = getData (roleName, size, scale);

    if (data == nullptr)
        return {};

    auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
    markRole (image, roleName);
    return image;
}

void markRole (const juce::Image& image, const juce::String& roleName)
{
    // An invalid image has no property set, so it stays unmarked, and roleOf() then gives an empty
    // string.
    if (auto* properties = image.getProperties())
        properties->set (roleProperty, roleName);
}

juce::String roleOf (const juce::Image& image)
{
    if (auto* properties = image.getProperties())
        return properties->getWithDefault (roleProperty, {}).toString();

    return {};
}

juce::StringArray getRoleNames (int scale)
{
    juce::StringArray names;
    // Example: "editorBackgroundImage.png" becomes "editorBackgroundImage". A name without ".png"
    // is kept whole.
    const auto toRole = [] (const char* fileName) { return juce::String (fileName).upToLastOccurrenceOf (".png", false, false); };

    if (scale == 1)
        for (int i = 0; i < SkinImageData::namedResourceListSize; ++i)
            names.add (toRole (SkinImageData::originalFilenames[i]));

    if (scale == 2)
        for (int i = 0; i < SkinImageData2x::namedResourceListSize; ++i)
            names.add (toRole (SkinImageData2x::originalFilenames[i]));

    return names;
}
} // namespace SkinImages
