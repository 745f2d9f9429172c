// Cost of the whole audio path (processBlock) per stereo frame, and its real-time factor.
#include "processor/ARO_TQ3AudioProcessor.h"
#include <benchmark/benchmark.h>
#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    enum Setting { defaults, allSectionsOn, allOnWithAutomation };

    void processBlockCost (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        const auto setting = (Setting) state.range (1);
        constexpr int blockSize = 512;

        ARO_TQ3AudioProcessor p;

        if (setting != defaults)
        {
            p.setParameter (ParameterTable::saturationOn, 1.0f);
            p.setParameter (ParameterTable::meqLowPeak, 0.5f);
            p.setParameter (ParameterTable::meqMidDip, 0.4f);
            p.setParameter (ParameterTable::meqHighPeak, 0.6f);
            p.setParameter (ParameterTable::eqpLowBoost, 0.5f);
            p.setParameter (ParameterTable::eqpHighBoost, 0.5f);
            p.setParameter (ParameterTable::eqpHighAtten, 0.3f);
        }

        p.prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        int block = 0;

        for (auto _ : state)
        {
            if (setting == allOnWithAutomation)
                p.setParameter (ParameterTable::meqMidDip, 0.4f + 0.2f * std::sin (0.1f * (float) block));

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, 0.3f * std::sin (0.01f * (float) (i + c)));

            p.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            ++block;
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
        // Seconds of audio per second of processing.
        state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations() * blockSize / rate,
                                                           benchmark::Counter::kIsRate);
    }
}

BENCHMARK (processBlockCost)
    ->ArgNames ({ "rate", "setting" })
    ->ArgsProduct ({ { 44100, 96000 }, { defaults, allSectionsOn, allOnWithAutomation } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
