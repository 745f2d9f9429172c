/*
 * Maps a relative preset path stored in a document to a file inside the per-user preset folder,
 * refusing any that would leave it. `resolve` first rejects suspicious text step by step, then
 * builds the file and compares canonical paths, so a link inside the folder that points elsewhere
 * is also refused.
 */
#include "processor/PresetFolder.h"

#include <cstdlib>

juce::String PresetFolder::canonicalPath (const juce::File& file)
{
    juce::StringArray missing;
    auto existing = file;

    // Walks up to the nearest existing ancestor and keeps the missing names in order, so
    // "Presets/ARO-TQ3/new/a.atqp" under an existing "ARO-TQ3" gives missing = {"new", "a.atqp"}.
    while (! existing.exists() && existing.getParentDirectory() != existing)
    {
        missing.insert (0, existing.getFileName());
        existing = existing.getParentDirectory();
    }

    juce::String resolved = existing.getFullPathName();

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // `realpath` resolves links, "." and ".." only for a path that exists and returns a malloc'd
    // buffer, which is why only `existing` is passed and the buffer is freed.
    if (char* real = ::realpath (existing.getFullPathName().toRawUTF8(), nullptr))
    {
        resolved = juce::String::fromUTF8 (real);
        ::free (real);
    }
   #else
    resolved = existing.getLinkedTarget().getFullPathName();
   #endif

    for (auto& name : missing)
        resolved = resolved.trimCharactersAtEnd (juce::File::getSeparatorString()) + juce::File::getSeparatorString() + name;

    return resolved;
}

juce::String PresetFolder::withPlatformSeparators (const juce::String& path)
{
    const auto separator = juce::File::getSeparatorChar();
    return path.replaceCharacter ('/', separator).replaceCharacter ('\\', separator);
}

juce::File PresetFolder::location()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
               .getChildFile ("Brinta").getChildFile ("Presets").getChildFile ("ARO-TQ3");
}

juce::File PresetFolder::resolve (const juce::String& relativePath)
{
    if (relativePath.isEmpty() || juce::File::isAbsolutePath (relativePath))
        return {};

    auto steps = juce::StringArray::fromTokens (relativePath, "/\\", {});

    for (auto& step : steps)
        if (step.isEmpty() || step == "." || step == ".." || step.containsChar (':'))
            return {};

    const auto folder = location();
    auto file = folder;

    for (auto& step : steps)
        file = file.getChildFile (step);

    // The trailing separator stops a sibling such as "ARO-TQ3x" from passing the prefix test; the
    // folder itself also fails, since its path lacks the final separator.
    const auto folderPath = canonicalPath (folder) + juce::File::getSeparatorString();

    if (! canonicalPath (file).startsWith (folderPath))
        return {};

    return file;
}
