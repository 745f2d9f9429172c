// Any byte string a project file can hand to the host state reader.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ensureJuceIsReady();
    ARO_TQ3AudioProcessor p;
    p.setStateInformation (data, (int) size);
    readEverything (p);
    return 0;
}
