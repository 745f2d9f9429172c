#pragma once

#include <juce_core/juce_core.h>

/**
    The per-user folder of preset files, documents / Brinta / Presets / ARO-TQ3, and the one
    check that a stored preset path stays inside it. Paths come from project files and other
    people's presets and are not trusted.
*/
namespace PresetFolder
{
    /** The folder itself. */
    juce::File location();

    /** The preset file a stored relative path names, or an empty File when the path is not a
        plain relative path that stays inside the preset folder (absolute, a "." or ".." step,
        an empty step, a drive colon, or leaving the folder through a link). */
    juce::File resolve (const juce::String& relativePath);

    /** The real location of a file, with links and "." / ".." resolved. Only the part that exists
        can be resolved; the rest of the path is appended as it stands. */
    juce::String canonicalPath (const juce::File& file);

    /** A path with either separator written with the platform's. */
    juce::String withPlatformSeparators (const juce::String& path);
}
