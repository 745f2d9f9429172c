#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"
#include <cstddef>
#include <cstdint>

// libFuzzer calls this once per input; each fuzzer program defines it.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

#include <cmath>
#include <cstdlib>
#include <vector>

// One JUCE environment for the whole fuzzing run; the processor is made fresh for every input so
// that no input depends on the ones before it.
inline void ensureJuceIsReady()
{
    static juce::ScopedJuceInitialiser_GUI juceInitialiser;
}

// Reads every value back, as a host and the editor would after a load, so that stored values are
// touched and any out-of-range slot or channel shows up.
inline void readEverything (ARO_TQ3AudioProcessor& p)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int program = 0; program < p.getNumPrograms(); ++program)
        (void) p.getProgramName (program);

    for (int i = 0; i < p.getNumParameters(); ++i)
    {
        (void) p.getParameter (i);
        (void) p.getParameterText (i);
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    (void) ARO_TQ3AudioProcessor::resolvePresetFile (p.getActivePresetPath());
    juce::MemoryBlock state;
    p.getStateInformation (state);
}

// A setting that a person might have saved: every section on, values away from the defaults.
inline void applyKnownSetting (ARO_TQ3AudioProcessor& p)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        if (i != ParameterTable::bypass)
            p.setParameter (i, ParameterTable::stepCount (i) > 0 ? ParameterTable::stepValue (i, 1) : 0.625f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

// Stops the run when a sample is not a finite number or beyond what the controls can make of a
// full-scale input: +20 dB in, +20 dB out and the equalisers' largest boosts, with room to spare.
inline void requireSaneOutput (const juce::AudioBuffer<float>& buffer)
{
    constexpr float bound = 10.0f * 10.0f * 100.0f;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! (std::abs (buffer.getSample (c, i)) <= bound))
                std::abort();
}

// Blocks of a fixed full-scale signal at 44.1 kHz in stereo, checked as they come out.
inline std::vector<float> renderBlocks (ARO_TQ3AudioProcessor& p, int blocks)
{
    constexpr int blockSize = 256;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> output;

    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, (float) std::sin (0.05 * (b * blockSize + i) + c) * ((i % 7) == 0 ? 1.0f : 0.5f));

        p.processBlock (buffer, midi);
        requireSaneOutput (buffer);

        for (int c = 0; c < 2; ++c)
            output.insert (output.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize);
    }

    return output;
}

// After whatever the input did, the processor plays sanely, and a good document of the same kind
// brings it back: prepared again, it renders exactly what a fresh instance with that document
// renders. The fresh instance's rendering is the same for every input, so it is made once.
template <typename LoadGoodDocument>
inline void requireSaneAndRecoverable (ARO_TQ3AudioProcessor& p, LoadGoodDocument&& loadGoodDocument)
{
    static const std::vector<float> expected = [&]
    {
        ARO_TQ3AudioProcessor fresh;
        loadGoodDocument (fresh);
        fresh.prepareToPlay (44100.0, 256);
        return renderBlocks (fresh, 4);
    }();

    p.prepareToPlay (44100.0, 256);
    (void) renderBlocks (p, 4);

    loadGoodDocument (p);
    p.prepareToPlay (44100.0, 256);

    if (renderBlocks (p, 4) != expected)
        std::abort();
}
