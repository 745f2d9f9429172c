#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>
#include <functional>

/** A fixed piece of audio with host automation along it, rendered once through the processor
    driven directly and once through the built VST3, so the two can be compared sample by sample. */
namespace RenderScenario
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 480;
    constexpr int numBlocks = 60;

    struct Layout
    {
        int ins, outs;
        const char* name;
    };

    constexpr Layout layouts[] = { { 2, 2, "stereo" }, { 1, 2, "mono-to-stereo" }, { 1, 1, "mono" } };

    struct Change
    {
        int block, parameter;
        float value;
    };

    // Amounts, selectors, switches, gains, polarity and bypass, at block starts.
    constexpr Change changes[] = {
        { 0, 6, 0.7f },  { 0, 5, 0.25f }, { 3, 8, 0.6f },   { 5, 7, 0.5f },  { 8, 13, 0.8f },
        { 8, 12, 1.0f / 3.0f }, { 12, 16, 0.9f }, { 12, 15, 0.5f }, { 14, 17, 0.2f }, { 18, 2, 1.0f },
        { 20, 1, 0.7f }, { 22, 3, 1.0f }, { 26, 21, 1.0f }, { 30, 4, 0.0f }, { 33, 0, 0.0f },
        { 35, 0, 1.0f }, { 38, 11, 0.0f }, { 40, 20, 0.3f }, { 44, 4, 1.0f }, { 46, 19, 0.5f },
        { 46, 18, 1.0f }, { 50, 10, 0.4f }, { 50, 9, 0.75f }, { 54, 14, 0.6f }, { 56, 2, 0.0f },
    };

    inline void fillInput (juce::AudioBuffer<float>& buffer, int numInputs, int block)
    {
        buffer.clear();
        juce::Random random (1000 + block);

        for (int c = 0; c < numInputs; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const double t = (block * blockSize + i) / sampleRate;
                const double burst = ((block / 6) % 2 == 0) ? 0.2 * (random.nextDouble() - 0.5) : 0.0;
                buffer.setSample (c, i, (float) (0.35 * std::sin (2.0 * juce::MathConstants<double>::pi * 82.4 * t + 0.3 * c)
                                                 + 0.15 * std::sin (2.0 * juce::MathConstants<double>::pi * 2500.0 * t) + burst));
            }
    }

    /** Runs the scenario: `setParameter` before each block's processing, `process` on each block;
        the output channels of every block are appended to `output` (channel-interleaved per block). */
    inline void render (const Layout& layout, const std::function<void (int, float)>& setParameter,
                        const std::function<void (juce::AudioBuffer<float>&)>& process, juce::Array<float>& output)
    {
        juce::AudioBuffer<float> buffer (juce::jmax (layout.ins, layout.outs), blockSize);

        for (int block = 0; block < numBlocks; ++block)
        {
            for (auto& change : changes)
                if (change.block == block)
                    setParameter (change.parameter, change.value);

            fillInput (buffer, layout.ins, block);
            process (buffer);

            for (int c = 0; c < layout.outs; ++c)
                output.addArray (buffer.getReadPointer (c), blockSize);
        }
    }

    inline juce::String fileName (const Layout& layout)   { return juce::String ("reference-") + layout.name + ".f32"; }
}
