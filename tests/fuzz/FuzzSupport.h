#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"
#include <cstddef>
#include <cstdint>

// libFuzzer calls this once per input; each fuzzer program defines it.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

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
