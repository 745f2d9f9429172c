/*
 * Tests BrintaEqChain against known numbers. It covers the working rates and fade lengths chosen
 * from the host rate, raw parameter storage beside clamped model values, and bit-exact
 * pass-through with every section off. It also checks the level of each section at rest, the
 * timing and exact end of switch fades, stereo against mono, and empty blocks. prepare() repeats
 * the processor's order of preparation, so each chain starts from the same settled state.
 * busySettings() turns every section on with varied values, and processMonoInBlocks() feeds long
 * signals in fixed-size blocks, as a host would.
 */
#include "ChainTestSupport.h"

#include "chain/BrintaEqChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

using namespace chaintest;

namespace
{
// The switch states and knob values that prepare() applies; all default to off and 0.
struct Settings
{
    bool midrange = false, program = false, saturation = false;
    float midrangeValues[6] = {};   // chain indices 1..6
    float programValues[8] = {};    // chain indices 8..15
};

/** What the processor does on prepare: rate, reset, every parameter and model update, then
    the three switch updates. */
void prepare (BrintaEqChain& chain, float rate, const Settings& s)
{
    // The rate comes first: it fixes the working rates and fade lengths that the later calls
    // depend on.
    chain.setSampleRate (rate);
    chain.reset();
    chain.setParameter (BrintaEqChain::meqOn, s.midrange ? 1.0f : 0.0f);
    for (int i = 0; i < 6; ++i)
        chain.setParameter (BrintaEqChain::meqLowFreq + i, s.midrangeValues[i]);
    // Coefficients are updated by explicit calls once the section's values are set, as the tests
    // below also do after later changes.
    chain.getLowSection().updateCoefficients();
    chain.getMidSection().updateCoefficients();
    chain.getHighSection().updateCoefficients();
    chain.setParameter (BrintaEqChain::eqpOn, s.program ? 1.0f : 0.0f);
    for (int i = 0; i < 8; ++i)
        chain.setParameter (BrintaEqChain::eqpLowFreq + i, s.programValues[i]);
    chain.getProgramEqualiser().updateCoefficients();
    chain.setParameter (BrintaEqChain::saturationOn, s.saturation ? 1.0f : 0.0f);
    // The switch updates come last. The first one after reset() sets the mix at once, so a
    // prepared chain starts fully on or off rather than fading.
    chain.updateSaturationSwitch();
    chain.updateMidrangeSwitch();
    chain.updateProgramSwitch();
}

Settings busySettings()
{
    Settings s;
    s.midrange = s.program = s.saturation = true;
    const float midrange[] = { 0.5f, 0.7f, 0.3f, 0.6f, 0.75f, 0.4f };
    const float program[] = { 1.0f / 3.0f, 0.6f, 0.3f, 0.5f, 0.8f, 0.2f, 1.0f, 0.4f };
    std::copy (std::begin (midrange), std::end (midrange), s.midrangeValues);
    std::copy (std::begin (program), std::end (program), s.programValues);
    return s;
}

void processMonoInBlocks (BrintaEqChain& chain, std::vector<float>& x, int blockSize)
{
    // The last block takes what is left. Example: 44100 samples in blocks of 512 give 86 full
    // blocks and one of 68.
    for (size_t start = 0; start < x.size(); start += static_cast<size_t> (blockSize))
        chain.processMono (x.data() + start, static_cast<int> (std::min (x.size() - start, static_cast<size_t> (blockSize))));
}
} // namespace

