// Writes the seed corpus for the fuzzers: real documents as the processor writes them.
#include "FuzzSupport.h"

namespace
{
    // Creates the folder first, so that each kind of seed can go into a subfolder that does not
    // exist yet.
    void write (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
    {
        folder.createDirectory();
        folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
    }

    juce::MemoryBlock textBytes (const juce::XmlElement& document)
    {
        const auto text = document.toString();
        // Sized by the UTF-8 byte count rather than the character count, so text outside ASCII is
        // written in full.
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }
}

int main (int argc, char* argv[])
{
    // Takes exactly one argument, the corpus folder; any other count exits with 2.
    if (argc != 2)
        return 2;

    ensureJuceIsReady();
    const juce::File corpus (argv[1]);

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    ARO_TQ3AudioProcessor fresh, varied;

    for (int slot = 0; slot < 12; ++slot)
    {
        varied.setCurrentProgram (slot);
        varied.setActivePresetPath ("Drums" + juce::File::getSeparatorString() + "Kick " + juce::String (slot) + ".atqp");

        // Each slot gets its own mix of the nine levels 0 to 1, e.g. slot 3, parameter 2: (3 + 2)
        // % 9 / 8 = 0.625.
        for (int i = 0; i < 22; ++i)
            varied.setParameter (i, (float) ((slot + i) % 9) / 8.0f);

        varied.setActiveChannel (slot % 2);
    }
    // Selects a middle slot, so the seeds do not leave the last slot filled as the active one.
    varied.setCurrentProgram (5);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    for (auto* p : { &fresh, &varied })
    {
        const auto tag = juce::String (p == &fresh ? "fresh" : "varied");
        juce::MemoryBlock block;
        p->getStateInformation (block);
        write (corpus.getChildFile ("state"), tag, block);
        p->getCurrentProgramStateInformation (block);
        write (corpus.getChildFile ("slot"), tag, block);
        write (corpus.getChildFile ("preset"), tag, textBytes (*p->createPresetDocument()));
    }

    auto newer = varied.createPresetDocument();
    // Adds a preset that claims version 1.1 to the corpus.
    newer->getChildByName ("Properties")->setAttribute ("presetVersion", "1.1");
    write (corpus.getChildFile ("preset"), "newer", textBytes (*newer));
    return 0;
}
