// Fingerprints of what the plug-in produces: renders over a table of settings, rates, layouts and
// block sizes, and the documents it writes. They lock the sound and the file formats while the
// code underneath is restructured or sped up: a change that moves one output bit or one document
// byte shows up here.
//
// The expected values live in fingerprints.txt beside this file. After a change that is meant to
// alter the output, run the test with TQ3_WRITE_FINGERPRINTS=1 to write the file afresh, and say
// why in the commit.

#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

// The deprecated index-based setParameter and related calls are used throughout; the warning stays
// silenced until the matching end at the bottom of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    using P = ParameterTable;

    // FNV-1a, 64 bits.
    struct Fnv
    {
        // This is the 64-bit FNV offset basis, and the multiplier below is the 64-bit FNV prime.
        std::uint64_t hash = 14695981039346656037ull;

        void add (const void* data, size_t size)
        {
            const auto* bytes = static_cast<const unsigned char*> (data);

            for (size_t i = 0; i < size; ++i)
            {
                // XOR comes before the multiply, which makes this FNV-1a rather than FNV-1.
                // Swapping the two lines would change every stored fingerprint.
                hash ^= bytes[i];
                hash *= 1099511628211ull;
            }
        }

        // Padding to 16 hex digits gives a fixed-width text, so a hash with leading zero nibbles
        // still matches the stored line exactly.
        juce::String text() const   { return juce::String::toHexString ((juce::int64) hash).paddedLeft ('0', 16); }
    };

    // One automation event applied during a render.
    struct Change
    {
        int frame;       // applied before the first block that starts at or after this frame
        int parameter;
        float value;
    };

    struct Setting
    {
        const char* name;
        std::vector<std::pair<int, float>> values;   // set before prepareToPlay
        std::vector<Change> automation;
    };

    // With 16384 frames, every block size in the table (1, 64, 512, 4096) divides the render
    // exactly. At block 4096 that is 4 calls to processBlock; at block 1 it is 16384 calls.
    constexpr int renderFrames = 16384;

    const std::vector<Setting>& settings()
    {
        // The table is built once and kept for every render. Its order fixes the order of lines in
        // fingerprints.txt.
        static const std::vector<Setting> table {
            { "defaults", {}, {} },
            { "all-sections",
              { { P::inputVol, 0.6f }, { P::saturationOn, 1.0f }, { P::saturationAutoLevelOn, 1.0f },
                { P::meqLowFreq, 0.5f }, { P::meqLowPeak, 0.7f }, { P::meqMidFreq, 0.3f }, { P::meqMidDip, 0.4f },
                { P::meqHighFreq, 0.75f }, { P::meqHighPeak, 0.6f }, { P::eqpLowFreq, 1.0f / 3.0f },
                { P::eqpLowBoost, 0.6f }, { P::eqpLowAtten, 0.3f }, { P::eqpHighBoostFreq, 4.0f / 6.0f },
                { P::eqpHighBoost, 0.8f }, { P::eqpHighBoostBandwidth, 0.3f }, { P::eqpHighAttenFreq, 0.5f },
                { P::eqpHighAtten, 0.5f }, { P::outputVol, 0.45f }, { P::phaseOn, 1.0f } },
              {} },
            { "equalisers-at-ends",
              { { P::meqLowFreq, 1.0f }, { P::meqLowPeak, 1.0f }, { P::meqMidFreq, 1.0f }, { P::meqMidDip, 1.0f },
                { P::meqHighFreq, 1.0f }, { P::meqHighPeak, 1.0f }, { P::eqpLowFreq, 1.0f }, { P::eqpLowBoost, 1.0f },
                { P::eqpLowAtten, 1.0f }, { P::eqpHighBoostFreq, 1.0f }, { P::eqpHighBoost, 1.0f },
                { P::eqpHighBoostBandwidth, 1.0f }, { P::eqpHighAttenFreq, 1.0f }, { P::eqpHighAtten, 1.0f } },
              {} },
            { "saturation-driven",
              { { P::inputVol, 1.0f }, { P::saturationOn, 1.0f }, { P::meqOn, 0.0f }, { P::eqpOn, 0.0f },
                { P::outputVol, 0.3f } },
              {} },
            { "automation",
              { { P::meqLowPeak, 0.2f }, { P::eqpHighBoost, 0.5f } },
              { { 1000, P::meqMidDip, 0.8f }, { 1000, P::meqMidFreq, 0.6f }, { 2500, P::saturationOn, 1.0f },
                { 3000, P::eqpLowBoost, 0.9f }, { 3000, P::eqpLowFreq, 2.0f / 3.0f }, { 4200, P::phaseOn, 1.0f },
                { 5000, P::inputVol, 0.8f }, { 5000, P::saturationAutoLevelOn, 1.0f }, { 6000, P::meqOn, 0.0f },
                { 7000, P::bypass, 0.0f }, { 7600, P::bypass, 1.0f }, { 8000, P::eqpOn, 0.0f },
                { 9000, P::meqOn, 1.0f }, { 9500, P::eqpHighBoostFreq, 1.0f / 6.0f }, { 10000, P::outputVol, 0.7f },
                { 11000, P::saturationOn, 0.0f }, { 12000, P::eqpOn, 1.0f }, { 13000, P::meqHighPeak, 0.9f },
                { 14000, P::phaseOn, 0.0f } } },
        };

        return table;
    }

    // A deterministic programme-like signal, different in each channel.
    float signalAt (int channel, int frame, double rate)
    {
        // The noise is an integer hash of the frame and the channel, so each sample depends only
        // on its position. Every block size therefore gets identical input.
        const double t = frame / rate;
        const double twoPi = 2.0 * juce::MathConstants<double>::pi;
        std::uint32_t noise = (std::uint32_t) frame * 747796405u + (std::uint32_t) channel * 2891336453u;
        noise ^= noise >> 16;
        noise *= 0x45d9f3bu;
        noise ^= noise >> 16;
        // The low 16 bits are scaled to [-0.5, 0.5], so after the 0.08 weight the noise adds at
        // most ±0.04.
        const double white = (double) (noise & 0xffffu) / 65535.0 - 0.5;
        // The peak is at most 0.35 + 0.2 + 0.1 + 0.04 = 0.69, so the input never clips. Channel 0
        // carries 90 Hz and channel 1 carries 120 Hz, and the 2700 Hz tone is phase-shifted by the
        // channel number in radians.
        return (float) (0.35 * std::sin (twoPi * (90.0 + 30.0 * channel) * t)
                        + 0.2 * std::sin (twoPi * 2700.0 * t + channel)
                        + 0.1 * std::sin (twoPi * 11000.0 * t)
                        + 0.08 * white);
    }

    juce::String renderFingerprint (const Setting& setting, double rate, int ins, int outs, int blockSize)
    {
        ARO_TQ3AudioProcessor p;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (ins == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        layout.outputBuses.add (outs == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        EXPECT_TRUE (p.setBusesLayout (layout));

        // Settings are applied before prepareToPlay, so preparation already sees them.
        for (auto [index, value] : setting.values)
            p.setParameter (index, value);

        p.prepareToPlay (rate, blockSize);

        // The buffer has as many channels as the wider side. In 1to2, channel 1 starts cleared and
        // receives the second output.
        const int channels = juce::jmax (ins, outs);
        juce::AudioBuffer<float> buffer (channels, blockSize);
        juce::MidiBuffer midi;
        std::vector<float> output ((size_t) (renderFrames * outs));
        size_t nextChange = 0;

        // The render walks block starts until all frames are covered.
        for (int start = 0; start < renderFrames; start += blockSize)
        {
            // A change applies before the first block whose start is at or past its frame. At
            // block 512, the change at frame 1000 takes effect with the block starting at 1024.
            while (nextChange < setting.automation.size() && setting.automation[nextChange].frame <= start)
            {
                const auto& change = setting.automation[nextChange++];
                p.setParameter (change.parameter, change.value);
            }

            // With the block sizes used here, n always equals blockSize. The jmin still guards a
            // size that does not divide renderFrames.
            const int n = juce::jmin (blockSize, renderFrames - start);
            // Reallocation is avoided by keeping the memory, and the contents are discarded
            // because the clear that follows refills them.
            buffer.setSize (channels, n, false, false, true);
            // Clearing makes the channels above ins silent, so no output from the previous block
            // is fed back in as input.
            buffer.clear();

            for (int c = 0; c < ins; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, signalAt (c, start + i, rate));

            p.processBlock (buffer, midi);

            // The output is stored interleaved, frame by frame. In stereo, frame 10 channel 1 goes
            // to index 10 * 2 + 1 = 21.
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < outs; ++c)
                    output[(size_t) ((start + i) * outs + c)] = buffer.getSample (c, i);
        }

        Fnv fnv;
        // The raw float bytes are hashed, so any bit change, including the sign of a zero, alters
        // the fingerprint.
        fnv.add (output.data(), output.size() * sizeof (float));
        return fnv.text();
    }

    juce::String textFingerprint (const juce::String& text)
    {
        Fnv fnv;
        // Only the UTF-8 bytes are hashed, without the terminator.
        fnv.add (text.toRawUTF8(), text.getNumBytesAsUTF8());
        return fnv.text();
    }

    juce::String blockFingerprint (const juce::MemoryBlock& block)
    {
        Fnv fnv;
        fnv.add (block.getData(), block.getSize());
        return fnv.text();
    }

    // Every fingerprint by name, in a fixed order.
    std::vector<std::pair<juce::String, juce::String>> currentFingerprints()
    {
        std::vector<std::pair<juce::String, juce::String>> result;
        // Each entry gives the input and output channel counts: mono to mono, mono to stereo and
        // stereo to stereo.
        const std::pair<int, int> layouts[] = { { 1, 1 }, { 1, 2 }, { 2, 2 } };

        // There are 5 settings × 4 rates × 3 layouts × 4 block sizes = 240 render fingerprints.
        // The loop below adds 3 document fingerprints per setting, for 255 entries in all.
        for (const auto& setting : settings())
            for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
                for (auto [ins, outs] : layouts)
                    for (int blockSize : { 1, 64, 512, 4096 })
                        result.emplace_back (juce::String ("render ") + setting.name + " " + juce::String ((int) rate)
                                                 + " " + juce::String (ins) + "to" + juce::String (outs) + " block"
                                                 + juce::String (blockSize),
                                             renderFingerprint (setting, rate, ins, outs, blockSize));

        for (const auto& setting : settings())
        {
            ARO_TQ3AudioProcessor p;

            for (auto [index, value] : setting.values)
                p.setParameter (index, value);

            // The first values go into the slot that was current. After the switch to program 5,
            // the halved values go into slot 5, so the state chunk carries two slots that differ.
            p.setCurrentProgram (5);

            for (auto [index, value] : setting.values)
                p.setParameter (index, value * 0.5f);

            // The path is built with the native separator, so the stored path text is part of what
            // is locked.
            p.setActivePresetPath (juce::String ("Sub") + juce::File::getSeparatorString() + setting.name + ".atqp");
            const juce::String name (setting.name);

            juce::MemoryBlock state, slot;
            p.getStateInformation (state);
            p.getCurrentProgramStateInformation (slot);
            result.emplace_back ("state-chunk " + name, blockFingerprint (state));
            result.emplace_back ("slot-chunk " + name, blockFingerprint (slot));
            result.emplace_back ("preset-file " + name, textFingerprint (p.createPresetDocument()->toString()));
        }

        return result;
    }

    juce::File fingerprintFile()
    {
        // TQ3_TEST_SOURCE_DIR is a macro naming the test source folder, so the expected values are
        // read from and written to the source tree.
        return juce::File (TQ3_TEST_SOURCE_DIR).getChildFile ("fingerprints.txt");
    }
}

