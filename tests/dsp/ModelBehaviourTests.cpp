/*
 * Runs behaviour tests shared by the three midrange sections and the ProgramEqualiser through one
 * typed suite. configure gives each model one of three settings: variants 0 and 1 are active, and
 * variant 2 has every amount at zero. makeModel sets the rate, resets, configures and calls
 * updateCoefficients, but does not settle. The tests cover silence before the first update, bit
 * equality of the stereo and mono paths through ramps, bit equality of the SettledRun helpers with
 * the per-sample path after a ramp, agreement of a long impulse response with the coefficients'
 * frequency response, and decay that never yields subnormal output.
 */
#include "dsp/MidrangeHighPeak.h"
#include "dsp/MidrangeLowPeak.h"
#include "dsp/MidrangeMidDip.h"
#include "dsp/ProgramEqualiser.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace dsptest;

namespace
{
    // Three settings per model: two resonant ones and a flat one (amounts at zero).
    template <class Model>
    void configure (Model& model, int variant)
    {
        // Indexed by variant, so only 0 to 2 are valid; variant 2 pairs position 0.5 with amount
        // 0.
        const float positions[] = { 0.1f, 0.8f, 0.5f };
        const float amounts[] = { 1.0f, 0.45f, 0.0f };
        model.setPosition (positions[variant]);
        model.setAmount (amounts[variant]);
    }

    template <>
    void configure (ProgramEqualiser& model, int variant)
    {
        // Variant 2 zeroes all four boost and attenuation amounts; variants 0 and 1 differ in the
        // low and boost frequency selectors.
        const float on = variant == 2 ? 0.0f : 1.0f;
        model.setLowFreq (variant == 0 ? 0.0f : 0.7f);
        model.setLowBoost (on * 0.9f);
        model.setLowAtten (on * 0.6f);
        model.setHighBoostFreq (variant == 0 ? 0.4f : 1.0f);
        model.setBandwidth (0.2f);
        model.setHighBoost (on * 0.8f);
        model.setHighAttenFreq (0.5f);
        model.setHighAtten (on * 0.3f);
    }

    bool sameBits (double a, double b)
    {
        // Compares the stored bytes, so 0.0 and -0.0 count as different; this is stricter than ==.
        return std::memcmp (&a, &b, sizeof (double)) == 0;
    }

    template <class Model>
    Model makeModel (float rate, int variant)
    {
        Model model;
        model.setSampleRate (rate);
        model.reset();
        configure (model, variant);
        model.updateCoefficients();
        return model;
    }
}

template <class Model>
class ModelBehaviour : public ::testing::Test {};

using Models = ::testing::Types<MidrangeLowPeak, MidrangeMidDip, MidrangeHighPeak, ProgramEqualiser>;
TYPED_TEST_SUITE (ModelBehaviour, Models);

// Until updateCoefficients has been called once, both processing paths must output exactly zero
// for any input.
TYPED_TEST (ModelBehaviour, SilentBeforeTheFirstUpdate)
{
    TypeParam model;
    model.setSampleRate (96000.0f);
    model.reset();
    configure (model, 0);

    for (int i = 0; i < 1000; ++i)
    {
        double first = 0.5, second = -0.25, mono = 1.0;
        model.processStereo (first, second);
        model.processMono (mono);
        ASSERT_EQ (first, 0.0);
        ASSERT_EQ (second, 0.0);
        ASSERT_EQ (mono, 0.0);
    }
}

// Each channel of the stereo path gives the same bits as the mono path fed that channel
// alone, through first updates, ramps, restarts and the flat end-of-ramp rule.
TYPED_TEST (ModelBehaviour, StereoChannelsAreBitIdenticalToMono)
{
    for (const float rate : { 88200.0f, 192000.0f })
    {
        TypeParam stereo, monoFirst, monoSecond;
        for (auto* model : { &stereo, &monoFirst, &monoSecond })
        {
            model->setSampleRate (rate);
            model->reset();
        }

        // A fixed seed, so every run replays the same signal and setting changes.
        std::mt19937 random (23);
        std::uniform_real_distribution<double> signal (-1.0, 1.0);
        const int events[] = { 10, 150, 200, 700, 2000 };   // sample indices of setting changes
        int nextEvent = 0;

        for (int n = 0; n < 3000; ++n)
        {
            if (nextEvent < 5 && n == events[nextEvent])
            {
                for (auto* model : { &stereo, &monoFirst, &monoSecond })
                {
                    // nextEvent % 3 cycles the variants 0, 1, 2, 0, 1 over the five events, so
                    // both resonant and flat settings are reached mid-stream.
                    configure (*model, nextEvent % 3);
                    model->updateCoefficients();
                }
                ++nextEvent;
            }

            // The second channel is mostly quiet, with a unit spike every 97 samples, so the two
            // channels carry clearly different signals.
            double first = signal (random), second = n % 97 == 0 ? 1.0 : 0.1 * signal (random);
            double a = first, b = second;
            stereo.processStereo (first, second);
            monoFirst.processMono (a);
            monoSecond.processMono (b);
            ASSERT_TRUE (sameBits (first, a)) << "sample " << n;
            ASSERT_TRUE (sameBits (second, b)) << "sample " << n;
        }
    }
}

