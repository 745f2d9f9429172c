// Any byte string a project file can hand to the host state reader; afterwards the plug-in plays
// sanely, and a good state brings it back.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ensureJuceIsReady();

    static const juce::MemoryBlock goodState = []
    {
        ARO_TQ3AudioProcessor source;
        applyKnownSetting (source);
        juce::MemoryBlock block;
        source.getStateInformation (block);
        return block;
    }();

    ARO_TQ3AudioProcessor p;
    p.setStateInformation (data, (int) size);
    readEverything (p);
    requireSaneAndRecoverable (p, [] (ARO_TQ3AudioProcessor& q) { q.setStateInformation (goodState.getData(), (int) goodState.getSize()); });
    return 0;
}
