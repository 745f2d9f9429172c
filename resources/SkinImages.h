#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The skin pictures compiled into the plug-in, looked up by role name ("editorBackgroundImage",
    "meqMidFreqSelectorImage", ...), in two sets: scale 1, the pictures in the sizes the editor's
    layout is given in, and scale 2, the same pictures at twice the width and height for screens
    with two physical pixels to each of the editor's.

    load() decodes the PNG bytes afresh at every call. The editor and its controls draw from the
    one copy of each picture that SkinImageCache keeps for the whole process. An unknown role or
    scale gives an invalid image, which the controls draw as nothing.
*/
namespace SkinImages
{
/** The PNG bytes of a picture of a set (scale 1 or 2); nullptr (and a size of 0) for an
    unknown role or scale. */
const void* getData (const juce::String& roleName, int& sizeInBytes, int scale = 1);

/** Decodes a picture with JUCE's image-format loader; an invalid image for an unknown role or
    scale. The image remembers its role, so that the 2x picture can be found for a 1x one. */
juce::Image load (const juce::String& roleName, int scale = 1);

/** The role a picture was loaded as; empty for an image that does not come from load() or from
    SkinImageCache. */
juce::String roleOf (const juce::Image& image);

/** Records the role a picture was loaded as, for roleOf(). */
void markRole (const juce::Image& image, const juce::String& roleName);

/** Every role name embedded in a set (scale 1 or 2). */
juce::StringArray getRoleNames (int scale = 1);
} // namespace SkinImages
