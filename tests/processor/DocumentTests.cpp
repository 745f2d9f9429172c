/*
 * Tests the processor's documents: the binary state chunk, the per-slot document, the preset
 * document, and the A/B channels they store. The processor holds twelve program slots, each with
 * two channels; every channel has 22 parameter values and a preset path, and each slot records its
 * active channel. State is written with getStateInformation as a chunk made of a "VC2!" tag, a
 * little-endian length, the document's UTF-8 text and a zero byte. Tests mostly write a document
 * from one processor and read it into a fresh one, then compare values, paths and selections. They
 * also check the decoding rules for preset values, the product and version checks, and the host
 * gestures a preset load sends.
 */
#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>

// Silences deprecated-declaration warnings until the matching END macro further down.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    juce::MemoryBlock stateOf (ARO_TQ3AudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    std::unique_ptr<juce::XmlElement> xml (const juce::String& text)
    {
        auto e = juce::parseXML (text);
        // A parse failure is recorded, but nullptr is still returned, so loaders can be given a
        // null document.
        EXPECT_NE (e, nullptr) << text;
        return e;
    }

    // A preset document as a person would write it, with the values given as Value lines.
    juce::String presetText (const juce::String& propertiesAttributes, const juce::String& values)
    {
        // The Properties attributes and the Value elements are passed in as raw text, so cases can
        // vary attribute order, case and content.
        return "<brintaPatch version=\"1.0\"><DeviceName>ARO-TQ3</DeviceName><Properties "
             + propertiesAttributes + ">" + values + "</Properties></brintaPatch>";
    }

    // A value that a document stores exactly: switches 0 or 1, selectors on a step, others
    // with at most five decimals.
    float storableValue (int index, int seed)
    {
        const auto& row = ParameterTable::row (index);

        switch (row.kind)
        {
            case ParameterTable::Kind::switchKind: return (float) (seed % 2);
            // Picks a step seed % count and normalises it by count − 1; with 5 steps and seed 7 it
            // is step 2, giving 0.5.
            case ParameterTable::Kind::selector:   return (float) ((double) (seed % ParameterTable::stepCount (index)) / (ParameterTable::stepCount (index) - 1));
            case ParameterTable::Kind::gain:
            case ParameterTable::Kind::amount:     break;
        }

        // Gains and amounts take tenths from 0 to 1.0, which five decimals hold exactly.
        return (float) (seed % 11) / 10.0f;
    }

    // The three attributes a loadable preset carries, in the order the writer emits them.
    const juce::String ourProperties = "deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\"";
}

TEST (Documents, FreshPresetDocumentText)
{
    ARO_TQ3AudioProcessor p;
    // Serialised on one line without an XML header, so it can be compared with a single literal.
    const auto text = p.createPresetDocument()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());

    // Switches are written as true/false, selectors as a whole step number, and other values with
    // five decimals.
    const juce::String expected =
        "<brintaPatch version=\"1.0\"><DeviceName>ARO-TQ3</DeviceName>"
        "<Properties deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\">"
        "<Value property=\"bypass\" type=\"boolean\">true</Value>"
        "<Value property=\"inputVol\" type=\"number\">0.50000</Value>"
        "<Value property=\"saturationOn\" type=\"boolean\">false</Value>"
        "<Value property=\"saturationAutoLevelOn\" type=\"boolean\">false</Value>"
        "<Value property=\"meqOn\" type=\"boolean\">true</Value>"
        "<Value property=\"meqLowFreq\" type=\"number\">0</Value>"
        "<Value property=\"meqLowPeak\" type=\"number\">0.00000</Value>"
        "<Value property=\"meqMidFreq\" type=\"number\">0</Value>"
        "<Value property=\"meqMidDip\" type=\"number\">0.00000</Value>"
        "<Value property=\"meqHighFreq\" type=\"number\">0</Value>"
        "<Value property=\"meqHighPeak\" type=\"number\">0.00000</Value>"
        "<Value property=\"eqpOn\" type=\"boolean\">true</Value>"
        "<Value property=\"eqpLowFreq\" type=\"number\">0</Value>"
        "<Value property=\"eqpLowBoost\" type=\"number\">0.00000</Value>"
        "<Value property=\"eqpLowAtten\" type=\"number\">0.00000</Value>"
        "<Value property=\"eqpHighBoostFreq\" type=\"number\">0</Value>"
        "<Value property=\"eqpHighBoost\" type=\"number\">0.00000</Value>"
        "<Value property=\"eqpHighBoostBandwidth\" type=\"number\">0.50000</Value>"
        "<Value property=\"eqpHighAttenFreq\" type=\"number\">0</Value>"
        "<Value property=\"eqpHighAtten\" type=\"number\">0.00000</Value>"
        "<Value property=\"outputVol\" type=\"number\">0.50000</Value>"
        "<Value property=\"phaseOn\" type=\"boolean\">false</Value>"
        "</Properties></brintaPatch>";

    EXPECT_EQ (text, expected);
}

