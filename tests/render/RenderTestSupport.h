/*
 * Helpers shared by the renderer tests: a temporary folder per test, a repeatable test signal,
 * audio reading and writing through the renderer's own format list, the processor driven by hand
 * as a reference, the tool run in this process with its output captured, and a sample-difference
 * measure. A test usually writes an input with writeAudio, renders it with runTool, reads the
 * result with readAudio, and compares it with processDirectly's output through
 * maximumDifferenceInSteps. Every file a test makes lives in its TempFolder and goes when that
 * object is destroyed.
 */
#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"
#include "tools/render/OfflineRenderer.h"
#include "tools/render/RenderTool.h"
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>
#include <unistd.h>

// Deprecated-declaration warnings stay off from here to the matching end macro at the bottom of
// the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace render_test
{
    /** A fresh folder under the system's temporary folder, removed with everything in it. */
    struct TempFolder
    {
        // CTest runs each test in its own process, several at once: the name carries the
        // process id so that two tests never share a folder.
        TempFolder()
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tq3-render-test-" + juce::String ((int) ::getpid())
                                         + "-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt())))
        {
            folder.createDirectory();
        }

        // Runs when the test's scope ends, even when an ASSERT returns early, so no test leaves
        // files behind.
        ~TempFolder()   { folder.deleteRecursively(); }

        // Only builds the path and creates nothing, so the same call serves for files a test
        // writes and for names that must stay absent.
        juce::File operator[] (const juce::String& name) const   { return folder.getChildFile (name); }

        /** Every name in the folder, hidden ones included. */
        juce::StringArray names() const
        {
            juce::StringArray result;

            // Not recursive, and files and folders alike, so any new entry at the top level
            // changes the listing.
            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
                result.add (entry.getFile().getFileName());

            // The sort is case-sensitive and puts the names in a fixed order, so two listings can
            // be compared with == whatever order the directory returned them in.
            result.sort (false);
            return result;
        }

        juce::File folder;
    };

    /** A deterministic programme-like signal: two tones per channel and some noise. */
    inline juce::AudioBuffer<float> testSignal (int channels, int length, double rate, float level = 0.4f)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        // The fixed seed gives the same noise on every call, so a signal written to a file and the
        // one kept in memory as the reference's input are identical.
        juce::Random random (42);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
            {
                const double t = i / rate;
                // Channel c gets a tone at 90 + 20c Hz (90, 110, ...), a shared 2700 Hz tone, and
                // noise in [-0.1, 0.1). The weights 0.6 + 0.3 + 0.1 sum to 1, so each sample stays
                // within ±level.
                const double x = 0.6 * std::sin (2.0 * juce::MathConstants<double>::pi * (90.0 + 20.0 * c) * t)
                               + 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 2700.0 * t)
                               + 0.1 * (random.nextDouble() * 2.0 - 1.0);
                buffer.setSample (c, i, (float) (level * x));
            }

        return buffer;
    }

    /** Writes a buffer with JUCE's writer for the file's extension. */
    inline void writeAudio (const juce::File& file, const juce::AudioBuffer<float>& buffer, double rate, int bits)
    {
        juce::AudioFormatManager formats;
        OfflineRenderer::registerFormats (formats);
        // The format is chosen by the file's extension. ASSERT_NE in a void helper returns only
        // from this helper, not from the calling test.
        auto* format = OfflineRenderer::formatForFile (formats, file);
        ASSERT_NE (format, nullptr);

        // Deleted first because a FileOutputStream on an existing file writes from its end instead
        // of replacing it.
        file.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), rate, (unsigned int) buffer.getNumChannels(), bits, {}, 0));
        ASSERT_NE (writer, nullptr);
        // Released only once the writer exists, because the writer then owns the stream. Releasing
        // earlier would leak it if no writer was made, and keeping it would free it twice.
        stream.release();
        // The writer completes the file's header when it is destroyed at the end of this function.
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()));
    }

    // What readAudio found. Zero rate and bits mean the file could not be read.
    struct AudioFile
    {
        juce::AudioBuffer<float> buffer;
        double rate = 0.0;
        int bits = 0;
        bool floatingPoint = false;
    };

    inline AudioFile readAudio (const juce::File& file)
    {
        juce::AudioFormatManager formats;
        OfflineRenderer::registerFormats (formats);
        // Null for a missing file or for one no registered format recognises. That case is
        // reported with ADD_FAILURE and an empty result, so the test goes on.
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        AudioFile result;

        if (reader == nullptr)
        {
            ADD_FAILURE() << "cannot read " << file.getFullPathName();
            return result;
        }

        result.buffer.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        // The int casts limit this to files shorter than the int range in samples.
        reader->read (&result.buffer, 0, (int) reader->lengthInSamples, 0, true, true);
        result.rate = reader->sampleRate;
        result.bits = (int) reader->bitsPerSample;
        result.floatingPoint = reader->usesFloatingPointData;
        return result;
    }

    /** The processor driven directly, as the reference for the renderer: the file's layout,
        everything set before prepareToPlay, blocks of the given size. */
    inline juce::AudioBuffer<float> processDirectly (ARO_TQ3AudioProcessor& processor, juce::AudioBuffer<float> signal,
                                                     double rate, int blockSize)
    {
        const int channels = signal.getNumChannels();
        juce::AudioProcessor::BusesLayout layout;
        // Any count other than one gets a stereo layout.
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        // The layout is set before prepareToPlay so that the processor prepares for the file's
        // channel count.
        EXPECT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (rate, blockSize);

        juce::MidiBuffer midi;

        // Worked through: 36017 samples in blocks of 333 give 108 full blocks and a last one of
        // 53.
        for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        {
            const int n = juce::jmin (blockSize, signal.getNumSamples() - start);
            // Refers to the signal's own channel data from start onward without copying, so
            // processing changes signal in place. signal was passed by value, so the caller's
            // buffer is untouched.
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), channels, start, n);
            processor.processBlock (block, midi);
        }

        return signal;
    }

    /** Runs the tool in this process; returns the exit status and what it printed. */
    struct Run
    {
        // Stays -1 unless the tool returns a status.
        int status = -1;
        std::string out, err;
    };

    inline Run runTool (const juce::StringArray& arguments, const std::atomic<bool>* stop = nullptr, bool onTerminal = false)
    {
        std::ostringstream out, err;
        Run run;
        // The tool writes to string streams instead of the console so that tests can search its
        // text. stop and onTerminal go through unchanged for the interruption and progress tests.
        run.status = RenderTool::run (arguments, out, err, stop, onTerminal);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // The largest absolute difference over all samples, divided by step and rounded up. A
    // difference of 2.5 steps gives 3. With a step as small as 1e-30, any difference at all gives
    // more than 0, so 0 means bit for bit.
    inline int maximumDifferenceInSteps (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, double step)
    {
        EXPECT_EQ (a.getNumChannels(), b.getNumChannels());
        EXPECT_EQ (a.getNumSamples(), b.getNumSamples());
        double worst = 0.0;

        // When the shapes differ, the failures above report it and only the overlapping part is
        // compared.
        for (int c = 0; c < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++c)
            for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
                worst = juce::jmax (worst, std::abs ((double) a.getSample (c, i) - (double) b.getSample (c, i)) / step);

        // The 1e-9 slack keeps an exact multiple from being pushed up by rounding error, so a
        // difference of exactly one step gives 1, not 2.
        return (int) std::ceil (worst - 1.0e-9);
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
