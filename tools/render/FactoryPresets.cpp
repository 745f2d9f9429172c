/*
 * Keeps the factory presets as a table of text settings and turns each one into a preset document
 * by parsing its values onto a fresh default processor and letting that processor write itself.
 * apply feeds each setting through ParameterValueParser, createDocument runs apply on a new
 * processor, and writeAll builds the Init document and every table document before writing any of
 * them. install only hands over to FactoryContent, which carries the files writeAll produced.
 * Deprecation warnings are silenced for the whole file because it sets parameters through
 * processor.setParameter.
 */
#include "tools/render/FactoryPresets.h"
#include "tools/render/ParameterValueParser.h"
#include "processor/FactoryContent.h"
#include "processor/SafeFile.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The table: each preset lists only what it changes from the defaults (midrange and program
    // sections on, everything flat, bandwidth 5, volumes 0 dB). Low boost and low attenuation at
    // the same frequency is the classic move of this kind of equaliser: the two curves sit at
    // slightly different frequencies, so the result is a lift with a dip just above it.
    const std::vector<FactoryPresets::Preset> presets = {
        { "Drums", "Kick Punch",
          { { "eqpLowFreq", "60 Hz" }, { "eqpLowBoost", "7" }, { "eqpLowAtten", "5" },
            { "meqHighFreq", "3 kHz" }, { "meqHighPeak", "5" },
            { "eqpHighAttenFreq", "10 kHz" }, { "eqpHighAtten", "3" },
            { "outputVol", "-3dB" } } },

        { "Drums", "Snare Crack",
          { { "meqLowFreq", "200 Hz" }, { "meqLowPeak", "5" },
            { "meqMidFreq", "0.7 kHz" }, { "meqMidDip", "5" },
            { "meqHighFreq", "5 kHz" }, { "meqHighPeak", "5" },
            { "eqpLowFreq", "30 Hz" }, { "eqpLowAtten", "5" } } },

        { "Drums", "Overheads Air",
          { { "eqpHighBoostFreq", "12 kHz" }, { "eqpHighBoost", "5" }, { "eqpHighBoostBandwidth", "7" },
            { "eqpLowFreq", "100 Hz" }, { "eqpLowAtten", "4" },
            { "meqMidFreq", "0.5 kHz" }, { "meqMidDip", "3" } } },

        { "Bass", "Round Bottom",
          { { "eqpLowFreq", "60 Hz" }, { "eqpLowBoost", "6" },
            { "meqLowFreq", "700 Hz" }, { "meqLowPeak", "4" },
            { "eqpHighAttenFreq", "5 kHz" }, { "eqpHighAtten", "4" },
            { "outputVol", "-3dB" } } },

        { "Bass", "Bass Definition",
          { { "eqpLowFreq", "100 Hz" }, { "eqpLowBoost", "4" },
            { "meqMidFreq", "0.3 kHz" }, { "meqMidDip", "5" },
            { "meqHighFreq", "1.5 kHz" }, { "meqHighPeak", "6" } } },

        { "Vocals", "Vocal Presence",
          { { "eqpLowFreq", "100 Hz" }, { "eqpLowAtten", "3" },
            { "meqMidFreq", "0.5 kHz" }, { "meqMidDip", "3" },
            { "meqHighFreq", "4 kHz" }, { "meqHighPeak", "5" },
            { "eqpHighBoostFreq", "10 kHz" }, { "eqpHighBoost", "4" }, { "eqpHighBoostBandwidth", "6" } } },

        { "Vocals", "Warm Vocal",
          { { "meqLowFreq", "200 Hz" }, { "meqLowPeak", "4" },
            { "meqMidFreq", "3 kHz" }, { "meqMidDip", "4" },
            { "eqpHighAttenFreq", "10 kHz" }, { "eqpHighAtten", "4" } } },

        { "Vocals", "Breathy Air",
          { { "eqpHighBoostFreq", "16 kHz" }, { "eqpHighBoost", "6" }, { "eqpHighBoostBandwidth", "8" },
            { "meqMidFreq", "1 kHz" }, { "meqMidDip", "3" },
            { "eqpLowFreq", "100 Hz" }, { "eqpLowAtten", "4" } } },

        { "Mix Bus", "Gentle Glue",
          { { "saturationOn", "on" }, { "saturationAutoLevelOn", "on" }, { "inputVol", "+4dB" },
            { "eqpLowFreq", "30 Hz" }, { "eqpLowBoost", "3" },
            { "eqpHighBoostFreq", "12 kHz" }, { "eqpHighBoost", "3" }, { "eqpHighBoostBandwidth", "8" } } },

        { "Mix Bus", "Smile",
          { { "eqpLowFreq", "60 Hz" }, { "eqpLowBoost", "5" },
            { "meqMidFreq", "1 kHz" }, { "meqMidDip", "4" },
            { "eqpHighBoostFreq", "10 kHz" }, { "eqpHighBoost", "4" }, { "eqpHighBoostBandwidth", "7" },
            { "outputVol", "-2dB" } } },

        { "Mastering", "Open Top",
          { { "eqpHighBoostFreq", "16 kHz" }, { "eqpHighBoost", "3" }, { "eqpHighBoostBandwidth", "9" },
            { "eqpLowFreq", "30 Hz" }, { "eqpLowBoost", "2" } } },

        { "Mastering", "Tight Low End",
          { { "eqpLowFreq", "30 Hz" }, { "eqpLowBoost", "5" }, { "eqpLowAtten", "4" },
            { "meqMidFreq", "0.3 kHz" }, { "meqMidDip", "2" } } },

        { "Mastering", "Tape Warmth",
          { { "saturationOn", "on" }, { "saturationAutoLevelOn", "on" }, { "inputVol", "+6dB" },
            { "eqpLowFreq", "60 Hz" }, { "eqpLowBoost", "3" },
            { "eqpHighAttenFreq", "20 kHz" }, { "eqpHighAtten", "4" } } },
    };
}

