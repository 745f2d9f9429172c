#pragma once

#include <juce_core/juce_core.h>

/** Puts finished files into place in one step, so that a reader never sees half a file and a
    failure never costs the file that was there before. Used for every file the plug-in and its
    tools write. */
class SafeFile
{
public:
    /** Renames the finished file `source` to `target` in one step. With `replaceExisting` an
        existing target is replaced (never deleted first); without it an existing target is left
        alone, `targetExisted` is set and the source is removed. */
    static bool moveIntoPlace (const juce::File& source, const juce::File& target, bool replaceExisting, bool& targetExisted);

    /** Writes `size` bytes into a hidden file beside `target`, flushes them to the disk, then
        moves it into place. On failure nothing of the new file is left and the old one is as it
        was. */
    static bool writeWholeFile (const juce::File& target, const void* data, size_t size, bool replaceExisting, juce::String& error);

    /** True when the file's name, or its full path, is longer than the file system takes. */
    static bool isNameTooLong (const juce::File& file);
};
