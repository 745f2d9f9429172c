#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <functional>

/** Runs an audio file through a processor, as a host's offline bounce would: the file's own rate,
    its channel layout (mono 1 -> 1, stereo 2 -> 2), blocks of a chosen size, 32-bit float inside.

    Nothing is lost on the way: the input is only read; the output is written to a hidden file
    beside its target and renamed into place only when it is complete, so a failure or an
    interruption leaves no partial file and an existing file untouched; the output may not be
    the input, and an existing output is replaced only when asked to. */
class OfflineRenderer
{
public:
    struct Request
    {
        juce::File input, output;
        int blockSize = 512;
        int bitsPerSample = 0;        // 0: as the input, where the output format allows it
        bool overwrite = false;
    };

    /** Peak and RMS over all channels of a signal. */
    struct Levels
    {
        float peak = 0.0f;
        double sumOfSquares = 0.0;
        juce::int64 samples = 0;

        void add (const float* data, int n) noexcept;
        double rms() const noexcept;
    };

    struct Report
    {
        bool ok = false;
        bool cancelled = false;
        juce::String error;

        double sampleRate = 0.0;
        int numChannels = 0;
        juce::int64 lengthInSamples = 0;
        juce::String outputFormat;      // e.g. "24-bit FLAC"
        juce::String note;              // e.g. why the bit depth differs from the input's

        Levels input, output;
        juce::int64 clippedSamples = 0; // output samples beyond full scale in an integer format
    };

    /** Called after every block with the fraction done and the file's length in seconds;
        returning false stops the render. */
    using Progress = std::function<bool (double fraction, double totalSeconds)>;

    /** Renders `request.input` into `request.output` through `processor`, whose parameters are
        already set; the processor is prepared here. */
    static Report render (ARO_TQ3AudioProcessor& processor, const Request& request, const Progress& progress = {});

    /** The format an output file name asks for, or null for an extension we do not write. */
    static juce::AudioFormat* formatForFile (juce::AudioFormatManager& formats, const juce::File& file);

    /** The formats read and written: WAV, AIFF and FLAC. */
    static void registerFormats (juce::AudioFormatManager& formats);

    /** True when `output` names the same file as `input`, whatever the spelling (relative parts,
        links, hard links). */
    static bool isSameFile (const juce::File& input, const juce::File& output);

    /** The checks every output file must pass before anything is written: not the input, not a
        folder, not existing unless `overwrite`, in an existing folder. Empty when all pass. */
    static juce::String checkOutput (const juce::File& input, const juce::File& output, bool overwrite);

    static constexpr int maximumBlockSize = 65536;
    static constexpr double lowestRate = 8000.0;
    static constexpr double highestRate = 384000.0;
};
