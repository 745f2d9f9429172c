#pragma once

#include "tools/render/ParameterValueParser.h"
#include <vector>

/** The options of aro-tq3-render, read from its command line. */
class RenderCommandLine
{
public:
    /** One --set or --set-normalised, already checked and converted. */
    using Assignment = ParameterValueParser::Assignment;

    juce::File input, output;

    juce::File stateFile;
    int program = -1;               // 0..11, or -1 for the one the state selects
    int channel = -1;               // 0 = A, 1 = B, or -1 for the one the state selects
    juce::String presetPath;        // as given; see RenderTool for how it is looked up
    std::vector<Assignment> assignments;

    int blockSize = 512;
    int bitsPerSample = 0;          // 0: as the input
    bool overwrite = false;

    enum class ProgressBar { automatic, always, never };
    ProgressBar progressBar = ProgressBar::automatic;

    juce::File responseFile;
    double rate = 0.0;              // 0: the input's rate, or 48000

    juce::File demoSignalFile;
    bool installFactoryPresets = false;
    juce::File writeFactoryPresetsFolder;   // where to write the presets the plug-in carries
    juce::File presetFolder;        // where factory presets go; empty: the processor's preset folder

    bool help = false, listParameters = false, listFactoryPresets = false, printPresetFolder = false;

    /** True when the command line asks for audio to be rendered. */
    bool rendersAudio() const   { return input != juce::File(); }

    /** Reads the arguments (without the program name); relative paths are taken from
        `workingFolder`. An option's value is the next argument, or follows an "=" in the same
        one ("--rate=96000"). On failure `error` says what is wrong. */
    bool parse (const juce::StringArray& arguments, const juce::File& workingFolder, juce::String& error);

    static const char* usage();
};