TEST (Documents, FreshStateDocumentAndItsChunk)
{
    ARO_TQ3AudioProcessor p;
    const auto block = stateOf (p);

    // "VC2!", the text length, the text, a zero byte.
    ASSERT_GT (block.getSize(), 9u);
    auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The text length is a 32-bit little-endian integer at offset 4.
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    // 4 tag bytes + 4 length bytes + the text + 1 zero byte = length + 9.
    ASSERT_EQ (block.getSize(), length + 9u);
    EXPECT_EQ (bytes[8 + length], 0);

    auto doc = xml (juce::String::fromUTF8 (bytes + 8, (int) length));
    ASSERT_NE (doc, nullptr);
    auto* props = doc->getChildByName ("Properties");
    ASSERT_NE (props, nullptr);
    // The attribute at index 3 of Properties holds the selected slot, 0 when fresh.
    EXPECT_EQ (props->getAttributeValue (3), "0");
    EXPECT_EQ (props->getAttributeName (3), "activePreset");
    // One child element per program slot.
    ASSERT_EQ (props->getNumChildElements(), 12);

    int channels = 0, values = 0;

    for (auto* preset : props->getChildIterator())
    {
        EXPECT_EQ (preset->getStringAttribute ("activeChannel"), "0");

        for (auto* channel : preset->getChildIterator())
        {
            ++channels;
            EXPECT_EQ (channel->getStringAttribute ("presetPath"), "Init.atqp");
            values += channel->getNumChildElements();
            // Child elements follow parameter order, so index 0 is bypass, 1 is inputVol and 5 is
            // meqLowFreq.
            EXPECT_EQ (channel->getChildElement (0)->getAllSubText(), "true");      // bypass
            EXPECT_EQ (channel->getChildElement (1)->getAllSubText(), "0.50000");   // inputVol
            EXPECT_EQ (channel->getChildElement (5)->getAllSubText(), "0");         // meqLowFreq
        }
    }

    // 12 slots × 2 channels gives 24 channels, each holding all 22 values.
    EXPECT_EQ (channels, 24);
    EXPECT_EQ (values, 24 * 22);
}

