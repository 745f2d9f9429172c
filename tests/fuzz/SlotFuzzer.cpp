// Any byte string a host can hand to the current-program state reader.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ensureJuceIsReady();
    ARO_TQ3AudioProcessor p;
    p.setCurrentProgram ((int) (size % 12));
    p.setCurrentProgramStateInformation (data, (int) size);
    readEverything (p);
    return 0;
}
