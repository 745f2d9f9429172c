// Any byte string a host can hand to the current-program state reader; afterwards the plug-in
// plays sanely, and a good slot state brings it back.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ensureJuceIsReady();

    static const juce::MemoryBlock goodSlot = []
    {
        ARO_TQ3AudioProcessor source;
        applyKnownSetting (source);
        juce::MemoryBlock block;
        source.getCurrentProgramStateInformation (block);
        return block;
    }();

    ARO_TQ3AudioProcessor p;
    p.setCurrentProgram ((int) (size % 12));
    p.setCurrentProgramStateInformation (data, (int) size);
    readEverything (p);
    requireSaneAndRecoverable (p, [] (ARO_TQ3AudioProcessor& q)
    {
        q.setCurrentProgram (0);
        q.setCurrentProgramStateInformation (goodSlot.getData(), (int) goodSlot.getSize());
    });
    return 0;
}
