#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    What the plug-in brings besides its code, and putting it where the user's folders lack it:
    - the presets: "Init.atqp", the default setting, at the preset folder's root, and the factory
      presets below its "Factory" folder, embedded in the plug-in's binary;
    - the user manual, "ARO-TQ3 Manual.pdf", which travels in the plug-in's bundle: in
      Contents/Resources of a VST3 bundle, in the folder of an LV2 bundle or beside a Standalone,
      or in share/doc/aro-tq3 of an installation prefix.

    Installing never replaces or deletes anything that exists: a missing file is written beside
    its place under a hidden name and moved into place only if the name is still free. A user
    who deleted a factory preset gets it back; one who changed it keeps the change. Nothing here
    needs the message thread; the plug-in runs it on a thread of its own (FirstUseInstaller).
*/
class FactoryContent
{
public:
    /** One file that ships inside the binary. */
    struct EmbeddedFile
    {
        juce::String relativePath;   // below the preset folder, with the platform's separators
        const void* data;
        size_t size;
    };

    /** The embedded presets, "Init.atqp" among them. */
    static juce::Array<EmbeddedFile> presets();

    /** The embedded preset at a path relative to the preset folder (either separator), or nullptr. */
    static const void* findPreset (const juce::String& relativePath, size_t& size);

    /** The preset every slot starts with, at the preset folder's root. */
    static constexpr const char* initPresetName = "Init.atqp";

    /** The folder of the factory presets inside the preset folder. */
    static constexpr const char* factoryFolderName = "Factory";

    /** The factory folder of a preset folder. */
    static juce::File factoryFolderOf (const juce::File& presetFolder);

    /** True for the factory folder itself and for anything inside it, links and ".." resolved,
        compared without regard to case (Windows' folders ignore it). */
    static bool isInFactoryFolder (const juce::File& file, const juce::File& presetFolder);

    /** The manual's file name, as the "User Manual" item looks for it and as the bundles carry it. */
    static constexpr const char* manualFileName = "ARO-TQ3 Manual.pdf";

    /** Where the manual may travel with the binary at `binary`, in the order they are tried. */
    static juce::Array<juce::File> manualPlacesBeside (const juce::File& binary);

    /** The file this code runs from: the plug-in's module, or the Standalone's program however
        it was started. */
    static juce::File thisBinary();

    /** The copy of the manual that travels with this plug-in, or an empty File. */
    static juce::File bundledManual();

    /** What an installation did; paths relative to the preset folder, or the manual's full path. */
    struct Report
    {
        juce::StringArray written;   // files created
        juce::StringArray kept;      // already there (or appeared while writing), left alone
        juce::String error;          // the first failure; installing goes on with the next file

        bool ok() const   { return error.isEmpty(); }
    };

    /** Writes every embedded preset that `presetFolder` lacks, keeping sub-folders.
        `shouldStop`, when given, is asked between files. */
    static Report installPresets (const juce::File& presetFolder, const std::function<bool()>& shouldStop = {});

    /** Copies `source` to `target` when `target` does not exist. */
    static Report installManual (const juce::File& source, const juce::File& target);
};