TEST (Documents, StateRoundTripRestoresEverySlotChannelPathAndSelection)
{
    ARO_TQ3AudioProcessor source;

    for (int slot = 0; slot < 12; ++slot)
    {
        source.setCurrentProgram (slot);

        for (int channel = 0; channel < 2; ++channel)
        {
            source.setActiveChannel (channel);
            // The path includes a platform separator, so that round-tripping a folder path is
            // covered too.
            source.setActivePresetPath ("Folder" + juce::String (slot) + juce::File::getSeparatorString() + "P" + juce::String (channel) + ".atqp");

            for (int i = 0; i < 22; ++i)
                source.setParameter (i, storableValue (i, slot * 7 + channel * 3 + i));
        }

        // Alternating the active channel per slot lets the check after restore tell the slots
        // apart.
        source.setActiveChannel (slot % 2);
    }

    source.setCurrentProgram (7);
    // Slot 7 was left on channel 1 (7 % 2), so this change lands in slot 7, channel 1, the entry
    // skipped in the comparison below.
    source.setParameter (5, 0.26f);   // a selector between steps is stored as its step: ceil(1.04) = 2

    ARO_TQ3AudioProcessor restored;
    const auto block = stateOf (source);
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (restored.getCurrentProgram(), 7);
    // 7 % 2 = 1, the channel slot 7 was left on.
    EXPECT_EQ (restored.getActiveChannel(), 1);
    EXPECT_EQ (restored.getParameter (5), 0.5f);

    for (int slot = 0; slot < 12; ++slot)
    {
        // Both processors are switched to the same slot and channel before each comparison, since
        // getParameter reads the active channel.
        source.setCurrentProgram (slot);
        restored.setCurrentProgram (slot);
        EXPECT_EQ (restored.getActiveChannel(), slot % 2);
        EXPECT_EQ (restored.getProgramName (slot), source.getProgramName (slot));

        for (int channel = 0; channel < 2; ++channel)
        {
            source.setActiveChannel (channel);
            restored.setActiveChannel (channel);
            EXPECT_EQ (restored.getActivePresetPath(), source.getActivePresetPath());

            for (int i = 0; i < 22; ++i)
            {
                // The one value altered by quantisation is checked separately above.
                if (slot == 7 && channel == 1 && i == 5)
                    continue;

                const float expected = source.getParameter (i);
                // The tolerance covers rounding to the five decimals the document stores.
                EXPECT_NEAR (restored.getParameter (i), expected, 5.0e-6f) << slot << "/" << channel << "/" << i;
            }
        }
    }
}

// Selectors are quantised upward to a step on writing: index 7 has 11 steps, so 0.31 becomes
// ceil(3.1) = 4, that is 0.4; index 15 has 7 steps, so even 0.01 becomes ceil(0.06) = 1, that is
// 1/6; exactly 0 stays 0.
TEST (Documents, SelectorsComeBackAsExactSteps)
{
    struct Case { int index; float stored; float restored; };
    const Case cases[] = {
        { 5, 0.26f, 0.5f }, { 5, 0.75f, 0.75f }, { 7, 0.31f, 0.4f }, { 9, 1.0f, 1.0f },
        { 12, 1.0f / 3.0f, (float) (1.0 / 3.0) }, { 15, 0.5f, 0.5f }, { 15, 0.01f, (float) (1.0 / 6.0) },
        { 18, 0.5f, 0.5f }, { 18, 0.0f, 0.0f },
    };

    for (auto c : cases)
    {
        ARO_TQ3AudioProcessor source, restored;
        source.setParameter (c.index, c.stored);
        const auto block = stateOf (source);
        restored.setStateInformation (block.getData(), (int) block.getSize());
        // Exact equality holds because the restored step is recomputed rather than parsed from
        // decimals.
        EXPECT_EQ (restored.getParameter (c.index), c.restored) << c.index << " " << c.stored;
    }
}

TEST (Documents, SlotDocumentRoundTrip)
{
    ARO_TQ3AudioProcessor source, restored;
    source.setCurrentProgram (2);
    // Channel 0 of slot 2 gets 0.7; channel 1 then gets the path B.atqp and the value 0.2.
    source.setParameter (8, 0.7f);
    source.setActiveChannel (1);
    source.setActivePresetPath ("B.atqp");
    source.setParameter (8, 0.2f);

    juce::MemoryBlock block;
    // Only the current slot is written, and it is read back into the same slot number of a fresh
    // processor.
    source.getCurrentProgramStateInformation (block);
    restored.setCurrentProgram (2);
    restored.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (restored.getActiveChannel(), 1);
    EXPECT_EQ (restored.getParameter (8), 0.2f);
    EXPECT_EQ (restored.getPresetPath (1), "B.atqp");
    // Channel 0 never received a path, so it keeps the fresh one.
    EXPECT_EQ (restored.getPresetPath (0), "Init.atqp");
    restored.setActiveChannel (0);
    EXPECT_EQ (restored.getParameter (8), 0.7f);

    // A document whose root is not a slot document is refused with false.
    EXPECT_FALSE (restored.loadSlotDocument (xml ("<otherPatch/>")));
}

