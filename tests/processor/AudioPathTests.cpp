/*
 * Tests that drive the processor's block processing with a fixed, reproducible two-tone-plus-noise
 * signal and check its output sample by sample. Each Rig holds one processor together with a
 * running frame count, so consecutive calls to block() feed one continuous signal, and two rigs
 * built alike receive identical input. A rig's layout must be set before prepare(), and parameters
 * are set around it as each test needs. Expected output comes from three sources: a standalone
 * BrintaEqChain set up the way the processor prepares its own, the ratio of two rigs that differ
 * in a single parameter, or the unprocessed input.
 */
#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

// Silences deprecated-declaration warnings for the whole file; the matching END macro sits at its
// last line.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Used both as the maximum block size passed to prepareToPlay and as the default length of
    // each processed block.
    constexpr int blockSize = 256;

    // A deterministic programme-like signal: a low tone, a high tone and a little noise.
    void fillSignal (juce::AudioBuffer<float>& buffer, int startFrame, double rate)
    {
        // The seed depends only on the start frame, so regenerating a block from the same frame
        // reproduces its noise exactly, which the exact comparisons below rely on.
        juce::Random random (startFrame + 17);

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                // Time is taken from the absolute frame, so successive blocks join into one
                // unbroken waveform.
                const double t = (startFrame + i) / rate;
                // The channel index is added as a phase offset to the low tone, so left and right
                // differ; the peak is at most 0.3 + 0.1 + 0.025.
                buffer.setSample (c, i, (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * t + c)
                                                 + 0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * 3100.0 * t)
                                                 + 0.05 * (random.nextFloat() - 0.5f)));
            }
    }

    struct Rig
    {
        // The processor's default layout is left untouched for 2 in / 2 out; any other combination
        // is set explicitly.
        explicit Rig (double rate = 44100.0, int ins = 2, int outs = 2) : sampleRate (rate)
        {
            if (ins != 2 || outs != 2)
                setLayout (ins, outs);
        }

        void setLayout (int ins, int outs)
        {
            juce::AudioProcessor::BusesLayout layout;
            // A count of 1 gives mono and every other count gives stereo.
            layout.inputBuses.add (ins == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
            layout.outputBuses.add (outs == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
            // A rejected layout is recorded as a test failure but does not stop the test.
            EXPECT_TRUE (p.setBusesLayout (layout));
        }

        void prepare()   { p.prepareToPlay (sampleRate, blockSize); }

        // Processes the next block of the test signal and returns it.
        juce::AudioBuffer<float> block (int n = blockSize)
        {
            // The buffer is as wide as the larger bus, so with 1 in and 2 out, channel 1 starts
            // silent and only channel 0 carries input.
            juce::AudioBuffer<float> buffer (juce::jmax (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), n);
            // Clearing matters for the extra output channels, which no input is copied into.
            buffer.clear();
            juce::AudioBuffer<float> input (p.getTotalNumInputChannels(), n);
            fillSignal (input, frame, sampleRate);

            for (int c = 0; c < input.getNumChannels(); ++c)
                buffer.copyFrom (c, 0, input, c, 0, n);

            juce::MidiBuffer midi;
            p.processBlock (buffer, midi);
            // Advancing by n keeps the next block continuous; a zero-length block leaves the
            // position where it was.
            frame += n;
            return buffer;
        }

        // Public so that a test can change the rate before calling prepare() again.
        double sampleRate;
        // Frames processed so far, which is also the start frame of the next block's signal.
        int frame = 0;
        ARO_TQ3AudioProcessor p;
    };

    // Runs a chain of its own through the prepare sequence with the processor's default settings.
    void prepareDefaultChain (BrintaEqChain& chain, float rate)
    {
        // A fresh processor is used only to read the default normalised parameter values.
        ARO_TQ3AudioProcessor defaults;
        chain.setSampleRate (rate);
        chain.reset();
        // Maps chain index to processor index: chain 0 to 15 read processor 4 to 19, and chain 16
        // reads processor 2, the saturation switch.
        const int parameterOfChainIndex[] = { 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2 };

        for (int index = 0; index < BrintaEqChain::numParameters; ++index)
        {
            const float v = defaults.getParameter (parameterOfChainIndex[index]);
            // The three switches are snapped to 0 or 1, with any positive default counting as on.
            const bool isSwitch = index == BrintaEqChain::meqOn || index == BrintaEqChain::eqpOn || index == BrintaEqChain::saturationOn;
            chain.setParameter (index, isSwitch ? (v > 0.0f ? 1.0f : 0.0f) : v);
        }

        // Coefficients and switch states are applied directly so the chain starts in its settled
        // state instead of being left to reach it during processing.
        chain.getLowSection().updateCoefficients();
        chain.getMidSection().updateCoefficients();
        chain.getHighSection().updateCoefficients();
        chain.getProgramEqualiser().updateCoefficients();
        chain.updateSaturationSwitch();
        chain.updateMidrangeSwitch();
        chain.updateProgramSwitch();
    }
}

// At both rates the default processor must reproduce the chain alone bit for bit, so the default
// input gain, output gain and polarity must add nothing numerically.
TEST (AudioPath, DefaultsEqualTheChainAlone)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        Rig rig (rate);
        rig.prepare();
        BrintaEqChain chain;
        prepareDefaultChain (chain, (float) rate);

        for (int b = 0; b < 20; ++b)
        {
            juce::AudioBuffer<float> expected (2, blockSize);
            // rig.frame is read before rig.block() advances it, so the expected buffer gets the
            // very samples and seed the rig is about to use.
            fillSignal (expected, rig.frame, rate);
            chain.processStereo (expected.getWritePointer (0), expected.getWritePointer (1), blockSize);
            const auto out = rig.block();

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_EQ (out.getSample (c, i), expected.getSample (c, i)) << rate << " block " << b << " " << c << ":" << i;
        }
    }
}

