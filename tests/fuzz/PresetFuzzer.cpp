// Any file a user can be given as a preset: compared with the current setting, then loaded;
// afterwards the plug-in plays sanely, and a good preset brings it back.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    ensureJuceIsReady();

    static const juce::String goodPreset = []
    {
        ARO_TQ3AudioProcessor source;
        applyKnownSetting (source);
        return source.createPresetDocument()->toString();
    }();

    ARO_TQ3AudioProcessor p;
    auto document = PatchDocument::parse (juce::String::createStringFromData (data, (int) size));
    (void) p.presetDiffers (document.get());
    (void) p.loadPresetDocument (std::move (document));
    readEverything (p);
    requireSaneAndRecoverable (p, [] (ARO_TQ3AudioProcessor& q) { q.loadPresetDocument (PatchDocument::parse (goodPreset)); });
    return 0;
}