struct PresetCase
{
    const char* name;
    juce::String text;
    // The status loadPresetDocument is expected to return.
    PresetLoadResult result;
    // Whether meqMidDip (parameter 8) should end up at the document's 0.25.
    bool applied;
};

TEST (Documents, PresetLoadResults)
{
    const juce::String values = "<Value property=\"meqMidDip\" type=\"number\">0.25000</Value>";
    // Reordering the three attributes is reported as another product, whereas differently cased
    // tag names with only a product id still load; the product id itself is compared
    // case-sensitively, and "1" counts as the same preset version as "1.0".
    const PresetCase cases[] = {
        { "ours", presetText (ourProperties, values), presetLoaded, true },
        { "version 1", presetText ("deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1\"", values), presetLoaded, true },
        { "newer version", presetText ("deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.1\"", values), presetFromNewerVersion, true },
        { "attribute order changed", presetText ("presetVersion=\"1.0\" deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\"", values), presetOfAnotherProduct, false },
        { "other product", presetText ("deviceProductID=\"com.brinta.ARO-TQ4\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\"", values), presetOfAnotherProduct, false },
        { "product id case", presetText ("deviceProductID=\"COM.BRINTA.ARO-TQ3\"", values), presetOfAnotherProduct, false },
        { "wrong root", "<somethingElse><Properties deviceProductID=\"com.brinta.ARO-TQ3\"/></somethingElse>", presetNotLoaded, false },
        { "no properties", "<brintaPatch version=\"1.0\"><DeviceName>ARO-TQ3</DeviceName></brintaPatch>", presetNotLoaded, false },
        { "root tag case", "<BRINTAPATCH><properties deviceProductID=\"com.brinta.ARO-TQ3\">" + values + "</properties></BRINTAPATCH>", presetLoaded, true },
    };

    for (auto& c : cases)
    {
        ARO_TQ3AudioProcessor p;
        EXPECT_EQ (p.loadPresetDocument (xml (c.text)), c.result) << c.name;
        // A refused preset must leave parameter 8 at its default of 0.
        EXPECT_EQ (p.getParameter (8), c.applied ? 0.25f : 0.0f) << c.name;
        // No outcome of loading a preset document changes the active preset path.
        EXPECT_EQ (p.getActivePresetPath(), "Init.atqp") << c.name;
    }

    ARO_TQ3AudioProcessor p;
    // A null document is refused rather than dereferenced.
    EXPECT_EQ (p.loadPresetDocument (nullptr), presetNotLoaded);
}