// The output gain ramp seen as the ratio of two otherwise identical instances.
TEST (AudioPath, GainAndPolarityRampLengthsFollowTheRateBands)
{
    // Each pair is a sample rate and the ramp length in samples; 34049 and 34050 fall on either
    // side of a band edge.
    const std::pair<double, int> bands[] = { { 22050.0, 1024 }, { 34049.0, 1024 }, { 34050.0, 2048 }, { 44100.0, 2048 },
                                             { 48000.0, 2048 }, { 68000.0, 4096 }, { 96000.0, 4096 }, { 192000.0, 8192 } };

    for (auto [rate, length] : bands)
    {
        // The three rigs get identical input, so dividing one output by another leaves only the
        // gain or polarity factor.
        Rig plain (rate), changed (rate), flipped (rate);
        plain.prepare();
        changed.prepare();
        flipped.prepare();
        changed.p.setParameter (ParameterTable::outputVol, 1.0f);   // +20 dB
        flipped.p.setParameter (ParameterTable::phaseOn, 1.0f);

        std::vector<float> gain, polarity;

        // At least length + blockSize samples are collected, leaving a tail to check that the
        // value holds after the ramp.
        while ((int) gain.size() < length + blockSize)
        {
            const auto a = plain.block(), b = changed.block(), c = flipped.block();

            for (int i = 0; i < blockSize; ++i)
            {
                gain.push_back (b.getSample (0, i) / a.getSample (0, i));
                polarity.push_back (c.getSample (0, i) / a.getSample (0, i));
            }
        }

        SCOPED_TRACE (rate);
        // The gain rises linearly from 1 to 10 across the ramp, and the first sample is already
        // one step up; for a length of 2048, step is about 0.0044, so gain[0] is about 1.0044.
        const float step = 9.0f / (float) length;
        EXPECT_NEAR (gain[0], 1.0f + step, 1e-4f);
        // Index length/2 − 1 is sample number length/2, giving 1 + (length/2)·9/length = 5.5.
        EXPECT_NEAR (gain[(size_t) length / 2 - 1], 1.0f + 4.5f, 1e-3f);
        EXPECT_NEAR (gain[(size_t) length - 1], 10.0f, 1e-3f);
        EXPECT_NEAR (gain[(size_t) length + 10], gain[(size_t) length - 1], 1e-4f);

        // Polarity: from +1 to -1 over half the length, through silence a quarter of the way in.
        const size_t half = (size_t) length / 2;
        // The factor falls linearly from +1 to −1 over half samples; for a length of 2048, half is
        // 1024, index 511 gives 1 − 2·512/1024 = 0 and index 1023 gives −1.
        EXPECT_NEAR (polarity[half / 2 - 1], 0.0f, 1e-3f);
        EXPECT_NEAR (polarity[half - 1], -1.0f, 1e-4f);
        EXPECT_NEAR (polarity[half + 100], -1.0f, 1e-4f);
    }
}