// Once the ramp is done, runs with the coefficients and history held in registers give the bits
// of the per-sample path, for one channel and for two, across runs of any length.
TYPED_TEST (ModelBehaviour, SettledRunsMatchThePerSamplePath)
{
    for (int variant : { 0, 2 })
    {
        // All three start from variant 1 and are then moved to the tested variant, so a ramp is
        // pending when the loop below begins.
        TypeParam reference = makeModel<TypeParam> (96000.0f, 1), stereo = reference, mono = reference;
        for (auto* model : { &reference, &stereo, &mono })
        {
            configure (*model, variant);
            model->updateCoefficients();
        }
        EXPECT_FALSE (stereo.isSettled());

        std::mt19937 random (5);
        std::uniform_real_distribution<double> signal (-1.0, 1.0);
        auto next = [&] (double& first, double& second) {
            first = signal (random);
            second = signal (random);
        };

        // Through the ramp sample by sample, as the chain does.
        for (int n = 0; n < stereo.getRampLength(); ++n)
        {
            double a, b;
            next (a, b);
            double c = a, d = b, m = a;
            reference.processStereo (a, b);
            stereo.processStereo (c, d);
            mono.processMono (m);
        }
        ASSERT_TRUE (stereo.isSettled());
        ASSERT_TRUE (mono.isSettled());

        for (int length : { 1, 7, 64, 300 })
        {
            // The runs are rebuilt from the same models for each length, after finish on the
            // previous pair. Their output must keep matching reference, which goes on sample by
            // sample, so the state has to carry across runs.
            typename TypeParam::template SettledRun<tq3::DoublePair> stereoRun (stereo);
            typename TypeParam::template SettledRun<double> monoRun (mono);
            for (int n = 0; n < length; ++n)
            {
                double a, b;
                next (a, b);
                const tq3::DoublePair y = stereoRun.process (tq3::DoublePair::of (a, b));
                const double m = monoRun.process (a);
                // reference processes a and b in place after the runs, so a and b then hold the
                // expected outputs.
                reference.processStereo (a, b);
                ASSERT_TRUE (sameBits (y.first(), a)) << "length " << length << ", sample " << n;
                ASSERT_TRUE (sameBits (y.second(), b)) << "length " << length << ", sample " << n;
                ASSERT_TRUE (sameBits (m, a)) << "length " << length << ", sample " << n;
            }
            stereoRun.finish();
            monoRun.finish();
        }
    }
}

// The per-sample path realises the settled difference equation: the transform of the
// impulse response equals the response of the coefficients.
TYPED_TEST (ModelBehaviour, ImpulseResponseMatchesTheCoefficients)
{
    for (const float rate : { 88200.0f, 192000.0f })
        for (const int variant : { 0, 1 })
        {
            TypeParam model = makeModel<TypeParam> (rate, variant);
            settle (model);

            // 2^19 samples of the response to a unit impulse at n = 0, taken from the settled
            // filter.
            std::vector<double> impulseResponse (1 << 19);
            for (size_t n = 0; n < impulseResponse.size(); ++n)
            {
                double x = n == 0 ? 1.0 : 0.0;
                model.processMono (x);
                impulseResponse[n] = x;
            }

            for (const double hz : { 40.0, 1000.0, 9000.0 })
            {
                const double w = omega (hz, rate);
                const double* c = model.getCurrentCoefficients();
                // The DTFT of the recorded impulse response is compared with the transfer function
                // of the current coefficients at the model's own order.
                const double error = relativeError (dtft (impulseResponse, w), digitalResponse (c, TypeParam::order, w));
                EXPECT_LT (error, responseTolerance (c, TypeParam::order, w))
                    << rate << " variant " << variant << " at " << hz << " Hz";
            }
        }
}

// An input that stops lets every filter decay to nothing: no output (and so no history
// value) ever becomes subnormal, and the tail ends far below any audible level.
TYPED_TEST (ModelBehaviour, DecayNeverLeavesSubnormals)
{
    for (const float rate : { 44100.0f, 192000.0f })
        for (const int variant : { 0, 1, 2 })
        {
            TypeParam model = makeModel<TypeParam> (rate, variant);
            std::mt19937 random (1);
            std::uniform_real_distribution<double> signal (-1.0, 1.0);

            double tail = 0.0;
            // The first 4000 samples carry noise, with the second channel scaled by 1e-3; the
            // remaining ~1.04 million samples are zero input.
            const int length = 1 << 20;
            for (int n = 0; n < length; ++n)
            {
                double first = n < 4000 ? signal (random) : 0.0;
                double second = n < 4000 ? 1e-3 * signal (random) : 0.0;
                model.processStereo (first, second);
                ASSERT_NE (std::fpclassify (first), FP_SUBNORMAL) << "sample " << n;
                ASSERT_NE (std::fpclassify (second), FP_SUBNORMAL) << "sample " << n;
                // Only the last 999 samples form the tail that must stay below 1e-30.
                if (n > length - 1000)
                    tail = std::max ({ tail, std::abs (first), std::abs (second) });
            }
            EXPECT_LT (tail, 1e-30) << rate << " variant " << variant;
        }
}
