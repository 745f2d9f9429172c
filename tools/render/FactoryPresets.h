#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"
#include <vector>

/** The presets that ship with the plug-in, kept as a table in code and written as preset files
    by the processor's own document writer into resources/presets, from where the plug-in carries
    them (FactoryContent). They are installed into the "Factory" folder of the preset folder, and
    an existing file is never replaced: a user who edited or replaced a factory preset keeps
    their own. */
class FactoryPresets
{
public:
    /** One control of a preset, with its value as the plug-in shows it ("60 Hz", "+2dB", "4.5"). */
    struct Setting
    {
        const char* id;
        const char* value;
    };

    /** One preset: its sub-folder of "Factory", its name (the file name without ".atqp") and the
        controls that differ from the defaults. */
    struct Preset
    {
        const char* folder;
        const char* name;
        std::vector<Setting> settings;

        /** The path below the preset folder, e.g. "Factory/Drums/Kick Punch.atqp". */
        juce::String relativePath() const;
    };

    static constexpr const char* factoryFolderName = "Factory";
    static constexpr const char* presetExtension = ".atqp";

    /** Every factory preset, in the order they are listed. */
    static const std::vector<Preset>& all();

    /** Puts the preset's settings on the active channel of a processor that starts from the
        defaults; false (with `error`) when a value of the table does not parse. */
    static bool apply (const Preset& preset, ARO_TQ3AudioProcessor& processor, juce::String& error);

    /** The preset document of one preset, as the processor writes it. */
    static std::unique_ptr<juce::XmlElement> createDocument (const Preset& preset, juce::String& error);

    /** What an installation did. */
    struct InstallReport
    {
        juce::StringArray written;   // relative paths of the files created
        juce::StringArray kept;      // relative paths that already existed and were left alone
        juce::String error;          // the first failure, empty when everything went well

        bool ok() const   { return error.isEmpty(); }
    };

    /** Writes every preset the plug-in carries (the factory presets and "Init.atqp") below
        `presetRoot` (normally the processor's preset folder) that does not exist there yet. A file
        that exists, or appears while writing, is kept. */
    static InstallReport install (const juce::File& presetRoot);

    /** Writes "Init.atqp" (the default setting) and every preset of the table into `folder`,
        replacing what is there: how resources/presets, which the plug-in carries, is made. */
    static bool writeAll (const juce::File& folder, juce::StringArray& written, juce::String& error);
};
