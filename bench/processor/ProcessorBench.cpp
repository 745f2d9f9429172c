// Cost of the whole audio path (processBlock) per frame and its real-time factor, in stereo, and
// what stereo costs against mono.
#include "processor/ARO_TQ3AudioProcessor.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    enum Setting { defaults, allSectionsOn, allOnWithAutomation };

    constexpr int blockSize = 512;

    /** A prepared processor with one bus of `channels` in and out, and a block to feed it. */
    struct Rig
    {
        std::unique_ptr<ARO_TQ3AudioProcessor> processor = std::make_unique<ARO_TQ3AudioProcessor>();
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;
        Setting setting;
        int block = 0;

        Rig (double rate, Setting s, int channels) : buffer (channels, blockSize), setting (s)
        {
            juce::AudioProcessor::BusesLayout layout;
            const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            processor->setBusesLayout (layout);

            if (setting != defaults)
            {
                processor->setParameter (ParameterTable::saturationOn, 1.0f);
                processor->setParameter (ParameterTable::meqLowPeak, 0.5f);
                processor->setParameter (ParameterTable::meqMidDip, 0.4f);
                processor->setParameter (ParameterTable::meqHighPeak, 0.6f);
                processor->setParameter (ParameterTable::eqpLowBoost, 0.5f);
                processor->setParameter (ParameterTable::eqpHighBoost, 0.5f);
                processor->setParameter (ParameterTable::eqpHighAtten, 0.3f);
            }

            processor->prepareToPlay (rate, blockSize);
        }

        /** One block, with the input written afresh; returns the seconds processBlock took. */
        double run()
        {
            if (setting == allOnWithAutomation)
                processor->setParameter (ParameterTable::meqMidDip, 0.4f + 0.2f * std::sin (0.1f * (float) block));

            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, 0.3f * std::sin (0.01f * (float) (i + c)));

            const auto started = std::chrono::steady_clock::now();
            processor->processBlock (buffer, midi);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            ++block;
            return took.count();
        }
    };

    void processBlockCost (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        Rig stereo (rate, (Setting) state.range (1), 2);

        // Only the time inside processBlock counts, not writing the input.
        for (auto _ : state)
            state.SetIterationTime (stereo.run());

        state.SetItemsProcessed (state.iterations() * blockSize);
        // Seconds of audio per second of processing.
        state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations() * blockSize / rate,
                                                           benchmark::Counter::kIsRate);
    }

    // Mono and stereo blocks in turn, so that both see the same load on a shared machine. Only
    // the time inside processBlock counts.
    void stereoAgainstMono (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const auto setting = (Setting) state.range (1);
        Rig mono (rate, setting, 1), stereo (rate, setting, 2);

        double monoSeconds = 0.0, stereoSeconds = 0.0, fastestMono = 1e30, fastestStereo = 1e30;
        for (auto _ : state)
        {
            const double m = mono.run();
            const double s = stereo.run();
            monoSeconds += m;
            stereoSeconds += s;
            fastestMono = std::min (fastestMono, m);
            fastestStereo = std::min (fastestStereo, s);
        }

        const double frames = (double) state.iterations() * blockSize;
        state.counters["mono_ns_per_frame"] = monoSeconds * 1e9 / frames;
        state.counters["stereo_ns_per_frame"] = stereoSeconds * 1e9 / frames;
        state.counters["stereo_realtime_x"] = frames / rate / stereoSeconds;
        state.counters["stereo_over_mono"] = stereoSeconds / monoSeconds;
        state.counters["fastest_stereo_over_mono"] = fastestStereo / fastestMono;
    }
}

BENCHMARK (processBlockCost)
    ->ArgNames ({ "rate", "setting" })
    ->ArgsProduct ({ { 44100, 96000 }, { defaults, allSectionsOn, allOnWithAutomation } })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (stereoAgainstMono)
    ->ArgNames ({ "rate", "setting" })
    ->ArgsProduct ({ { 44100, 96000 }, { defaults, allSectionsOn } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
