// Renders the scenario through the processor driven directly and writes one file per layout,
// for the host-level test to compare with what the built VST3 renders.
#include "RenderScenario.h"
#include "processor/ARO_TQ3AudioProcessor.h"

// Renders the RenderScenario once per layout through a directly driven processor and writes each
// output as raw floats to a file named by fileName, inside the folder given as the only argument.
// It exits with 2 on a wrong argument count, 1 when a layout is refused or a file cannot be
// written, and 0 otherwise.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;

    const juce::File folder (argv[1]);
    folder.createDirectory();

    for (auto& layout : RenderScenario::layouts)
    {
        // A fresh processor for each layout, so no parameter or audio state carries over from the
        // previous render.
        ARO_TQ3AudioProcessor p;
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (layout.ins));
        buses.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (layout.outs));

        if (! p.setBusesLayout (buses))
            return 1;

        p.prepareToPlay (RenderScenario::sampleRate, RenderScenario::blockSize);
        juce::Array<float> output;
        juce::MidiBuffer midi;

        RenderScenario::render (layout,
                                [&] (int index, float value) { p.setParameter (index, value); },
                                [&] (juce::AudioBuffer<float>& buffer) { p.processBlock (buffer, midi); },
                                output);

        // No header: just the floats in memory order, as render appended them.
        if (! folder.getChildFile (RenderScenario::fileName (layout))
                    .replaceWithData (output.getRawDataPointer(), (size_t) output.size() * sizeof (float)))
            return 1;
    }

    return 0;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