TEST (BrintaEqChain, ModeAndRatesFollowTheHostRate)
{
    struct Case
    {
        float hostRate;
        bool oversampled;
        float eqRate, saturationRate;
        int equaliserFade, saturationFade;
    };
    // Below 68100 Hz the equalisers run at twice the host rate and the saturation at four times;
    // from 68100 Hz on, at the host rate and twice it. Each fade lasts 25 ms, counted at the
    // equalisers' rate or at the host rate for the saturation, with the fraction cut off. Example:
    // 0.025 × 88200 = 2205, 0.025 × 44100 = 1102.5 → 1102, and 0.025 × 136199.98 ≈ 3404.9995 →
    // 3404.
    const Case cases[] = {
        { 44100.0f, true, 88200.0f, 176400.0f, 2205, 1102 },
        { 48000.0f, true, 96000.0f, 192000.0f, 2400, 1200 },
        { 68099.99f, true, 2.0f * 68099.99f, 4.0f * 68099.99f, 3404, 1702 },
        { 68100.0f, false, 68100.0f, 136200.0f, 1702, 1702 },
        { 96000.0f, false, 96000.0f, 192000.0f, 2400, 2400 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.hostRate);
        BrintaEqChain chain;
        EXPECT_STREQ (chain.getName(), "Brinta EQ Chain");
        chain.setSampleRate (c.hostRate);
        EXPECT_EQ (chain.isOversamplingEqualisers(), c.oversampled);
        EXPECT_EQ (chain.getLowSection().getSampleRate(), c.eqRate);
        EXPECT_EQ (chain.getMidSection().getSampleRate(), c.eqRate);
        EXPECT_EQ (chain.getHighSection().getSampleRate(), c.eqRate);
        EXPECT_EQ (chain.getProgramEqualiser().getSampleRate(), c.eqRate);
        EXPECT_EQ (chain.getHighPass().getSampleRate(), c.saturationRate);
        EXPECT_EQ (chain.getLowShelf().getSampleRate(), c.saturationRate);
        EXPECT_EQ (chain.getHighShelf().getSampleRate(), c.saturationRate);
        EXPECT_EQ (chain.getMidrangeSwitch().rampLength, c.equaliserFade);
        EXPECT_EQ (chain.getProgramSwitch().rampLength, c.equaliserFade);
        EXPECT_EQ (chain.getSaturationSwitch().rampLength, c.saturationFade);
        // The high-pass coefficient is the prewarped tan(π·10/fs) at the saturation rate, for
        // example fs = 176400 at a host rate of 44100.
        EXPECT_DOUBLE_EQ (chain.getHighPass().getG(), std::tan (pi * 10.0 / c.saturationRate));
    }
}

TEST (BrintaEqChain, ParametersAreStoredRawAndClampedForTheModels)
{
    BrintaEqChain chain;
    chain.setSampleRate (44100.0f);

    struct Case
    {
        int index;
        float value;
        std::function<float (BrintaEqChain&)> setting;
        float expected;
    };
    const Case cases[] = {
        // The low section accepts what the chain passes down to -1 only as far as its own
        // lower bound of 0 allows.
        { BrintaEqChain::meqLowPeak, -3.0f, [] (BrintaEqChain& c) { return c.getLowSection().getAmount(); }, 0.0f },
        { BrintaEqChain::meqLowPeak, 1.5f, [] (BrintaEqChain& c) { return c.getLowSection().getAmount(); }, 1.0f },
        { BrintaEqChain::meqLowFreq, 1.7f, [] (BrintaEqChain& c) { return c.getLowSection().getPosition(); }, 1.0f },
        { BrintaEqChain::meqMidDip, -0.5f, [] (BrintaEqChain& c) { return c.getMidSection().getAmount(); }, 0.0f },
        { BrintaEqChain::meqHighFreq, 0.25f, [] (BrintaEqChain& c) { return c.getHighSection().getPosition(); }, 0.25f },
        { BrintaEqChain::meqHighPeak, -0.2f, [] (BrintaEqChain& c) { return c.getHighSection().getAmount(); }, 0.0f },
        { BrintaEqChain::eqpLowFreq, 2.0f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getLowFreq(); }, 1.0f },
        { BrintaEqChain::eqpLowBoost, 0.3f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getLowBoost(); }, 0.3f },
        { BrintaEqChain::eqpLowAtten, -1.0f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getLowAtten(); }, 0.0f },
        { BrintaEqChain::eqpHighBoostFreq, 0.5f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getHighBoostFreq(); }, 0.5f },
        { BrintaEqChain::eqpHighBoost, 0.9f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getHighBoost(); }, 0.9f },
        { BrintaEqChain::eqpHighBoostBandwidth, 0.4f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getBandwidth(); }, 0.4f },
        { BrintaEqChain::eqpHighAttenFreq, 1.2f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getHighAttenFreq(); }, 1.0f },
        { BrintaEqChain::eqpHighAtten, 0.6f, [] (BrintaEqChain& c) { return c.getProgramEqualiser().getHighAtten(); }, 0.6f },
        { BrintaEqChain::eqpHighAtten, std::numeric_limits<float>::quiet_NaN(),
          [] (BrintaEqChain& c) { return c.getProgramEqualiser().getHighAtten(); }, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.index);
        chain.setParameter (c.index, c.value);
        // The stored value keeps its exact bits, including NaN and values out of range. Only the
        // value handed to a model is clamped, and the last case expects NaN to reach it as 0.
        EXPECT_EQ (bitsOf (chain.getParameter (c.index)), bitsOf (c.value));
        EXPECT_EQ (bitsOf (chain.getParameterValues()[c.index]), bitsOf (c.value));
        EXPECT_EQ (c.setting (chain), c.expected);
    }

    // Indices outside 0..16 change nothing.
    const std::vector<float> before (chain.getParameterValues(), chain.getParameterValues() + BrintaEqChain::numParameters);
    chain.setParameter (-1, 0.5f);
    chain.setParameter (BrintaEqChain::numParameters, 0.5f);
    EXPECT_EQ (std::memcmp (before.data(), chain.getParameterValues(), sizeof (float) * BrintaEqChain::numParameters), 0);
    // A read outside the range gives 0.
    EXPECT_EQ (chain.getParameter (17), 0.0f);

    // A switch value above 0 turns the section on at once and aims its fade at 1.
    chain.setParameter (BrintaEqChain::saturationOn, 0.3f);
    EXPECT_TRUE (chain.isSaturationActive());
    EXPECT_EQ (chain.getSaturationSwitch().target, 1.0);
    // Switching off only retargets the fade: the section stays active while its mix runs down to
    // 0.
    chain.setParameter (BrintaEqChain::saturationOn, 0.0f);
    EXPECT_TRUE (chain.isSaturationActive());
    EXPECT_EQ (chain.getSaturationSwitch().target, 0.0);
}

