// Any file a user can be given as a preset: compared with the current setting, then loaded.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ensureJuceIsReady();
    ARO_TQ3AudioProcessor p;
    auto document = PatchDocument::parse (juce::String::createStringFromData (data, (int) size));
    (void) p.presetDiffers (document.get());
    (void) p.loadPresetDocument (std::move (document));
    readEverything (p);
    return 0;
}