// Input at +20 dB: with the automatic level switch on, the output must match the reference, and
// without it the output must be ten times the reference.
TEST (AudioPath, InputGainWithAndWithoutAutomaticLevel)
{
    Rig reference, compensated, louder;
    compensated.p.setParameter (ParameterTable::inputVol, 1.0f);
    compensated.p.setParameter (ParameterTable::saturationAutoLevelOn, 1.0f);
    louder.p.setParameter (ParameterTable::inputVol, 1.0f);

    for (auto* rig : { &reference, &compensated, &louder })
        rig->prepare();

    for (int b = 0; b < 10; ++b)
    {
        const auto r = reference.block(), c = compensated.block(), l = louder.block();

        for (int i = 0; i < blockSize; ++i)
        {
            // Tolerances combine an absolute floor with a relative part, so large samples are
            // allowed proportionally larger float error.
            ASSERT_NEAR (c.getSample (0, i), r.getSample (0, i), 2e-6f + 1e-5f * std::abs (r.getSample (0, i)));
            // Checked on channel 1 while the line above checks channel 0, so between them both
            // channels are covered.
            ASSERT_NEAR (l.getSample (1, i), 10.0f * r.getSample (1, i), 2e-5f + 1e-5f * std::abs (r.getSample (1, i)));
        }
    }
}

// Here a bypass value of 0 is the bypassed state and 1 resumes processing, as the final steps of
// the test show.
TEST (AudioPath, BypassLeavesTheBlockAndCopiesMonoToStereo)
{
    Rig stereo;
    stereo.p.setParameter (ParameterTable::bypass, 0.0f);
    stereo.p.setParameter (ParameterTable::meqMidDip, 1.0f);
    stereo.prepare();

    juce::AudioBuffer<float> input (2, blockSize);
    // Generated from frame 0 at the rig's rate, this is exactly what each rig's first block
    // receives.
    fillSignal (input, 0, 44100.0);
    auto out = stereo.block();

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (out.getSample (c, i), input.getSample (c, i));

    Rig monoToStereo (44100.0, 1, 2);
    monoToStereo.p.setParameter (ParameterTable::bypass, 0.0f);
    monoToStereo.prepare();
    out = monoToStereo.block();

    for (int i = 0; i < blockSize; ++i)
    {
        ASSERT_EQ (out.getSample (0, i), input.getSample (0, i));
        // With a mono input and a stereo output, the bypassed output carries the input on both
        // channels.
        ASSERT_EQ (out.getSample (1, i), input.getSample (0, i));
    }

    // Nothing moves while bypassed: a ramp set meanwhile starts only when processing resumes.
    stereo.p.setParameter (ParameterTable::meqMidDip, 0.0f);
    stereo.block();
    // Chain index 4 is meqMidDip; it stays at the value it had after prepare while bypassed.
    EXPECT_EQ (stereo.p.getChain().getParameter (4), 1.0f);
    stereo.p.setParameter (ParameterTable::bypass, 1.0f);
    stereo.block();
    // 0.875 = 1 − 1/8: after one processed block the ramp has moved one of its eight steps toward
    // 0.
    EXPECT_FLOAT_EQ (stereo.p.getChain().getParameter (4), 0.875f);
}

TEST (AudioPath, AmountsRampOverEightBlocksAndSelectorsActAtOnce)
{
    Rig rig;
    rig.prepare();
    // One block is processed first so the ramp below starts from the prepared value.
    rig.block();
    // getChain() gives read-only access; the cast is needed only to call getMidSection() and read
    // its target coefficients.
    auto& mid = const_cast<BrintaEqChain&> (rig.p.getChain()).getMidSection();

    rig.p.setParameter (ParameterTable::meqMidDip, 0.8f);

    for (int k = 1; k <= 8; ++k)
    {
        rig.block();
        // A target of 0.8 reached in eight equal per-block steps moves 0.1 per block, so after k
        // blocks the value is 0.1k.
        EXPECT_NEAR (rig.p.getChain().getParameter (4), 0.1f * (float) k, 1e-6f) << k;
    }

    rig.block();
    EXPECT_NEAR (rig.p.getChain().getParameter (4), 0.8f, 1e-6f);

    // Snapshot of the first six target coefficients, used to prove that a selector change
    // recomputes them.
    const std::vector<double> before (mid.getTargetCoefficients(), mid.getTargetCoefficients() + 6);
    rig.p.setParameter (ParameterTable::meqMidFreq, 0.5f);
    rig.block();
    // Chain index 3 is meqMidFreq; it reaches its target in a single block, with no ramp.
    EXPECT_EQ (rig.p.getChain().getParameter (3), 0.5f);
    EXPECT_NE (std::vector<double> (mid.getTargetCoefficients(), mid.getTargetCoefficients() + 6), before);

    // Zero-length blocks still move a running amount ramp.
    rig.p.setParameter (ParameterTable::eqpHighBoost, 0.4f);

    // Chain index 12 is eqpHighBoost (processor 16); eight empty blocks are enough to finish its
    // ramp.
    for (int k = 0; k < 8; ++k)
        rig.block (0);

    EXPECT_NEAR (rig.p.getChain().getParameter (12), 0.4f, 1e-6f);
}

