#include "processor/SafeFile.h"

#include <cstdio>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <cerrno>
 #include <unistd.h>
#endif

namespace
{
    // The longest name and path the file systems take: 255 bytes a name and 4095 a path where
    // names are bytes; 255 characters a name and 259 a path on Windows.
   #if JUCE_WINDOWS
    int lengthOf (const juce::String& text)   { return (int) text.toUTF16().length(); }
    constexpr int longestName = 255, longestPath = 259;
   #else
    int lengthOf (const juce::String& text)   { return (int) text.getNumBytesAsUTF8(); }
    constexpr int longestName = 255, longestPath = 4095;
   #endif

    bool replaceInOneStep (const juce::File& source, const juce::File& target)
    {
       #if JUCE_WINDOWS
        return ::MoveFileExW (source.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
       #else
        return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
       #endif
    }
}

bool SafeFile::isNameTooLong (const juce::File& file)
{
    return lengthOf (file.getFileName()) > longestName || lengthOf (file.getFullPathName()) > longestPath;
}

bool SafeFile::moveIntoPlace (const juce::File& source, const juce::File& target, bool replaceExisting, bool& targetExisted)
{
    targetExisted = false;

    if (replaceExisting)
        return replaceInOneStep (source, target);

   #if ! JUCE_WINDOWS
    // A hard link is created only when the name is free, in one step; a file that appeared
    // after any earlier check is therefore not replaced.
    if (::link (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
    {
        source.deleteFile();
        return true;
    }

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

    return replaceInOneStep (source, target);
}

bool SafeFile::writeWholeFile (const juce::File& target, const void* data, size_t size, bool replaceExisting, juce::String& error)
{
    // A short hidden name beside the target, so that a target name near the longest one a file
    // system takes still gets a temporary file.
    const auto temporary = target.getSiblingFile (".tq3-" + juce::String::toHexString (juce::Random().nextInt64()) + ".tmp");

    bool written = false;

    {
        juce::FileOutputStream out (temporary);
        written = out.openedOk() && out.write (data, size);
        out.flush();   // flushed to the disk as well on POSIX systems
        written = written && ! out.getStatus().failed();
    }

    // The stream takes a short write (a full disk, a size limit) for a whole one: the file's
    // size tells.
    if (! written || temporary.getSize() != (juce::int64) size)
    {
        temporary.deleteFile();
        error = "cannot write " + target.getFullPathName();
        return false;
    }

    bool existed = false;

    if (! moveIntoPlace (temporary, target, replaceExisting, existed))
    {
        temporary.deleteFile();
        error = existed ? target.getFullPathName() + " appeared while it was being written; it was left alone"
                        : "cannot move the finished file into place as " + target.getFullPathName();
        return false;
    }

    return true;
}