TEST (Documents, PresetValuesDecodeByTheirRules)
{
    ARO_TQ3AudioProcessor p;
    // phaseOn and eqpLowBoost start non-zero, so resetting them by the document is visible.
    p.setParameter (21, 1.0f);
    p.setParameter (13, 0.3f);

    const auto text = presetText (ourProperties,
        "<Value property=\"phaseOn\" type=\"boolean\">TRUE</Value>"
        "<Value property=\"saturationOn\" type=\"boolean\">true</Value>"
        "<Value property=\"eqpLowBoost\" type=\"number\">lots</Value>"
        "<Value property=\"noSuchThing\" type=\"number\">0.9</Value>"
        "<Value property=\"meqMidFreq\" type=\"number\">3</Value>"
        "<Value property=\"eqpHighBoostFreq\" type=\"number\">4</Value>"
        "<Value property=\"inputVol\" type=\"number\">0.1</Value>"
        "<Value property=\"inputVol\" type=\"number\">0.75</Value>");

    ASSERT_EQ (p.loadPresetDocument (xml (text)), presetLoaded);
    EXPECT_EQ (p.getParameter (21), 0.0f);   // only exactly "true" is on
    // Parameter 2 is saturationOn, set by an exact "true".
    EXPECT_EQ (p.getParameter (2), 1.0f);
    EXPECT_EQ (p.getParameter (13), 0.0f);   // text that is no number reads 0
    // meqMidFreq has 11 steps, so the step number 3 becomes 3/10.
    EXPECT_EQ (p.getParameter (7), 0.3f);
    // eqpHighBoostFreq has 7 steps, so the step number 4 becomes 4/6.
    EXPECT_EQ (p.getParameter (15), (float) (4.0 / 6.0));
    EXPECT_EQ (p.getParameter (1), 0.75f);   // a later element wins
    EXPECT_EQ (p.getParameter (8), 0.0f);    // missing ids keep their values
}

TEST (Documents, PresetDiffersThresholds)
{
    ARO_TQ3AudioProcessor p;
    p.setParameter (13, 0.4f);
    p.setParameter (21, 0.3f);   // a switch counts as on

    auto written = p.createPresetDocument();
    // A document freshly written from the current values reports no difference.
    EXPECT_FALSE (p.presetDiffers (written.get()));

    p.setParameter (13, 0.4f + 0.000001f);
    // A change of 0.000001 is not reported, while the 0.001 change below is.
    EXPECT_FALSE (p.presetDiffers (written.get()));

    p.setParameter (13, 0.401f);
    EXPECT_TRUE (p.presetDiffers (written.get()));

    p.setParameter (13, 0.4f);
    p.setParameter (21, 0.0f);
    // The document holds the 0.3 switch as on, so turning it fully off counts as a difference.
    EXPECT_TRUE (p.presetDiffers (written.get()));

    // A null document or one with a foreign root reports no difference rather than a change.
    EXPECT_FALSE (p.presetDiffers (nullptr));
    EXPECT_FALSE (p.presetDiffers (xml ("<other><Properties><Value property=\"eqpLowBoost\">0.9</Value></Properties></other>").get()));
}

TEST (ABCompare, ChannelsKeepTheirOwnValuesAndPaths)
{
    ARO_TQ3AudioProcessor p;
    p.setParameter (1, 0.8f);
    p.setActivePresetPath ("A.atqp");

    p.setActiveChannel (1);
    // Channel 1 has its own fresh values and path, untouched by channel 0's edits.
    EXPECT_EQ (p.getParameter (1), 0.5f);
    EXPECT_EQ (p.getActivePresetPath(), "Init.atqp");

    p.setActiveChannel (0);
    EXPECT_EQ (p.getParameter (1), 0.8f);

    // Copying a channel takes its values but not its preset path, as the path checks below show.
    p.copyChannel (0, 1);
    p.setActiveChannel (1);
    EXPECT_EQ (p.getParameter (1), 0.8f);
    EXPECT_EQ (p.getPresetPath (1), "Init.atqp");
    EXPECT_EQ (p.getPresetPath (0), "A.atqp");

    // An out-of-range channel is ignored, and the previous active channel stays selected.
    p.setActiveChannel (5);
    EXPECT_EQ (p.getActiveChannel(), 1);
    // An out-of-range channel index yields an empty path.
    EXPECT_EQ (p.getPresetPath (2), juce::String());
}