TEST (AudioPath, LayoutsRatesAndBlockSizesAllProcess)
{
    Rig rig;
    // The list ends on stereo again so that every rate goes through a switch back from mono.
    const std::pair<int, int> layouts[] = { { 2, 2 }, { 1, 2 }, { 1, 1 }, { 2, 2 } };
    int round = 0;

    for (double rate : { 22050.0, 44100.0, 68100.0, 192000.0, 48000.0 })
    {
        for (auto [ins, outs] : layouts)
        {
            rig.sampleRate = rate;
            rig.setLayout (ins, outs);
            // round alternates saturation on and off and cycles meqLowPeak through 0, 0.3 and 0.6,
            // so successive prepares see different settings.
            rig.p.setParameter (ParameterTable::saturationOn, (float) (round % 2));
            rig.p.setParameter (ParameterTable::meqLowPeak, 0.3f * (float) (round % 3));
            rig.prepare();
            ++round;

            // Covers a normal block, an empty one, a single sample, and a length that is not a
            // multiple of the block size.
            for (int n : { blockSize, 0, 1, 4 * blockSize + 3 })
            {
                const auto out = rig.block (n);

                for (int c = 0; c < out.getNumChannels(); ++c)
                {
                    for (int i = 0; i < n; ++i)
                    {
                        // 4.0 is a loose bound against blow-ups; the input peaks below 0.5.
                        ASSERT_TRUE (std::isfinite (out.getSample (c, i)) && std::abs (out.getSample (c, i)) < 4.0f)
                            << rate << " " << ins << "->" << outs << " n=" << n;
                    }
                }

                // A mono input to a stereo output must give identical channels in every processed
                // block.
                if (ins == 1 && outs == 2)
                {
                    for (int i = 0; i < n; ++i)
                    {
                        ASSERT_EQ (out.getSample (1, i), out.getSample (0, i));
                    }
                }
            }
        }
    }

    juce::AudioProcessor::BusesLayout six;
    six.inputBuses.add (juce::AudioChannelSet::create5point1());
    six.outputBuses.add (juce::AudioChannelSet::create5point1());
    // The layout loop above accepts only mono and stereo, and a six-channel layout must be
    // refused.
    EXPECT_FALSE (rig.p.setBusesLayout (six));
}

// Without prepare(), processBlock must return the input unchanged.
TEST (AudioPath, BeforePrepareTheAudioPassesThrough)
{
    Rig rig;
    juce::AudioBuffer<float> input (2, blockSize);
    fillSignal (input, 0, 44100.0);
    const auto out = rig.block();

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (out.getSample (c, i), input.getSample (c, i));
}

// The results fit a gain of 40·v − 20 dB: 0.5 gives 0 dB (1), 1 gives +20 dB (10), 0 gives −20 dB
// (0.1), and 0.65 gives 26 − 20 = +6 dB.
TEST (AudioPath, GainFormula)
{
    EXPECT_FLOAT_EQ (ARO_TQ3AudioProcessor::gainOf (0.5f), 1.0f);
    EXPECT_NEAR (ARO_TQ3AudioProcessor::gainOf (1.0f), 10.0f, 1e-5f);
    EXPECT_NEAR (ARO_TQ3AudioProcessor::gainOf (0.0f), 0.1f, 1e-7f);
    EXPECT_NEAR (ARO_TQ3AudioProcessor::gainOf (0.65f), std::pow (10.0f, 6.0f / 20.0f), 1e-5f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
