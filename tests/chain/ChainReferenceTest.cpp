// The chain against a plain sample-by-sample rendering of its signal path: the same modules,
// driven one call at a time in the order the signal passes them, without the chain's chunks,
// stage loops or lanes. Both must give the same bits.

#include "ChainTestSupport.h"

#include "chain/BrintaEqChain.h"
#include "chain/saturate.h"

#include <gtest/gtest.h>

using namespace chaintest;

namespace
{
/** A section's crossfade, stepped one working-rate sample at a time. */
struct Fade
{
    // Checks BrintaEqChain bit for bit against ReferenceChain, which drives the same filter
    // modules one sample at a time in signal order. That order is optional 2x upsampling, the
    // three midrange sections, the program equaliser, then the saturation stage, each behind its
    // own crossfade. Fade reproduces a section's crossfade step by step. The test mirrors every
    // switch and coefficient change on both sides before the block where it happens. Blocks of
    // uneven size run through both, and the final checks require every section to have faded out
    // and gone inactive.
    int length = 0;
    // mix is the processed signal's share, moving by step towards target: 1 for on, 0 for off.
    double mix = 0.0, target = 0.0, step = 0.0;
    int counter = 0;
    // running means mix must still be applied; active means the section is processed at all, and
    // it clears only once an off fade reaches zero.
    bool running = false, active = false;

    // Begins a linear fade from the current mix over length samples. Turning on sets active at
    // once, but only advance clears it, so a section that is fading out keeps processing.
    void start (bool on)
    {
        target = on ? 1.0 : 0.0;
        active = active || on;
        counter = 0;
        running = true;
        // Needs length above zero; a fade started towards on from a mix of 1 gets a step of 0.
        step = (target - mix) / static_cast<double> (length);
    }

    // Returns the mix for one working-rate sample. running and active change only when lastOfBlock
    // is set, so a fade that has finished still counts as running until the end of its block.
    double advance (bool lastOfBlock)
    {
        if (counter < length)
        {
            ++counter;
            mix += step;
            // Landing exactly on target removes the rounding left by adding step length times.
            if (counter == length)
                mix = target;
        }
        // A mix within rounding of either end snaps to exactly 1 or 0, which also ends the count
        // early.
        if (mix > 0.999999999999999)
        {
            mix = 1.0;
            counter = length;
            if (lastOfBlock)
                running = false;
        }
        if (mix <= 1e-15)
        {
            mix = 0.0;
            counter = length;
            if (lastOfBlock)
            {
                running = false;
                active = false;
            }
        }
        return mix;
    }

    // Once the fade stops running, the stage passes on the processed signal alone, with no blend.
    double mixed (double dry, double wet, bool lastOfBlock)
    {
        if (! running)
            return wet;
        const double m = advance (lastOfBlock);
        return (1.0 - m) * dry + m * wet;
    }
};

struct ReferenceChain
{
    MidrangeLowPeak low;
    MidrangeMidDip mid;
    MidrangeHighPeak high;
    ProgramEqualiser program;
    BrintaHighPass highPass;
    EmphasisFilter lowShelf, highShelf;
    OversamplingFilter4x up4, down4;
    OversamplingFilter2x up2, down2;
    HalfbandUpsampler upsampler;
    bool oversampled = false;
    Fade midrangeFade, programFade, saturationFade;

