#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"
#include "tools/render/RenderCommandLine.h"
#include <atomic>
#include <ostream>

/** aro-tq3-render as a function: reads the command line, sets up a processor from a state, a
    preset and single controls, then renders, draws the response, writes the demo signal or
    installs the factory presets. Results go to `out`, messages and the progress bar to `err`.
    Returns the exit status: 0 done, 1 failed, 2 bad command line, 130 interrupted. */
class RenderTool
{
public:
    enum ExitStatus
    {
        done = 0,
        failed = 1,
        badCommandLine = 2,
        interrupted = 130
    };

    /** `stop`, when given, is watched while rendering (a signal handler sets it). The progress
        is drawn as a bar only when `err` is a terminal, and otherwise written as two lines. */
    static int run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err,
                    const std::atomic<bool>* stop = nullptr, bool errIsTerminal = false);

    /** Applies the settings of the command line to `processor` in order: state, program,
        channel, preset, single controls. `title` names the result (the preset's name, say);
        `warning` carries a note that is not an error (a preset from a newer version). */
    static bool applySettings (const RenderCommandLine& options, ARO_TQ3AudioProcessor& processor,
                               juce::String& title, juce::String& warning, juce::String& error);

    /** The preset file a --preset argument names: the path itself when it is a file, otherwise
        the same relative path inside the preset folder. */
    static juce::File findPreset (const juce::String& path, const juce::File& workingFolder);

    /** Measures the setting's response and writes it as PNG or CSV (by the file's extension). */
    static bool writeResponse (ARO_TQ3AudioProcessor& processor, const juce::File& file, double rate, int blockSize,
                               const juce::String& title, bool overwrite, const juce::File& input, juce::String& error);

    /** The demo groove as a 24-bit stereo WAV. */
    static bool writeDemoSignal (const juce::File& file, double rate, bool overwrite, juce::String& error);

    /** The seconds of audio above which the progress bar is shown. */
    static constexpr double progressBarSeconds = 5.0;
};