juce::String FactoryPresets::Preset::relativePath() const
{
    const auto separator = juce::File::getSeparatorString();
    // Uses the platform's separator, so "Drums" and "Kick Punch" give "Factory/Drums/Kick
    // Punch.atqp" with "/" and backslashes on Windows.
    return juce::String (factoryFolderName) + separator + folder + separator + name + presetExtension;
}

const std::vector<FactoryPresets::Preset>& FactoryPresets::all()
{
    return presets;
}

bool FactoryPresets::apply (const Preset& preset, ARO_TQ3AudioProcessor& processor, juce::String& error)
{
    for (const auto& setting : preset.settings)
    {
        ParameterValueParser::Assignment assignment;

        // Each setting is joined into one assignment text, e.g. "eqpLowFreq" and "60 Hz" become
        // "eqpLowFreq=60 Hz", so the table goes through the same parser as typed assignments.
        if (! ParameterValueParser::parseAssignment (juce::String (setting.id) + "=" + setting.value, false, assignment, error))
        {
            // Prefixes the parser's message with the preset's path, e.g. "Factory/Drums/Kick
            // Punch.atqp: …". The loop stops at the first bad setting, and the settings before it
            // stay on the processor.
            error = preset.relativePath() + ": " + error;
            return false;
        }

        processor.setParameter (assignment.index, assignment.value);
    }

    return true;
}

std::unique_ptr<juce::XmlElement> FactoryPresets::createDocument (const Preset& preset, juce::String& error)
{
    // A new processor starts from the defaults, so every control the table leaves out keeps its
    // default value in the document.
    ARO_TQ3AudioProcessor processor;

    if (! apply (preset, processor, error))
        return {};

    return processor.createPresetDocument();
}

FactoryPresets::InstallReport FactoryPresets::install (const juce::File& presetRoot)
{
    // The files the plug-in carries, which are what this table writes (writeAll).
    const auto installed = FactoryContent::installPresets (presetRoot);
    // The report's error is empty exactly when FactoryContent reported none, which is what
    // InstallReport::ok tests.
    return { installed.written, installed.kept, installed.error };
}

bool FactoryPresets::writeAll (const juce::File& folder, juce::StringArray& written, juce::String& error)
{
    // All documents are built before any file is written, so a table value that does not parse
    // leaves the folder untouched.
    std::vector<std::pair<juce::String, std::unique_ptr<juce::XmlElement>>> documents;
    // The Init preset is the document of an untouched processor, stored under
    // FactoryContent::initPresetName as its relative path.
    documents.emplace_back (FactoryContent::initPresetName, ARO_TQ3AudioProcessor().createPresetDocument());

    for (const auto& preset : presets)
    {
        auto document = createDocument (preset, error);

        if (document == nullptr)
            return false;

        documents.emplace_back (preset.relativePath(), std::move (document));
    }

    // Writes in build order, Init first and then the table's order, which is also the order of
    // `written`.
    for (const auto& [relative, document] : documents)
    {
        const auto target = folder.getChildFile (relative);
        const auto text = document->toString();

        // The parent folder is created first because preset paths contain sub-folders such as
        // "Factory/Drums". The XML text is written as its UTF-8 bytes.
        if (! target.getParentDirectory().createDirectory().wasOk()
            || ! SafeFile::writeWholeFile (target, text.toRawUTF8(), text.getNumBytesAsUTF8(), true, error))
        {
            // When a failure leaves no message, such as a folder that could not be created, the
            // folder's full path is named instead.
            if (error.isEmpty())
                error = "cannot create the folder " + target.getParentDirectory().getFullPathName();

            return false;
        }

        // On a later failure, files already written stay on disk and stay listed here.
        written.add (relative);
    }

    return true;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
