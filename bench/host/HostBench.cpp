// The built VST3 loaded through the framework's VST3 hosting, as a DAW runs it: the cost of a
// block with all sections on, its real-time factor in stereo, and what stereo costs against mono.
#include "tools/vst3-host/PluginHost.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
    constexpr int blockSize = 512;

    // Parameter indices as the host lists them, and the settings of the processor benchmark.
    constexpr std::pair<int, float> allSectionsOn[] = { { 2, 1.0f }, { 6, 0.5f }, { 8, 0.4f }, { 10, 0.6f },
                                                        { 13, 0.5f }, { 16, 0.5f }, { 19, 0.3f } };

    struct HostedRig
    {
        HostedRig (double rate, int channels) : buffer (channels, blockSize)
        {
            loaded = PluginHost::load (juce::File (TQ3_VST3_BUNDLE).getLinkedTarget(), rate, blockSize);

            if (! loaded)
                return;

            PluginHost::requestLayout (*loaded.instance, channels, channels);
            loaded.instance->prepareToPlay (rate, blockSize);

            for (auto [index, value] : allSectionsOn)
                loaded.instance->getParameters()[index]->setValueNotifyingHost (value);

            run();   // the host hands the settings over with the first block
        }

        double run()
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, 0.3f * std::sin (0.01f * (float) (i + c)));

            const auto started = std::chrono::steady_clock::now();
            loaded.instance->processBlock (buffer, midi);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            return took.count();
        }

        PluginHost::Loaded loaded;
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;
    };

    // Mono and stereo instances in turn, so that both see the same load on a shared machine.
    void hostedStereoAgainstMono (benchmark::State& state)
    {
        const double rate = (double) state.range (0);
        HostedRig mono (rate, 1), stereo (rate, 2);

        if (! mono.loaded || ! stereo.loaded)
        {
            state.SkipWithError ("the VST3 did not load");
            return;
        }

        double monoSeconds = 0.0, stereoSeconds = 0.0;

        for (auto _ : state)
        {
            const double m = mono.run();
            const double s = stereo.run();
            monoSeconds += m;
            stereoSeconds += s;
            state.SetIterationTime (s);
        }

        const double frames = (double) state.iterations() * blockSize;
        state.counters["mono_ns_per_frame"] = monoSeconds * 1e9 / frames;
        state.counters["stereo_ns_per_frame"] = stereoSeconds * 1e9 / frames;
        state.counters["stereo_realtime_x"] = frames / rate / stereoSeconds;
        state.counters["stereo_over_mono"] = stereoSeconds / monoSeconds;
    }
}

BENCHMARK (hostedStereoAgainstMono)->ArgNames ({ "rate" })->Arg (44100)->Arg (96000)->UseManualTime()->Unit (benchmark::kMicrosecond);

namespace
{
    // The bundle to measure: TQ3_BENCH_VST3 names another build's (to compare two versions), else
    // the one this build makes.
    juce::File benchBundle()
    {
        const auto other = juce::SystemStats::getEnvironmentVariable ("TQ3_BENCH_VST3", {});
        return (other.isNotEmpty() ? juce::File (other) : juce::File (TQ3_VST3_BUNDLE)).getLinkedTarget();
    }

    // What a host's scan and a session's insert do, over and over: create an instance of the
    // module, which stays loaded, and delete it again. The first use puts presets and the manual
    // into the documents folder of HOME (use a scratch one); from the second iteration on they are
    // there, as on every later start.
    void instantiation (benchmark::State& state)
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, benchBundle().getFullPathName());

        if (types.isEmpty())
        {
            state.SkipWithError ("the VST3 did not load");
            return;
        }

        juce::String error;

        for (auto _ : state)
        {
            auto instance = format.createInstanceFromDescription (*types.getFirst(), 44100.0, blockSize, error);
            benchmark::DoNotOptimize (instance.get());
            instance.reset();
        }
    }
}

BENCHMARK (instantiation)->Unit (benchmark::kMillisecond)->MinTime (3.0);

int main (int argc, char** argv)
{
    // The framework lives for the whole run, and goes before the program does.
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
