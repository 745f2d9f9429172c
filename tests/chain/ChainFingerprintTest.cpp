// Hashes of what the chain alone renders, over settings with switches and automation, host rates,
// mono and stereo, and block sizes. They pin the output to the bit while the chain's inner loops
// are rearranged, and they run in about a second, without the plug-in around the chain.
//
// The expected hashes live in chain-fingerprints.txt beside this file. A change meant to alter
// the sound rewrites them with TQ3_WRITE_FINGERPRINTS=1 in the environment.

#include "ChainTestSupport.h"

#include "chain/BrintaEqChain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace chaintest;

namespace
{
// Renders each scene through a fresh BrintaEqChain for every host rate, channel layout and block
// size, hashes the output bits, and compares each hash by name with the stored table. A scene is a
// list of timed parameter writes. render applies the frame-0 writes, runs the same coefficient and
// switch updates a prepare would, then feeds fixed synthetic input block by block, applying later
// writes at block starts through applyUpdate. The test either rewrites the table or reads it back
// and requires the same names with identical hashes.
constexpr int renderFrames = 12000;

/** A parameter write at a frame, followed by the update the processor would make for it. */
struct Event
{
    // A write inside a block waits for the next block start: with blocks of 300 an event at 700
    // lands at frame 900, and only block size 1 applies every event on its own frame.
    int frame;   // applied before the first block that starts at or after this frame
    // A BrintaEqChain parameter index; applyUpdate chooses the update to run from it.
    int index;
    float value;
};

struct Scene
{
    // Forms the first word of each hash's name in the fingerprint table, so renaming a scene
    // changes the table's keys.
    const char* name;
    std::vector<Event> events;   // frame 0 events are applied before the prepare's updates
};

// Built once on first call and shared by every render; changing any entry changes the hashes of
// all of that scene's renders.
const std::vector<Scene>& scenes()
{
    using C = BrintaEqChain;
    static const std::vector<Scene> table {
        { "all-on",
          { { 0, C::meqOn, 1.0f }, { 0, C::meqLowFreq, 0.5f }, { 0, C::meqLowPeak, 0.7f }, { 0, C::meqMidFreq, 0.3f },
            { 0, C::meqMidDip, 0.4f }, { 0, C::meqHighFreq, 0.75f }, { 0, C::meqHighPeak, 0.6f },
            { 0, C::eqpOn, 1.0f }, { 0, C::eqpLowFreq, 1.0f / 3.0f }, { 0, C::eqpLowBoost, 0.6f },
            { 0, C::eqpLowAtten, 0.3f }, { 0, C::eqpHighBoostFreq, 4.0f / 6.0f }, { 0, C::eqpHighBoost, 0.8f },
            { 0, C::eqpHighBoostBandwidth, 0.3f }, { 0, C::eqpHighAttenFreq, 0.5f }, { 0, C::eqpHighAtten, 0.5f },
            { 0, C::saturationOn, 1.0f } } },
        { "switching-and-automation",
          { { 0, C::meqOn, 1.0f }, { 0, C::meqLowPeak, 0.2f }, { 0, C::eqpOn, 1.0f }, { 0, C::eqpHighBoost, 0.5f },
            { 700, C::meqMidDip, 0.8f }, { 700, C::meqMidFreq, 0.6f }, { 1500, C::saturationOn, 1.0f },
            { 2100, C::eqpLowBoost, 0.9f }, { 2100, C::eqpLowFreq, 2.0f / 3.0f }, { 3000, C::meqOn, 0.0f },
            { 3900, C::eqpOn, 0.0f }, { 4500, C::meqLowPeak, 0.0f }, { 4600, C::meqOn, 1.0f },
            { 5200, C::eqpHighBoostFreq, 1.0f / 6.0f }, { 6000, C::saturationOn, 0.0f }, { 6400, C::eqpOn, 1.0f },
            { 7000, C::meqHighPeak, 0.9f }, { 7600, C::saturationOn, 1.0f }, { 8200, C::meqMidDip, 0.0f },
            { 9100, C::eqpHighAtten, 1.0f }, { 10000, C::saturationOn, 0.0f } } },
        { "saturation-alone",
          { { 0, C::meqOn, 0.0f }, { 0, C::eqpOn, 0.0f }, { 0, C::saturationOn, 1.0f } } },
        { "equalisers-at-ends",
          { { 0, C::meqOn, 1.0f }, { 0, C::meqLowFreq, 1.0f }, { 0, C::meqLowPeak, 1.0f }, { 0, C::meqMidFreq, 0.0f },
            { 0, C::meqMidDip, 1.0f }, { 0, C::meqHighFreq, 1.0f }, { 0, C::meqHighPeak, 1.0f },
            { 0, C::eqpOn, 1.0f }, { 0, C::eqpLowFreq, 0.0f }, { 0, C::eqpLowBoost, 1.0f },
            { 0, C::eqpLowAtten, 1.0f }, { 0, C::eqpHighBoostFreq, 1.0f }, { 0, C::eqpHighBoost, 1.0f },
            { 0, C::eqpHighBoostBandwidth, 1.0f }, { 0, C::eqpHighAttenFreq, 0.0f }, { 0, C::eqpHighAtten, 1.0f } } },
    };
    return table;
}

/** What the processor does after writing a parameter: the model update or the switch update. */
void applyUpdate (BrintaEqChain& chain, int index)
{
    using C = BrintaEqChain;
    // The three switch indices get their own switch updates, and any index not named in these
    // branches falls through to the program equaliser's coefficient update.
    if (index == C::meqOn)
        chain.updateMidrangeSwitch();
    else if (index == C::eqpOn)
        chain.updateProgramSwitch();
    else if (index == C::saturationOn)
        chain.updateSaturationSwitch();
    else if (index == C::meqLowFreq || index == C::meqLowPeak)
        chain.getLowSection().updateCoefficients();
    else if (index == C::meqMidFreq || index == C::meqMidDip)
        chain.getMidSection().updateCoefficients();
    else if (index == C::meqHighFreq || index == C::meqHighPeak)
        chain.getHighSection().updateCoefficients();
    else
        chain.getProgramEqualiser().updateCoefficients();
}

/** Programme-like input with a loud stretch that drives the waveshaper into its clamp and a
    silent one that lets every filter decay towards zero. */
float inputAt (int channel, int frame, float rate)
{
    // Frames 8000 to 8999 are exact zeros on both channels, so the filters ring down with no
    // input.
    if (frame >= 8000 && frame < 9000)
        return 0.0f;
    const double t = frame / static_cast<double> (rate);
    // Hashing the frame and channel gives repeatable noise with no generator state, so every block
    // size and rate sees the same input at the same frame.
    std::uint32_t h = static_cast<std::uint32_t> (frame) * 2654435761u + static_cast<std::uint32_t> (channel) * 40503u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    // The low 16 bits map to about -0.5 to 0.5, which adds a small broadband component once scaled
    // by 0.1.
    const double white = static_cast<double> (h & 0xffffu) / 65535.0 - 0.5;
    // The low tone is 70 Hz on the left and 110 Hz on the right, and the top tone's phase shifts
    // by the channel index, so the two stereo channels differ.
    double x = 0.4 * std::sin (2.0 * pi * (70.0 + 40.0 * channel) * t) + 0.2 * std::sin (2.0 * pi * 3100.0 * t)
               + 0.1 * std::sin (2.0 * pi * 12500.0 * t + channel) + 0.1 * white;
    // The peak sum of 0.4 + 0.2 + 0.1 + 0.05 becomes about 30 here, for 600 frames.
    if (frame >= 5000 && frame < 5600)
        x *= 40.0;
    return static_cast<float> (x);
}

// Returns the 16-digit hex hash of one render; each call builds its own chain, so renders share no
// state.
std::string render (const Scene& scene, float rate, bool stereo, int blockSize)
{
    BrintaEqChain chain;
    chain.setSampleRate (rate);
    chain.reset();

    // The prepare: every parameter and model update, then the three switches.
    size_t next = 0;
    while (next < scene.events.size() && scene.events[next].frame == 0)
    {
        chain.setParameter (scene.events[next].index, scene.events[next].value);
        ++next;
    }
    // The frame-0 writes above only set values; these updates then run once for all of them: four
    // coefficient updates, then the saturation, midrange and program switches.
    chain.getLowSection().updateCoefficients();
    chain.getMidSection().updateCoefficients();
    chain.getHighSection().updateCoefficients();
    chain.getProgramEqualiser().updateCoefficients();
    chain.updateSaturationSwitch();
    chain.updateMidrangeSwitch();
    chain.updateProgramSwitch();

    const int channels = stereo ? 2 : 1;
    // Interleaved: frame f's left sample sits at f * channels, and its right sample at f *
    // channels + 1.
    std::vector<float> output (static_cast<size_t> (renderFrames * channels));
    // Both buffers are filled every block; mono renders process and store only the left one.
    std::vector<float> left (static_cast<size_t> (blockSize)), right (static_cast<size_t> (blockSize));

    for (int start = 0; start < renderFrames; start += blockSize)
    {
        // Large blocks coarsen the schedule: at block 4096 the event at 700 waits until 4096, and
        // those at 9100 and 10000 are never applied, since the last block starts at 8192.
        for (; next < scene.events.size() && scene.events[next].frame <= start; ++next)
        {
            chain.setParameter (scene.events[next].index, scene.events[next].value);
            applyUpdate (chain, scene.events[next].index);
        }

        // Only the last block can be short: at block 4096 it covers frames 8192 to 11999, which is
        // 3808 frames.
        const int n = std::min (blockSize, renderFrames - start);
        for (int i = 0; i < n; ++i)
        {
            left[static_cast<size_t> (i)] = inputAt (0, start + i, rate);
            right[static_cast<size_t> (i)] = inputAt (1, start + i, rate);
        }

        if (stereo)
            chain.processStereo (left.data(), right.data(), n);
        else
            chain.processMono (left.data(), n);

        for (int i = 0; i < n; ++i)
        {
            output[static_cast<size_t> ((start + i) * channels)] = left[static_cast<size_t> (i)];
            if (stereo)
                output[static_cast<size_t> ((start + i) * channels + 1)] = right[static_cast<size_t> (i)];
        }
    }

    // FNV-1a over the output's bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (float sample : output)
    {
        // Hashing the bit pattern rather than the value means any change in the last bit, or
        // between zeros of different sign, changes the hash.
        const std::uint32_t bits = bitsOf (sample);
        for (int byte = 0; byte < 4; ++byte)
        {
            // Bytes are taken from the integer low byte first, so the hash does not depend on the
            // machine's byte order.
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    // Sixteen hex digits plus the terminator; %016llx zero-pads, so every hash has the same width.
    char text[17];
    std::snprintf (text, sizeof text, "%016llx", static_cast<unsigned long long> (hash));
    return text;
}

std::vector<std::pair<std::string, std::string>> currentHashes()
{
    std::vector<std::pair<std::string, std::string>> hashes;
    // Four scenes, four rates, two layouts and five block sizes give 160 renders, with names like
    // "all-on 44100 stereo block64".
    for (const Scene& scene : scenes())
        for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
            for (bool stereo : { false, true })
                for (int blockSize : { 1, 64, 300, 512, 4096 })
                {
                    std::ostringstream name;
                    name << scene.name << ' ' << static_cast<int> (rate) << (stereo ? " stereo" : " mono")
                         << " block" << blockSize;
                    hashes.emplace_back (name.str(), render (scene, rate, stereo, blockSize));
                }
    return hashes;
}

std::string fingerprintPath()
{
    return std::string (TQ3_CHAIN_TEST_DIR) + "/chain-fingerprints.txt";
}
} // namespace

TEST (ChainFingerprints, RendersAreUnchanged)
{
    const auto current = currentHashes();

    // In writing mode the fresh hashes are stored and the test is skipped, so that run never
    // compares against the old table.
    if (std::getenv ("TQ3_WRITE_FINGERPRINTS") != nullptr)
    {
        std::ofstream file (fingerprintPath());
        for (const auto& [name, hash] : current)
            file << name << " = " << hash << '\n';
        ASSERT_TRUE (file.good());
        GTEST_SKIP() << "wrote " << fingerprintPath();
    }

    std::ifstream file (fingerprintPath());
    ASSERT_TRUE (file.good()) << "missing " << fingerprintPath();
    std::map<std::string, std::string> expected;
    // Each line is split at its first " = "; lines without it are ignored, and a repeated name
    // keeps its last hash.
    for (std::string line; std::getline (file, line);)
    {
        const size_t separator = line.find (" = ");
        if (separator != std::string::npos)
            expected[line.substr (0, separator)] = line.substr (separator + 3);
    }

    // Catches renders that were added or removed. If the counts match but a name differs, the
    // lookup below inserts an empty expected hash, and that comparison fails.
    ASSERT_EQ (expected.size(), current.size()) << "the table of renders has changed shape";
    for (const auto& [name, hash] : current)
        EXPECT_EQ (expected[name], hash) << name;
}