TEST (ABCompare, ProgramNamesFollowTheActiveChannelsFile)
{
    ARO_TQ3AudioProcessor p;
    const auto sep = juce::File::getSeparatorString();
    // Names drop the folder and only the last extension: "v1.2.atqp" gives "v1.2", while a name
    // with no dot, or one that begins with its only dot, is kept whole.
    const std::pair<juce::String, juce::String> cases[] = {
        { "Vintage" + sep + "Warm Bass.atqp", "Warm Bass" },
        { "No Dot", "No Dot" },
        { "A" + sep + "B" + sep + "v1.2.atqp", "v1.2" },
        { ".hidden", ".hidden" },
    };

    for (auto& c : cases)
    {
        p.setCurrentProgram (3);
        p.setActivePresetPath (c.first);
        EXPECT_EQ (p.getProgramName (3), c.second) << c.first;
        // Only slot 3 was given paths, so slot 0 keeps the fresh name.
        EXPECT_EQ (p.getProgramName (0), "Init");
    }

    // Slot numbers outside 0 to 11 give an empty name.
    EXPECT_EQ (p.getProgramName (12), juce::String());
    EXPECT_EQ (p.getProgramName (-1), juce::String());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    // What the host hears: "[i" a gesture on parameter i begins, "vi" its value, "]i" it ends.
    struct GestureRecorder : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float) override   { heard << "v" << i << " "; }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override { heard << "[" << i << " "; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override   { heard << "]" << i << " "; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        // Events are appended in the order the processor sends them.
        juce::String heard;
    };
}

// A preset load reaches the host as one gesture per changed value, so that the host can undo it;
// values that stay as they are are not announced.
TEST (Documents, APresetLoadIsOneGesturePerChangedValue)
{
    ARO_TQ3AudioProcessor source;
    source.setParameter (ParameterTable::inputVol, 0.75f);
    source.setParameter (ParameterTable::meqMidFreq, 0.3f);
    // inputVol (1) and meqMidFreq (7) differ from the defaults; every other value matches a fresh
    // processor.
    const auto preset = source.createPresetDocument();

    ARO_TQ3AudioProcessor p;
    GestureRecorder host;
    p.addListener (&host);
    // The preset is copied because loadPresetDocument takes ownership of the document it is given.
    EXPECT_EQ (p.loadPresetDocument (std::make_unique<juce::XmlElement> (*preset)), presetLoaded);
    p.removeListener (&host);

    // Each changed value arrives as begin, value, end before the next one starts, and unchanged
    // values send nothing.
    EXPECT_EQ (host.heard, "[1 v1 ]1 [7 v7 ]7 ");
    EXPECT_EQ (p.getParameter (ParameterTable::inputVol), 0.75f);
    EXPECT_EQ (p.getParameter (ParameterTable::meqMidFreq), 0.3f);
}

// The state chunk holds the document on one line without an XML declaration; chunks written by
// earlier versions, with one, still load.
TEST (Documents, TheStateChunkHasNoDeclarationAndBothFormsLoad)
{
    ARO_TQ3AudioProcessor p;
    p.setParameter (ParameterTable::outputVol, 0.25f);
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);

    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    // The chunk has the same 9-byte framing checked in FreshStateDocumentAndItsChunk.
    ASSERT_EQ (chunk.getSize(), (size_t) length + 9);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    EXPECT_EQ (bytes[8 + length], 0);
    const auto text = juce::String::fromUTF8 (bytes + 8, (int) length);
    EXPECT_TRUE (text.startsWith ("<brintaPatch version=\"1.0\"><DeviceName>")) << text.substring (0, 60);
    EXPECT_FALSE (text.containsChar ('\n'));

    juce::MemoryBlock withDeclaration;
    // copyXmlToBinary writes the same framing but puts an XML declaration in front of the text, as
    // the next line checks.
    juce::AudioProcessor::copyXmlToBinary (*p.createStateDocument(), withDeclaration);
    ASSERT_TRUE (juce::String::fromUTF8 (static_cast<const char*> (withDeclaration.getData()) + 8, 5) == "<?xml");

    // Both chunk forms must restore the changed output level.
    for (const auto* block : { &chunk, &withDeclaration })
    {
        ARO_TQ3AudioProcessor restored;
        restored.setStateInformation (block->getData(), (int) block->getSize());
        EXPECT_EQ (restored.getParameter (ParameterTable::outputVol), 0.25f);
    }
}
