/*
 * Makes a six-second stereo test signal and writes it as input.wav. For each setting it then loads
 * a fresh plug-in, applies the setting's parameter values, processes the signal in 512-sample
 * blocks as a host would, and writes the result. Each file's peak and RMS level is added to the
 * summary. The first failure to create the folder, load the plug-in or write a file ends the run
 * with an "error:" text.
 */
#include "tools/vst3-host/DemoRender.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <vector>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    constexpr int seconds = 6;

    // Two bars of a simple groove: kick-like thumps and snare-like noise bursts over a bass line.
    juce::AudioBuffer<float> makeSignal()
    {
        const int length = (int) sampleRate * seconds;
        juce::AudioBuffer<float> signal (2, length);
        // A fixed seed gives the same noise, and so the same files, on every run.
        juce::Random random (2026);
        const double beat = 0.5;   // 120 bpm
        const double bassNotes[] = { 55.0, 55.0, 65.41, 49.0 };

        for (int i = 0; i < length; ++i)
        {
            const double t = i / sampleRate;
            const double inBeat = std::fmod (t, beat);
            const int beatIndex = (int) (t / beat);
            const double pi2 = 2.0 * juce::MathConstants<double>::pi;

            // Even beats get a decaying sine whose pitch falls from 130 Hz towards 50 Hz; odd
            // beats get the noise burst.
            const double kick = (beatIndex % 2 == 0) ? 0.6 * std::exp (-inBeat * 18.0) * std::sin (pi2 * (50.0 + 80.0 * std::exp (-inBeat * 30.0)) * inBeat) : 0.0;
            const double noise = random.nextDouble() * 2.0 - 1.0;
            const double snare = (beatIndex % 2 == 1) ? 0.35 * std::exp (-inBeat * 25.0) * noise : 0.0;
            const double hat = 0.06 * std::exp (-std::fmod (t, beat / 2.0) * 80.0) * (random.nextDouble() * 2.0 - 1.0);
            // Each bass note lasts two beats, so the four notes repeat every four seconds. Its
            // level falls from 0.25 to 0.125 across each beat.
            const double bass = 0.25 * std::sin (pi2 * bassNotes[(beatIndex / 2) % 4] * t) * (1.0 - 0.5 * inBeat / beat);

            signal.setSample (0, i, (float) (0.4 * (kick + snare + hat + bass)));
            signal.setSample (1, i, (float) (0.4 * (kick + 0.9 * snare + 1.1 * hat + bass)));
        }

        return signal;
    }

    struct Setting
    {
        const char* name;
        std::vector<std::pair<int, float>> values;   // parameter index, value
    };

    // The values are normalized and keyed by parameter index; an empty list leaves every parameter
    // at its default.
    const Setting settings[] = {
        { "defaults", {} },
        { "bass-boost-and-cut", { { 12, 1.0f / 3.0f }, { 13, 0.8f }, { 14, 0.4f } } },
        { "vocal-presence", { { 7, 0.6f }, { 8, 0.4f }, { 9, 0.5f }, { 10, 0.6f }, { 15, 3.0f / 6.0f }, { 16, 0.5f }, { 17, 0.3f } } },
        { "saturated-drive", { { 2, 1.0f }, { 3, 1.0f }, { 1, 0.8f } } },
        { "dark-and-thin", { { 18, 0.0f }, { 19, 0.8f }, { 5, 0.5f }, { 6, 0.0f }, { 12, 1.0f }, { 14, 0.7f } } },
    };

    float rms (const juce::AudioBuffer<float>& b)
    {
        double sum = 0.0;

        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
                sum += (double) b.getSample (c, i) * b.getSample (c, i);

        // One mean is taken over every sample of every channel.
        return (float) std::sqrt (sum / (b.getNumChannels() * (double) b.getNumSamples()));
    }

    juce::String levels (const juce::AudioBuffer<float>& b)
    {
        auto db = [] (float x) { return juce::String (juce::Decibels::gainToDecibels (x, -120.0f), 1) + " dBFS"; };
        return "peak " + db (b.getMagnitude (0, b.getNumSamples())) + ", RMS " + db (rms (b));
    }

    bool writeWav (const juce::AudioBuffer<float>& audio, const juce::File& file)
    {
        // The old file is removed first so the new WAV does not follow its old contents.
        file.deleteFile();
        std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());

        if (stream == nullptr)
            return false;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, 2, 32, {}, 0));

        if (writer == nullptr)
            return false;

        // The writer takes over the stream only once it exists, so the stream is released after
        // the null check.
        stream.release();
        return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
}

juce::String DemoRender::renderAll (const juce::File& bundle, const juce::File& folder)
{
    if (! folder.createDirectory())
        return "error: cannot create " + folder.getFullPathName();

    const auto input = makeSignal();
    juce::String summary;
    auto line = [&summary] (const juce::File& f, const juce::AudioBuffer<float>& b)
    {
        summary << "  " << f.getFullPathName().paddedRight (' ', 40) << "  " << levels (b) << "\n";
    };

    const auto inputFile = folder.getChildFile ("input.wav");

    if (! writeWav (input, inputFile))
        return "error: cannot write " + inputFile.getFullPathName();

    line (inputFile, input);

    for (auto& setting : settings)
    {
        // A fresh instance per setting keeps parameter values and processing state from carrying
        // over.
        auto loaded = PluginHost::load (bundle, sampleRate, blockSize);

        if (! loaded)
            return "error: " + loaded.error;

        auto& plugin = *loaded.instance;
        PluginHost::requestLayout (plugin, 2, 2);
        const auto& params = plugin.getParameters();

        for (auto& [index, value] : setting.values)
            params[index]->setValueNotifyingHost (value);

        plugin.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> output (input);
        juce::MidiBuffer midi;

        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            const int n = juce::jmin (blockSize, output.getNumSamples() - start);
            // The block uses the output's own channel memory, so processing writes in place.
            // 264600 samples make 516 full blocks and a last block of 408.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, n);
            plugin.processBlock (block, midi);
        }

        plugin.releaseResources();
        const auto file = folder.getChildFile (juce::String (setting.name) + ".wav");

        if (! writeWav (output, file))
            return "error: cannot write " + file.getFullPathName();

        line (file, output);
    }

    return summary;
}