    ReferenceChain (float hostRate, const float* midrangeValues, const float* programValues)
    {
        // Host rates below 68100 run the equalisers at twice the host rate: 44100 gives an
        // equaliser rate of 88200 and a saturation rate of 176400, while 96000 stays at 96000 and
        // saturates at 192000.
        oversampled = hostRate < 68100.0f;
        const float eqRate = oversampled ? 2.0f * hostRate : hostRate;
        const float saturationRate = 2.0f * eqRate;

        for (SZBase* model : std::initializer_list<SZBase*> { &low, &mid, &high, &program })
        {
            model->setSampleRate (eqRate);
            model->initialise();
            model->clearState();
        }
        // The values arrive in the order the test writes them from meqLowFreq and eqpLowFreq, and
        // coefficients are computed only after all of them are set.
        low.setPosition (midrangeValues[0]);
        low.setAmount (midrangeValues[1]);
        mid.setPosition (midrangeValues[2]);
        mid.setAmount (midrangeValues[3]);
        high.setPosition (midrangeValues[4]);
        high.setAmount (midrangeValues[5]);
        program.setLowFreq (programValues[0]);
        program.setLowBoost (programValues[1]);
        program.setLowAtten (programValues[2]);
        program.setHighBoostFreq (programValues[3]);
        program.setHighBoost (programValues[4]);
        program.setBandwidth (programValues[5]);
        program.setHighAttenFreq (programValues[6]);
        program.setHighAtten (programValues[7]);
        for (SZBase* model : std::initializer_list<SZBase*> { &low, &mid, &high, &program })
            model->updateCoefficients();

        // The high-pass and both shelves sit inside the oversampled saturation stage, so they take
        // the saturation rate.
        highPass.setSampleRate (saturationRate);
        highPass.setCutoff (10.0f);
        const std::pair<EmphasisFilter*, std::uint8_t> shelves[] = { { &lowShelf, EmphasisFilter::lowShelf },
                                                                    { &highShelf, EmphasisFilter::highShelf } };
        for (auto [shelf, type] : shelves)
        {
            shelf->setSampleRate (saturationRate);
            shelf->setShelfType (type);
            shelf->setFrequency (type == EmphasisFilter::lowShelf ? 100.0f : 10000.0f);
            shelf->setQ (0.4f);
            shelf->setGainDb (type == EmphasisFilter::lowShelf ? 3.0f : 6.0f);
            shelf->updateCoefficients();
        }

        // Each fade lasts 25 ms at the rate it is stepped at: at 44100 the equaliser fades take
        // floor(88200 * 0.025) = 2205 samples, and the saturation fade takes floor(1102.5) = 1102.
        midrangeFade.length = programFade.length = static_cast<int> (std::floor (eqRate * 0.025f));
        saturationFade.length = static_cast<int> (std::floor (hostRate * 0.025f));
        for (Fade* fade : { &midrangeFade, &programFade, &saturationFade })
        {
            // The first update after a reset jumps to "on".
            fade->mix = 1.0;
            // With mix already 1 the step is 0, so advance snaps to 1 on the first sample and
            // stops running at the end of the first block.
            fade->start (true);
        }
    }

    void process (float* samples, int numSamples)
    {
        for (int n = 0; n < numSamples; ++n)
        {
            // Fades may stop running only on a block's last sample.
            const bool last = n == numSamples - 1;
            double x = samples[n];
            if (oversampled)
            {
                // The host sample, doubled, and a zero go through the upsampler to give two
                // working-rate samples, e0 and e1.
                double e0 = upsampler.process (2.0 * x);
                double e1 = upsampler.process (0.0);
                if (midrangeFade.active)
                {
                    // Each section filters both samples in order, so its state follows a
                    // working-rate stream, and the fade advances once per working sample.
                    double w0 = 12.475 * e0, w1 = 12.475 * e1;
                    for (ModuleBase* model : std::initializer_list<ModuleBase*> { &low, &mid, &high })
                    {
                        model->processMono (w0);
                        model->processMono (w1);
                    }
                    e0 = midrangeFade.mixed (e0, w0, false);
                    e1 = midrangeFade.mixed (e1, w1, last);
                }
                if (programFade.active)
                {
                    // p1 is still filtered so the equaliser's state stays at the working rate, but
                    // only e0 goes on. Only the first advance's mix is used; the second just keeps
                    // the count at the working rate.
                    double p0 = 13.1 * e0, p1 = 13.1 * e1;
                    program.processMono (p0);
                    program.processMono (p1);
                    if (programFade.running)
                    {
                        const double m = programFade.advance (false);
                        programFade.advance (last);
                        e0 = (1.0 - m) * e0 + m * p0;
                    }
                    else
                    {
                        e0 = p0;
                    }
                }
                // Saturation takes only e0, the first working sample of each pair, at the host
                // rate, so its fade advances once per host sample.
                if (saturationFade.active)
                    e0 = saturationFade.mixed (e0, saturation<4> (e0, up4, down4), last);
                x = e0;
            }
            else
            {
                // At the host rate each stage gets one sample and one fade step per host sample.
                if (midrangeFade.active)
                {
                    double w = 12.475 * x;
                    low.processMono (w);
                    mid.processMono (w);
                    high.processMono (w);
                    x = midrangeFade.mixed (x, w, last);
                }
                if (programFade.active)
                {
                    double p = 13.1 * x;
                    program.processMono (p);
                    x = programFade.mixed (x, p, last);
                }
                if (saturationFade.active)
                    x = saturationFade.mixed (x, saturation<2> (x, up2, down2), last);
            }
            samples[n] = static_cast<float> (x);
        }
    }

