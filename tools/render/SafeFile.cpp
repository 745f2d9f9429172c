/*
 * Writes a file whole under a hidden temporary name beside the target, then moves it into place,
 * so the target name only ever holds a finished file. moveIntoPlace either replaces the target
 * with a rename or, when replacing is not allowed, leaves an existing target alone and deletes the
 * temporary instead.
 */
#include "tools/render/SafeFile.h"
#include <cstdio>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <cerrno>
 #include <unistd.h>
#endif

bool SafeFile::moveIntoPlace (const juce::File& source, const juce::File& target, bool replaceExisting, bool& targetExisted)
{
    // Cleared first, so a false return with this still false means the move itself failed.
    targetExisted = false;
    const auto from = source.getFullPathName(), to = target.getFullPathName();

    if (replaceExisting)
        return std::rename (from.toRawUTF8(), to.toRawUTF8()) == 0;

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // A hard link is created only when the name is free, in one step; a file that appeared
    // after any earlier check is therefore not replaced.
    if (::link (from.toRawUTF8(), to.toRawUTF8()) == 0)
    {
        source.deleteFile();
        return true;
    }

    // Any other link failure falls through to the check-then-rename path below.
    if (errno == EEXIST)
    {
        targetExisted = true;
        source.deleteFile();
        return false;
    }
   #endif

    // File systems without hard links: check, then rename.
    if (target.exists())
    {
        targetExisted = true;
        source.deleteFile();
        return false;
    }

    return std::rename (from.toRawUTF8(), to.toRawUTF8()) == 0;
}

bool SafeFile::writeWholeFile (const juce::File& target, const void* data, size_t size, bool replaceExisting, juce::String& error)
{
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // The stream is closed at the end of this block, before the move. It is flushed first so
        // that a write error held in its buffer shows up in the status check.
        juce::FileOutputStream out (temporary.getFile());
        bool written = out.openedOk() && out.write (data, size);
        out.flush();

        if (! written || out.getStatus().failed())
        {
            error = "cannot write " + target.getFullPathName();
            return false;
        }
    }

    bool existed = false;

    if (! moveIntoPlace (temporary.getFile(), target, replaceExisting, existed))
    {
        error = existed ? target.getFullPathName() + " appeared while it was being written; it was left alone"
                        : "cannot move the finished file into place as " + target.getFullPathName();
        return false;
    }

    return true;
}
