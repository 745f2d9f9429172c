#include "resources/SkinImages.h"

#include "SkinImageData.h"

namespace SkinImages
{
namespace
{
// The generator names each array after its file, so "<role>.png" becomes "<role>_png".
juce::String resourceName (const juce::String& roleName)
{
    return roleName + "_png";
}
} // namespace

const void* getData (const juce::String& roleName, int& sizeInBytes)
{
    sizeInBytes = 0;

    const auto* data = SkinImageData::getNamedResource (resourceName (roleName).toRawUTF8(), sizeInBytes);

    if (data == nullptr)
        sizeInBytes = 0;

    return data;
}

juce::Image load (const juce::String& roleName)
{
    int size = 0;
    const auto* data = getData (roleName, size);

    if (data == nullptr)
        return {};

    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

juce::StringArray getRoleNames()
{
    juce::StringArray names;

    for (int i = 0; i < SkinImageData::namedResourceListSize; ++i)
        names.add (juce::String (SkinImageData::originalFilenames[i]).upToLastOccurrenceOf (".png", false, false));

    return names;
}
} // namespace SkinImages