    /** Each module over all the oversampled samples, then the next module. */
    template <int Factor, typename Filter>
    double saturation (double x, Filter& up, Filter& down)
    {
        // Zero-stuffing: the input scaled by Factor fills the first slot and zeros fill the rest;
        // after the down filter, the first slot is the result.
        double q[static_cast<std::size_t> (Factor)] = {};
        q[0] = Factor * x;
        auto each = [&q] (auto&& module) {
            for (double& v : q)
                module (v);
        };
        // Both shelves are applied before the saturator and undone by their inverses after it,
        // then the high-pass and the down filter run.
        each ([&] (double& v) { up.processMono (v); });
        each ([&] (double& v) { lowShelf.processMono (v); });
        each ([&] (double& v) { highShelf.processMono (v); });
        each ([&] (double& v) { v = tq3::saturate (v); });
        each ([&] (double& v) { lowShelf.processInverseMono (v); });
        each ([&] (double& v) { highShelf.processInverseMono (v); });
        each ([&] (double& v) { highPass.processMono (v); });
        each ([&] (double& v) { down.processMono (v); });
        return q[0];
    }
};
} // namespace

TEST (BrintaEqChain, MatchesTheSampleBySampleSignalPath)
{
    // Six midrange and eight program values, written to consecutive indices from meqLowFreq and
    // eqpLowFreq and handed to the reference in the same order.
    const float midrange[] = { 0.25f, 0.8f, 0.6f, 0.5f, 1.0f, 0.3f };
    const float program[] = { 2.0f / 3.0f, 0.7f, 0.2f, 1.0f / 6.0f, 0.6f, 0.5f, 0.5f, 0.3f };

    for (float rate : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        BrintaEqChain chain;
        chain.setSampleRate (rate);
        chain.reset();
        for (int i = 0; i < 6; ++i)
            chain.setParameter (BrintaEqChain::meqLowFreq + i, midrange[i]);
        for (int i = 0; i < 8; ++i)
            chain.setParameter (BrintaEqChain::eqpLowFreq + i, program[i]);
        for (int index : { BrintaEqChain::meqOn, BrintaEqChain::eqpOn, BrintaEqChain::saturationOn })
            chain.setParameter (index, 1.0f);
        // One coefficient update on the chain stands for the prepare; the reference computed its
        // coefficients in its constructor.
        chain.updateCoefficients();

        ReferenceChain reference (rate, midrange, program);

        std::vector<float> x = noise (30000, 0.9f, 17);
        // Samples 8000 to 8999 are scaled by 25; this stretch comes after all three stages have
        // been switched off.
        for (size_t n = 8000; n < 9000; ++n)
            x[n] *= 25.0f;
        std::vector<float> expected = x;

        // These sizes cycle, including a single sample, so fades end and states carry across many
        // different block boundaries.
        const int blocks[] = { 512, 100, 1, 700, 64, 333 };
        size_t start = 0;
        for (int step = 0; start < x.size(); ++step)
        {
            const int n = static_cast<int> (std::min (static_cast<size_t> (blocks[step % 6]), x.size() - start));
            // Step 10 starts at sample 3023 (1710 for the first six blocks, then 512 + 100 + 1 +
            // 700). Saturation starts fading out there, and the mid section takes a new amount on
            // both sides.
            if (step == 10)
            {
                chain.setParameter (BrintaEqChain::saturationOn, 0.0f);
                chain.updateSaturationSwitch();
                reference.saturationFade.start (false);
                chain.setParameter (BrintaEqChain::meqMidDip, 0.9f);
                chain.getMidSection().updateCoefficients();
                reference.mid.setAmount (0.9f);
                reference.mid.updateCoefficients();
            }
            // Step 20 starts at sample 5742, where both equaliser stages fade out; at 44100 their
            // 2205 working-rate samples end within about 1103 host samples.
            if (step == 20)
            {
                chain.setParameter (BrintaEqChain::meqOn, 0.0f);
                chain.updateMidrangeSwitch();
                reference.midrangeFade.start (false);
                chain.setParameter (BrintaEqChain::eqpOn, 0.0f);
                chain.updateProgramSwitch();
                reference.programFade.start (false);
            }
            chain.processMono (x.data() + start, n);
            reference.process (expected.data() + start, n);
            start += static_cast<size_t> (n);
        }

        // ASSERT stops at the first sample that differs and reports its index.
        for (size_t n = 0; n < x.size(); ++n)
            ASSERT_EQ (bitsOf (x[n]), bitsOf (expected[n])) << n;
        // All three fades end long before sample 30000, so each section must have left the
        // processed path.
        EXPECT_FALSE (chain.isSaturationActive());
        EXPECT_FALSE (chain.isMidrangeActive());
        EXPECT_FALSE (chain.isProgramActive());
    }
}