TEST (BrintaEqChain, AllSectionsOffAtHostRatePassBitForBit)
{
    std::vector<float> input = noise (3000, 1.0f, 11);
    const float specials[] = { 0.0f, -0.0f, 1e-40f, -1e-42f, std::numeric_limits<float>::min(), 1e30f, -3e38f, 1e-20f };
    // Zeros of both signs, subnormals, the smallest normal and huge values. Any arithmetic on the
    // path, such as adding zero or flushing subnormals, could change their bits.
    std::copy (std::begin (specials), std::end (specials), input.begin() + 100);

    // At 68100 Hz and above nothing is oversampled, so with every section off the samples must
    // come out untouched.
    for (float rate : { 68100.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        BrintaEqChain chain;
        prepare (chain, rate, Settings {});
        std::vector<float> left = input, right = input, mono = input;
        // The right channel runs backwards, so the two channels differ and a swapped channel would
        // show.
        std::reverse (right.begin(), right.end());
        const std::vector<float> rightInput = right;
        chain.processStereo (left.data(), right.data(), static_cast<int> (left.size()));
        chain.processMono (mono.data(), static_cast<int> (mono.size()));
        for (size_t n = 0; n < input.size(); ++n)
        {
            ASSERT_EQ (bitsOf (left[n]), bitsOf (input[n])) << n;
            ASSERT_EQ (bitsOf (right[n]), bitsOf (rightInput[n])) << n;
            ASSERT_EQ (bitsOf (mono[n]), bitsOf (input[n])) << n;
        }
    }
}

// With every section off, the oversampled mode passes the signal through the half-band
// interpolator only: pass-band tones keep their level.
TEST (BrintaEqChain, AllSectionsOffOversampledKeepTheLevel)
{
    for (double hz : { 100.0, 1000.0, 15000.0, 21000.0 })
    {
        SCOPED_TRACE (hz);
        BrintaEqChain chain;
        prepare (chain, 44100.0f, Settings {});
        // A whole number of periods in the measured stretch.
        const double cycles = std::round (hz / 44100.0 * 8820.0) / 8820.0;
        std::vector<float> x = sine (20000, cycles, 0.5);
        chain.processMono (x.data(), static_cast<int> (x.size()));
        // Measured over 8820 samples from sample 10000, well after the start.
        EXPECT_NEAR (toneAmplitude (x, 10000, 8820, cycles), 0.5, 2e-6);
    }
}

// Settled, a section with every amount at zero passes DC at its make-up gain times the flat
// level of its networks.
TEST (BrintaEqChain, PassThroughGainsOfTheEqualiserSections)
{
    // The midrange make-up gain of 12.475 times three resistor ratios of its networks, about
    // 0.99986.
    const double midrangeGain = 12.475 * (1000.0 / 3500.0) * (2500.0 / 3010.0) * (5100.0 / 15100.0);

    // The program network at DC with every setting 0: capacitors open, the inductor shorted,
    // Ba = Ha = 0. The source drives Bb = 10000 into node S; from S, Hb = 1000 and the branch
    // La + 1000 + 10000 = 11010 (with T 10000 above R) run in parallel to node R; R sees
    // Lb = 1 to ground.
    const double hb = 1000.0, branch = 10.0 + 1000.0 + 10000.0, lb = 1.0, bb = 10000.0;
    // The source current flows through Bb, then Hb in parallel with the branch, then Lb.
    const double current = 1.0 / (bb + hb * branch / (hb + branch) + lb);
    // Current divider: the branch carries the share Hb / (Hb + branch) of it.
    const double branchCurrent = current * hb / (hb + branch);
    // The output is the voltage at R (current times Lb) plus the drop across the 10000 of T above
    // it.
    const double programNetwork = current * lb + branchCurrent * 10000.0;
    // 13.1 × 0.0763564 ≈ 1.000269, the expected level of the program section.
    const double programGain = 13.1 * programNetwork;
    EXPECT_NEAR (programNetwork, 0.0763564, 1e-7);
    EXPECT_NEAR (midrangeGain, 0.99986, 5e-6);
    EXPECT_NEAR (programGain, 1.000269, 5e-7);

    for (float rate : { 44100.0f, 96000.0f })
        for (bool midrange : { true, false })
        {
            SCOPED_TRACE (testing::Message() << rate << (midrange ? " midrange" : " program"));
            Settings s;
            s.midrange = midrange;
            s.program = ! midrange;
            const float positions[] = { 0.0f, 0.5f, 1.0f };
            // The same DC gain is expected at every position of these settings, because every
            // amount stays 0.
            for (float position : positions)
            {
                s.midrangeValues[0] = s.midrangeValues[2] = s.midrangeValues[4] = position;
                s.programValues[0] = s.programValues[3] = s.programValues[6] = position;
                BrintaEqChain chain;
                prepare (chain, rate, s);
                // One second of a constant 0.25 lets the sections settle; the gain is read from
                // the last sample.
                std::vector<float> x (static_cast<size_t> (rate), 0.25f);
                processMonoInBlocks (chain, x, 512);
                const double gain = x.back() / 0.25;
                EXPECT_NEAR (gain, midrange ? midrangeGain : programGain, 1e-6) << position;
            }
        }
}

TEST (BrintaEqChain, FadesLastTwentyFiveMillisecondsOfTheirRate)
{
    // At 44100 Hz the equalisers fade over 2205 steps at 88200 Hz, two per host sample; the
    // saturation fades over 1102 host samples, one step each.
    struct Case
    {
        const char* name;
        int switchIndex;
        std::function<void (BrintaEqChain&)> update;
        std::function<const SectionSwitch& (BrintaEqChain&)> fade;
        int hostSamplesBeforeTheEnd;
        double mixBeforeTheEnd;
    };
    const Case cases[] = {
        { "midrange", BrintaEqChain::meqOn, [] (BrintaEqChain& c) { c.updateMidrangeSwitch(); },
          [] (BrintaEqChain& c) -> const SectionSwitch& { return c.getMidrangeSwitch(); }, 1102, 2204.0 / 2205.0 },
        { "program", BrintaEqChain::eqpOn, [] (BrintaEqChain& c) { c.updateProgramSwitch(); },
          [] (BrintaEqChain& c) -> const SectionSwitch& { return c.getProgramSwitch(); }, 1102, 2204.0 / 2205.0 },
        { "saturation", BrintaEqChain::saturationOn, [] (BrintaEqChain& c) { c.updateSaturationSwitch(); },
          [] (BrintaEqChain& c) -> const SectionSwitch& { return c.getSaturationSwitch(); }, 1101, 1101.0 / 1102.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.name);
        BrintaEqChain chain;
        prepare (chain, 44100.0f, Settings {});
        chain.setParameter (c.switchIndex, 1.0f);
        c.update (chain);

        std::vector<float> x (static_cast<size_t> (c.hostSamplesBeforeTheEnd), 0.1f);
        // Example: 1102 host samples are 2204 of the 2205 equaliser steps, so mix = 2204/2205 and
        // the fade is still running. The next sample's two steps reach the end. The saturation
        // steps once per host sample, so it stops one step short at 1101 of 1102.
        chain.processMono (x.data(), c.hostSamplesBeforeTheEnd);
        EXPECT_NEAR (c.fade (chain).mix, c.mixBeforeTheEnd, 1e-12);
        EXPECT_TRUE (c.fade (chain).running);
        chain.processMono (x.data(), 1);
        // Exactly 1, not merely near it, once all the steps are taken.
        EXPECT_EQ (c.fade (chain).mix, 1.0);
        EXPECT_FALSE (c.fade (chain).running);
    }
}

// Whatever rounding the summed steps leave, a fade ends on its target after rampLength
// steps: on at exactly 1, off at exactly 0 with the section inactive after that block.
TEST (BrintaEqChain, FadesEndExactlyOnTheirTarget)
{
    for (float rate : { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f })
        for (bool on : { true, false })
        {
            SCOPED_TRACE (testing::Message() << rate << (on ? " on" : " off"));
            Settings s;
            // Each section starts in the opposite state, so the updates below fade it. The program
            // section stands for an oversampled fade, the saturation for one counted in host
            // samples.
            s.saturation = s.program = ! on;
            BrintaEqChain chain;
            prepare (chain, rate, s);
            chain.setParameter (BrintaEqChain::saturationOn, on ? 1.0f : 0.0f);
            chain.updateSaturationSwitch();
            chain.setParameter (BrintaEqChain::eqpOn, on ? 1.0f : 0.0f);
            chain.updateProgramSwitch();

            // Enough host samples for both fades, in one block.
            std::vector<float> x = noise (static_cast<size_t> (rate / 20.0f), 0.5f, 3);
            // rate / 20 is 50 ms, twice the 25 ms of a fade.
            chain.processMono (x.data(), static_cast<int> (x.size()));
            const double target = on ? 1.0 : 0.0;
            EXPECT_EQ (chain.getSaturationSwitch().mix, target);
            EXPECT_EQ (chain.getProgramSwitch().mix, target);
            EXPECT_FALSE (chain.getSaturationSwitch().running);
            EXPECT_FALSE (chain.getProgramSwitch().running);
            // A section switched off is inactive once the block in which its fade ended is over.
            EXPECT_EQ (chain.isSaturationActive(), on);
            EXPECT_EQ (chain.isProgramActive(), on);
        }
}

TEST (BrintaEqChain, FirstSwitchUpdateAfterResetJumps)
{
    BrintaEqChain chain;
    Settings s;
    s.program = true;
    prepare (chain, 48000.0f, s);
    // prepare() made the first update after reset(), so the program section is already at full
    // mix, not fading in.
    EXPECT_TRUE (chain.isProgramActive());
    EXPECT_EQ (chain.getProgramSwitch().mix, 1.0);
    EXPECT_FALSE (chain.isMidrangeActive());
    EXPECT_EQ (chain.getMidrangeSwitch().mix, 0.0);

    // The second update fades.
    chain.setParameter (BrintaEqChain::eqpOn, 0.0f);
    chain.updateProgramSwitch();
    std::vector<float> x (100, 0.1f);
    chain.processMono (x.data(), 100);
    // At 48000 Hz the equalisers are oversampled: 100 host samples take 200 of the 2400 steps, so
    // mix = 1 − 200/2400.
    EXPECT_NEAR (chain.getProgramSwitch().mix, 1.0 - 200.0 / 2400.0, 1e-12);
    EXPECT_TRUE (chain.isProgramActive());
}

// A section switched off keeps running to the end of the block in which its fade reaches 0,
// and is skipped from the next block on. The low model's coefficient ramp shows how many
// working-rate samples it was given.
TEST (BrintaEqChain, FadedOutSectionRunsToTheEndOfItsBlock)
{
    // With 40, the fade ends partway through the block: 2200 steps are taken before it, and the
    // last 5 fall in its first three samples. With 1, the single sample takes exactly the last
    // step.
    for (int lastBlock : { 40, 1 })
    {
        SCOPED_TRACE (lastBlock);
        BrintaEqChain chain;
        Settings s;
        s.midrange = true;
        prepare (chain, 44100.0f, s);
        std::vector<float> x = noise (4096, 0.5f, 9);
        // A first block of 512 runs the section before the switch, so the update below fades
        // rather than jumps.
        chain.processMono (x.data(), 512);

        chain.setParameter (BrintaEqChain::meqOn, 0.0f);
        chain.updateMidrangeSwitch();
        // 1102 host samples are 2204 of the 2205 fade steps: the mix is still above 0.
        const int before = lastBlock == 1 ? 1102 : 1100;
        chain.processMono (x.data() + 512, before);
        EXPECT_GT (chain.getMidrangeSwitch().mix, 0.0);
        EXPECT_TRUE (chain.isMidrangeActive());

        // Start a 128-sample coefficient ramp to count the samples the section still runs.
        chain.setParameter (BrintaEqChain::meqLowPeak, 0.5f);
        chain.getLowSection().updateCoefficients();
        // The counter starts at 0 and then counts the working-rate samples the low model
        // processes.
        ASSERT_EQ (chain.getLowSection().getRampCounter(), 0);

        chain.processMono (x.data() + 2000, lastBlock);
        EXPECT_EQ (chain.getMidrangeSwitch().mix, 0.0);
        EXPECT_FALSE (chain.getMidrangeSwitch().running);
        EXPECT_FALSE (chain.isMidrangeActive());
        // The whole last block ran through the section at twice the host rate. Example: 40 host
        // samples give 80, although the fade ended within the first three.
        EXPECT_EQ (chain.getLowSection().getRampCounter(), 2 * lastBlock);

        chain.processMono (x.data() + 3000, 10);
        // From the next block on the section is skipped, so its ramp no longer advances.
        EXPECT_EQ (chain.getLowSection().getRampCounter(), 2 * lastBlock);
    }
}

// Small signals pass the saturation section at the waveshaper's small-signal gain (the
// emphasis pair cancels and the oversampling filters are flat in the pass band), and the
// high-pass removes the DC that the curve's even-order part makes of a constant.
TEST (BrintaEqChain, SaturationSmallSignalGainAndDcRemoval)
{
    // 0.81 × (1 + 3 × 0.0562341…) ≈ 0.94665, the gain expected for a small signal.
    const double slope = 0.81 * (1.0 + 3.0 * 0.05623413251903491);
    for (float rate : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        Settings s;
        s.saturation = true;
        BrintaEqChain tone, constant;
        prepare (tone, rate, s);
        prepare (constant, rate, s);

        const size_t length = static_cast<size_t> (rate) / 10;
        // 1000 Hz in cycles per sample, at an amplitude of 1e-3 to stay in the small-signal range.
        const double cycles = 1000.0 / rate;
        std::vector<float> x = sine (3 * length, cycles, 1e-3);
        processMonoInBlocks (tone, x, 256);
        // Measured over the third tenth of a second, after the filters have settled.
        EXPECT_NEAR (toneAmplitude (x, 2 * length, length, cycles) / 1e-3, slope, 2e-4);

        std::vector<float> dc (2 * static_cast<size_t> (rate), 0.8f);
        processMonoInBlocks (constant, dc, 1000);
        // After two seconds of a constant 0.8, the output must be within 1e-6 of zero.
        EXPECT_LT (std::abs (dc.back()), 1e-6);
    }
}

// Each channel of a stereo run carries the same bits as that channel run alone through the
// mono path, in both modes, through fades, coefficient ramps and every block size.
TEST (BrintaEqChain, StereoChannelsMatchMonoBitForBit)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        BrintaEqChain stereo, left, right;
        const Settings s = busySettings();
        for (BrintaEqChain* chain : { &stereo, &left, &right })
            prepare (*chain, rate, s);

        // Different seeds and levels for each channel, so any crossing between them would show.
        std::vector<float> l = noise (20000, 1.0f, 21), r = noise (20000, 0.3f, 22);
        // Some loud stretches to drive the waveshaper into its clamp.
        for (size_t n = 5000; n < 6000; ++n)
            l[n] *= 30.0f;
        std::vector<float> lMono = l, rMono = r;

        // The sizes include 1, odd sizes and sizes just over a power of two, used in turn. Block
        // edges therefore fall at many points of the oversampling, fades and ramps.
        const int blocks[] = { 1, 7, 64, 65, 300, 513, 2048, 3 };
        size_t start = 0;
        for (int step = 0; start < l.size(); ++step)
        {
            const int n = static_cast<int> (std::min (static_cast<size_t> (blocks[step % 8]), l.size() - start));

            // Changes between blocks, the same on all three chains.
            for (BrintaEqChain* chain : { &stereo, &left, &right })
            {
                // Step 5 fades the saturation out, and step 9 starts ramps in two equalisers. Step
                // 12 brings the saturation back while fading the midrange out, and step 20 brings
                // the midrange back.
                if (step == 5)
                {
                    chain->setParameter (BrintaEqChain::saturationOn, 0.0f);
                    chain->updateSaturationSwitch();
                }
                if (step == 9)
                {
                    chain->setParameter (BrintaEqChain::meqMidDip, 0.1f);
                    chain->getMidSection().updateCoefficients();
                    chain->setParameter (BrintaEqChain::eqpHighBoost, 0.2f);
                    chain->getProgramEqualiser().updateCoefficients();
                }
                if (step == 12)
                {
                    chain->setParameter (BrintaEqChain::saturationOn, 1.0f);
                    chain->updateSaturationSwitch();
                    chain->setParameter (BrintaEqChain::meqOn, 0.0f);
                    chain->updateMidrangeSwitch();
                }
                if (step == 20)
                {
                    chain->setParameter (BrintaEqChain::meqOn, 1.0f);
                    chain->updateMidrangeSwitch();
                }
            }

            stereo.processStereo (l.data() + start, r.data() + start, n);
            left.processMono (lMono.data() + start, n);
            right.processMono (rMono.data() + start, n);
            start += static_cast<size_t> (n);
        }

        for (size_t n = 0; n < l.size(); ++n)
        {
            ASSERT_EQ (bitsOf (l[n]), bitsOf (lMono[n])) << n;
            ASSERT_EQ (bitsOf (r[n]), bitsOf (rMono[n])) << n;
        }
        // The switch state must end the same as well, not only the samples.
        EXPECT_EQ (stereo.isMidrangeActive(), left.isMidrangeActive());
        EXPECT_EQ (stereo.getSaturationSwitch().mix, left.getSaturationSwitch().mix);
    }
}

TEST (BrintaEqChain, EmptyBlocksChangeNothing)
{
    BrintaEqChain chain;
    Settings s;
    s.saturation = true;
    prepare (chain, 44100.0f, s);
    chain.setParameter (BrintaEqChain::saturationOn, 0.0f);
    chain.updateSaturationSwitch();
    float sample = 0.5f;
    chain.processMono (&sample, 0);
    // A count of zero or below must return at once, without touching the sample or stepping the
    // fade that updateSaturationSwitch() started.
    chain.processStereo (&sample, &sample, -4);
    EXPECT_EQ (sample, 0.5f);
    // The mix is still 1 and the fade still running: no step was taken.
    EXPECT_EQ (chain.getSaturationSwitch().mix, 1.0);
    EXPECT_TRUE (chain.getSaturationSwitch().running);
}
