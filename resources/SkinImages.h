#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The skin pictures compiled into the plug-in, looked up by role name ("editorBackgroundImage",
    "meqMidFreqSelectorImage", ...).

    Nothing is cached: every load decodes the PNG bytes again, and a component keeps the image it
    was given. An unknown role gives an invalid image, which the controls draw as nothing.
*/
namespace SkinImages
{
/** The PNG bytes of a picture; nullptr (and a size of 0) for an unknown role. */
const void* getData (const juce::String& roleName, int& sizeInBytes);

/** Decodes a picture with JUCE's image-format loader; an invalid image for an unknown role. */
juce::Image load (const juce::String& roleName);

/** Every embedded role name. */
juce::StringArray getRoleNames();
} // namespace SkinImages