TEST (Fingerprints, RendersAndDocumentsAreUnchanged)
{
    const auto current = currentFingerprints();

    if (std::getenv ("TQ3_WRITE_FINGERPRINTS") != nullptr)
    {
        juce::StringArray lines;

        for (const auto& [name, value] : current)
            lines.add (name + " = " + value);

        ASSERT_TRUE (fingerprintFile().replaceWithText (lines.joinIntoString ("\n") + "\n"));
        // A rewrite run is reported as skipped, so it never counts as a passing comparison.
        GTEST_SKIP() << "wrote " << fingerprintFile().getFullPathName();
    }

    juce::StringArray lines;
    lines.addLines (fingerprintFile().loadFileAsString());
    std::map<juce::String, juce::String> expected;

    // Lines without " = ", such as blank ones, are ignored. The name is the text before the first
    // " = " and the value is everything after it.
    for (const auto& line : lines)
        if (line.contains (" = "))
            expected[line.upToFirstOccurrenceOf (" = ", false, false)] = line.fromFirstOccurrenceOf (" = ", false, false);

    // A count mismatch reveals entries that were added or removed before any single comparison is
    // made.
    ASSERT_EQ (expected.size(), current.size()) << "the table of fingerprints has changed shape";
    int differences = 0;

    for (const auto& [name, value] : current)
    {
        // A name missing from the file reads as an empty expected value and so fails here with its
        // name attached.
        EXPECT_EQ (expected[name], value) << name;
        differences += expected[name] != value ? 1 : 0;
    }

    // Gives one overall verdict in addition to the per-name failures above.
    EXPECT_EQ (differences, 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
