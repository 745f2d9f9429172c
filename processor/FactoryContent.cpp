/*
 * Locates and installs what ships with the plug-in: presets embedded in the binary and a manual
 * file found beside it. presets rebuilds the list of embedded files, with platform separators, on
 * each call, and findPreset and installPresets both walk that list. Installing writes only where
 * nothing exists and creates missing parent folders first. It records each path as written or
 * kept, and remembers the first error while going on with the next file.
 */
#include "processor/FactoryContent.h"

#include "processor/PresetFolder.h"
#include "processor/SafeFile.h"
#include "resources/FactoryPresetFiles.h"

namespace
{
    // Folders that do not exist yet, from the outermost; a file in the way is an error.
    bool makeFolder (const juce::File& folder, juce::String& error)
    {
        // An existing folder needs nothing. After creating, the path is checked again, so a plain
        // file already standing at that path still counts as a failure.
        if (folder.isDirectory())
            return true;

        if (folder.createDirectory().wasOk() && folder.isDirectory())
            return true;

        error = "cannot create the folder " + folder.getFullPathName();
        return false;
    }
}

juce::Array<FactoryContent::EmbeddedFile> FactoryContent::presets()
{
    juce::Array<EmbeddedFile> all;

    for (int i = 0; i < FactoryPresetFiles::numFiles; ++i)
    {
        const auto& f = FactoryPresetFiles::files[i];
        // Paths are normalised to the platform separator here, so lookups can compare them with
        // ==.
        all.add ({ PresetFolder::withPlatformSeparators (juce::String::fromUTF8 (f.relativePath)), f.data, f.size });
    }

    return all;
}

const void* FactoryContent::findPreset (const juce::String& relativePath, size_t& size)
{
    const auto wanted = PresetFolder::withPlatformSeparators (relativePath);

    // A linear search over a list rebuilt on each call. With no match, size is set to 0 as well as
    // returning nullptr.
    for (const auto& file : presets())
    {
        if (file.relativePath == wanted)
        {
            size = file.size;
            return file.data;
        }
    }

    size = 0;
    return nullptr;
}

juce::File FactoryContent::factoryFolderOf (const juce::File& presetFolder)
{
    return presetFolder.getChildFile (factoryFolderName);
}

bool FactoryContent::isInFactoryFolder (const juce::File& file, const juce::File& presetFolder)
{
    // An empty File is never inside the factory folder.
    if (file == juce::File())
        return false;

    const auto factory = PresetFolder::canonicalPath (factoryFolderOf (presetFolder));
    const auto path = PresetFolder::canonicalPath (file);
    const auto separator = juce::File::getSeparatorString();

    // Appending the separator stops a sibling such as "Factory Old" from matching the prefix. Both
    // paths are made canonical first, so links and ".." compare by their real location.
    return path.equalsIgnoreCase (factory) || path.startsWithIgnoreCase (factory + separator);
}

juce::Array<juce::File> FactoryContent::manualPlacesBeside (const juce::File& binary)
{
    const auto folder = binary.getParentDirectory();

    return { folder.getSiblingFile ("Resources").getChildFile (manualFileName),       // VST3: Contents/<architecture>/
             folder.getChildFile (manualFileName),                                    // LV2 bundle, Standalone
             folder.getSiblingFile ("share").getChildFile ("doc").getChildFile ("aro-tq3").getChildFile (manualFileName) };
}

juce::File FactoryContent::thisBinary()
{
    auto binary = juce::File::getSpecialLocation (juce::File::currentExecutableFile);

   #if JUCE_LINUX || JUCE_BSD
    // The framework asks the dynamic linker, which names a program started through PATH only as
    // it was typed ("aro-tq3"), and then resolves that against the working folder. A plug-in's
    // shared object is named in full. The kernel knows the program's real file.
    const auto program = juce::File ("/proc/self/exe").getLinkedTarget();

    // The kernel's answer replaces the framework's only when the framework's file is missing or
    // has the same name. So a plug-in module, whose name differs from its host program's, is kept.
    if (program.existsAsFile() && (! binary.existsAsFile() || binary.getFileName() == program.getFileName()))
        binary = program;
   #endif

    return binary;
}

juce::File FactoryContent::bundledManual()
{
    const auto binary = thisBinary();

    for (const auto& place : manualPlacesBeside (binary))
        if (place.existsAsFile())
            return place;

    return {};
}

FactoryContent::Report FactoryContent::installPresets (const juce::File& presetFolder, const std::function<bool()>& shouldStop)
{
    Report report;

    for (const auto& preset : presets())
    {
        // Stopping is checked only before each file, so a write in progress finishes and the
        // report lists only what was done.
        if (shouldStop && shouldStop())
            break;

        const auto target = presetFolder.getChildFile (preset.relativePath);

        // A file, a folder or a link of that name, even a broken one, is the user's.
        if (target.exists() || target.isSymbolicLink())
        {
            report.kept.add (preset.relativePath);
            continue;
        }

        juce::String error;

        // A folder that cannot be made skips only this preset, since the next one may sit in
        // another folder.
        if (! makeFolder (target.getParentDirectory(), error))
        {
            if (report.error.isEmpty())
                report.error = error;

            continue;
        }

        // When the write fails but the target now exists, something else created it meanwhile. It
        // then counts as kept, not as an error.
        if (SafeFile::writeWholeFile (target, preset.data, preset.size, false, error))
            report.written.add (preset.relativePath);
        else if (target.exists())
            report.kept.add (preset.relativePath);
        else if (report.error.isEmpty())
            report.error = error;
    }

    return report;
}

FactoryContent::Report FactoryContent::installManual (const juce::File& source, const juce::File& target)
{
    Report report;

    // Any existing target, even a broken link, stays as it is, and the source is not read at all.
    if (target.exists() || target.isSymbolicLink())
    {
        report.kept.add (target.getFullPathName());
        return report;
    }

    juce::MemoryBlock bytes;

    if (! source.existsAsFile() || ! source.loadFileAsData (bytes))
    {
        report.error = "cannot read " + source.getFullPathName();
        return report;
    }

    juce::String error;

    if (! makeFolder (target.getParentDirectory(), error))
        report.error = error;
    else if (SafeFile::writeWholeFile (target, bytes.getData(), bytes.getSize(), false, error))
        report.written.add (target.getFullPathName());
    else if (target.exists())
        report.kept.add (target.getFullPathName());
    else
        report.error = error;

    return report;
}
