// Cost of the filter models per sample (stereo pair or mono sample) and per coefficient update.
// "perSample" is the time per sample period; a stereo period processes both channels.

#include "dsp/MidrangeHighPeak.h"
#include "dsp/MidrangeLowPeak.h"
#include "dsp/MidrangeMidDip.h"
#include "dsp/ProgramEqualiser.h"
#include "dsp/SZBase2x.h"
#include "dsp/SZBase5x.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
    // Samples per iteration; perSample divides the iteration time by it.
    constexpr int blockSize = 4096;
    constexpr float workingRate = 96000.0f;

    // Two settings per model; alternating them keeps a coefficient ramp running.
    template <class Model>
    void configure (Model& model, int variant)
    {
        // Variants 0 and 1 differ in both position and amount, so each switch between them changes
        // both settings.
        model.setPosition (variant == 0 ? 0.3f : 0.7f);
        model.setAmount (variant == 0 ? 0.8f : 0.4f);
    }

    // The program model has no position or amount; the variant moves six of its eight settings
    // together, keeping the bandwidth at 0.4 and setHighAttenFreq at 0.5.
    template <>
    void configure (ProgramEqualiser& model, int variant)
    {
        const float v = variant == 0 ? 0.3f : 0.8f;
        model.setLowFreq (v);
        model.setLowBoost (v);
        model.setLowAtten (1.0f - v);
        model.setHighBoostFreq (v);
        model.setBandwidth (0.4f);
        model.setHighBoost (v);
        model.setHighAttenFreq (0.5f);
        model.setHighAtten (1.0f - v);
    }

    // Rate, then reset, then settings, then updateCoefficients: the model comes back set to
    // variant 0 with its coefficients computed.
    template <class Model>
    Model makeModel()
    {
        Model model;
        model.setSampleRate (workingRate);
        model.reset();
        configure (model, 0);
        model.updateCoefficients();
        return model;
    }

    // Seeded, so each call with one seed gives the same block; seeds 1 and 2 give the two channels
    // different noise.
    std::vector<double> noise (unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<double> value (-1.0, 1.0);
        std::vector<double> samples (blockSize);
        for (double& s : samples)
            s = value (random);
        return samples;
    }

    // kIsIterationInvariantRate multiplies 4096 by the iteration count and divides by the elapsed
    // time, and kInvert turns that into seconds per sample: 1000 iterations in 0.0041 s give about
    // 1 ns per sample.
    void reportPerSample (benchmark::State& state)
    {
        // seconds per sample period, printed with an SI prefix (n = nanoseconds)
        state.counters["perSample"] = benchmark::Counter (static_cast<double> (blockSize),
                                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    template <class Model>
    void processStereo (benchmark::State& state)
    {
        Model model = makeModel<Model>();
        const auto left = noise (1), right = noise (2);
        std::vector<double> first (blockSize), second (blockSize);

        for (auto _ : state)
        {
            // The models work in place, so the noise is copied back before each pass; the copy
            // lies inside the timed loop.
            first = left;
            second = right;
            for (int n = 0; n < blockSize; ++n)
                model.processStereo (first[static_cast<size_t> (n)], second[static_cast<size_t> (n)]);
            benchmark::DoNotOptimize (first.data());
            benchmark::DoNotOptimize (second.data());
        }
        reportPerSample (state);
    }

    template <class Model>
    void processMono (benchmark::State& state)
    {
        Model model = makeModel<Model>();
        const auto input = noise (1);
        std::vector<double> samples (blockSize);

        for (auto _ : state)
        {
            samples = input;
            for (double& sample : samples)
                model.processMono (sample);
            benchmark::DoNotOptimize (samples.data());
        }
        reportPerSample (state);
    }

    // The settled path the effect chain takes between coefficient changes: a run with the
    // coefficients and history in registers, one channel (T = double) or two (T = DoublePair).
    template <class Model, typename T>
    void processSettledRun (benchmark::State& state)
    {
        Model model = makeModel<Model>();
        double first = 0.0, second = 0.0;
        // Runs silence until the model reports settled, as the chain checks isSettled before it
        // chooses a settled run.
        while (! model.isSettled())
            model.processStereo (first, second);

        const auto left = noise (1), right = noise (2);
        // Interleaved pairs: with T = DoublePair each load takes left and right together; with T =
        // double, one lane, only the left sample of each pair is read and written.
        std::vector<double> samples (2 * left.size());
        for (auto _ : state)
        {
            for (size_t n = 0; n < left.size(); ++n)
            {
                samples[2 * n] = left[n];
                samples[2 * n + 1] = right[n];
            }
            // A fresh run per iteration, closed with finish() before the next, as the chain does
            // around each chunk.
            typename Model::template SettledRun<T> run (model);
            for (size_t n = 0; n < left.size(); ++n)
                tq3::Lanes<T>::store (&samples[2 * n], run.process (tq3::Lanes<T>::load (&samples[2 * n])));
            run.finish();
            benchmark::DoNotOptimize (samples.data());
        }
        reportPerSample (state);
    }

    // The bare s-to-z filters ramp over 4096 samples at 96 kHz, one block: a fresh target at
    // the start of each block keeps the coefficient ramp running on every sample.
    template <class Filter>
    void processStereoRamping (benchmark::State& state)
    {
        Filter filter;
        filter.setSampleRate (workingRate);
        filter.reset();
        // Two analogue denominators of six coefficients each, sharing one numerator; the benchmark
        // alternates between them.
        const double denominators[2][6] = { { 1.0, 3e-4, 2e-8, 1e-13, 1e-18, 1e-23 }, { 1.0, 2e-4, 3e-8, 2e-13, 1e-18, 2e-23 } };
        const double numerator[6] = { 0.5, 1e-4, 1e-8, 1e-13, 1e-18, 1e-23 };
        const auto left = noise (1), right = noise (2);
        std::vector<double> first (blockSize), second (blockSize);
        int variant = 0;

        for (auto _ : state)
        {
            // variant ^= 1 gives 1, 0, 1, … so each iteration sets a target unlike the previous
            // one.
            filter.setAnalogCoefficients (denominators[variant ^= 1], numerator);
            first = left;
            second = right;
            for (int n = 0; n < blockSize; ++n)
                filter.processStereo (first[static_cast<size_t> (n)], second[static_cast<size_t> (n)]);
            benchmark::DoNotOptimize (first.data());
            benchmark::DoNotOptimize (second.data());
        }
        reportPerSample (state);
    }

    // Times only configure and updateCoefficients; alternating variants gives each update changed
    // settings, and the target coefficients are kept from the optimiser. No per-sample counter,
    // since one iteration is one update.
    template <class Model>
    void updateCoefficients (benchmark::State& state)
    {
        Model model = makeModel<Model>();
        int variant = 0;
        for (auto _ : state)
        {
            configure (model, variant ^= 1);
            model.updateCoefficients();
            benchmark::DoNotOptimize (model.getTargetCoefficients());
        }
    }
}

// Each equaliser model gets a stereo and a mono per-sample benchmark.
BENCHMARK_TEMPLATE (processStereo, MidrangeLowPeak);
BENCHMARK_TEMPLATE (processMono, MidrangeLowPeak);
BENCHMARK_TEMPLATE (processStereo, MidrangeMidDip);
BENCHMARK_TEMPLATE (processMono, MidrangeMidDip);
BENCHMARK_TEMPLATE (processStereo, MidrangeHighPeak);
BENCHMARK_TEMPLATE (processMono, MidrangeHighPeak);
BENCHMARK_TEMPLATE (processStereo, ProgramEqualiser);
BENCHMARK_TEMPLATE (processMono, ProgramEqualiser);
// Settled runs are measured for MidrangeMidDip and ProgramEqualiser only, each with two lanes and
// with one.
BENCHMARK_TEMPLATE (processSettledRun, MidrangeMidDip, tq3::DoublePair);
BENCHMARK_TEMPLATE (processSettledRun, MidrangeMidDip, double);
BENCHMARK_TEMPLATE (processSettledRun, ProgramEqualiser, tq3::DoublePair);
BENCHMARK_TEMPLATE (processSettledRun, ProgramEqualiser, double);
BENCHMARK_TEMPLATE (processStereoRamping, SZBase2x);
BENCHMARK_TEMPLATE (processStereoRamping, SZBase5x);
// Coefficient update cost for all four equaliser models.
BENCHMARK_TEMPLATE (updateCoefficients, MidrangeLowPeak);
BENCHMARK_TEMPLATE (updateCoefficients, MidrangeMidDip);
BENCHMARK_TEMPLATE (updateCoefficients, MidrangeHighPeak);
BENCHMARK_TEMPLATE (updateCoefficients, ProgramEqualiser);
