#include "processor/ARO_TQ3AudioProcessor.h"
#include "processor/FactoryContent.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <limits>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    juce::MemoryBlock frame (const juce::String& text)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out << text;
        out.writeByte (0);
        return block;
    }

    // A fresh processor's state chunk with a marker value in slot 0, so "nothing changed" is visible.
    struct Marked
    {
        Marked()   { p.setParameter (13, 0.42f); }

        void expectUnchanged (const char* what)
        {
            EXPECT_EQ (p.getCurrentProgram(), 0) << what;
            EXPECT_EQ (p.getActiveChannel(), 0) << what;
            EXPECT_EQ (p.getParameter (13), 0.42f) << what;
        }

        ARO_TQ3AudioProcessor p;
    };

    juce::String nested (int depth)
    {
        return "<brintaPatch>" + juce::String::repeatedString ("<a>", depth)
             + juce::String::repeatedString ("</a>", depth) + "</brintaPatch>";
    }
}

TEST (HostileState, ChunksThatHoldNoDocumentChangeNothing)
{
    const char shortChunk[] = "VC2!\x01\x00\x00";
    const auto valid = frame ("<brintaPatch/>");

    juce::MemoryBlock zeroLength (valid);
    zeroLength[4] = zeroLength[5] = zeroLength[6] = zeroLength[7] = 0;

    juce::MemoryBlock hugeLength (valid);
    hugeLength[4] = hugeLength[5] = hugeLength[6] = (char) 0xff;
    hugeLength[7] = 0x7f;

    juce::MemoryBlock badMagic (valid);
    badMagic[0] = 'X';

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "shorter than 9 bytes", juce::MemoryBlock (shortChunk, 8) },
        { "zero length", zeroLength },
        { "wrong magic", badMagic },
        { "deep nesting", frame (nested (100000)) },
        { "unparseable", frame ("<brintaPatch <<<") },
        { "wrong root", frame ("<other><Properties activePreset=\"3\"/></other>") },
    };

    for (auto& c : cases)
    {
        Marked m;
        m.p.setStateInformation (c.second.getData(), (int) c.second.getSize());
        m.p.setCurrentProgramStateInformation (c.second.getData(), (int) c.second.getSize());
        m.expectUnchanged (c.first);
    }

    // A length field far beyond the data reads only what is there.
    Marked m;
    m.p.setStateInformation (hugeLength.getData(), (int) hugeLength.getSize());
    m.expectUnchanged ("huge length");
    m.p.setStateInformation (nullptr, 0);
    m.expectUnchanged ("null");
}

TEST (HostileState, NestingWithinTheLimitStillParses)
{
    EXPECT_NE (PatchDocument::parse (nested (20)), nullptr);
    EXPECT_EQ (PatchDocument::parse (nested (40)), nullptr);
}

TEST (HostileState, PathsWithAnyCharactersRoundTrip)
{
    ARO_TQ3AudioProcessor p, q;
    const auto path = juce::String::fromUTF8 ("A&B <\"x'> \xc3\xbc\ttab\nline.atqp");
    p.setActivePresetPath (path);
    juce::MemoryBlock block;
    p.getStateInformation (block);
    q.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (q.getActivePresetPath(), path);
}

TEST (HostileState, OnlyTheStrictSubsetReachesTheParser)
{
    const char* accepted[] = {
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a b=\"1\" c='x &amp; &#10;&#x41;'>t &lt; <!-- c -->x<d/></a>\n",
        "<!-- before --><a><b></b ></a><!-- after -->",
    };

    const char* refused[] = {
        "", "text", "<a>", "<a></b>", "<a><b></a></b>", "<a/><b/>", "<a x=\"<b>\"/>", "<a x=1/>", "<a x=\"1\"y=\"2\"/>",
        "<a>&unknown;</a>", "<a>&#;</a>", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "<a><![CDATA[x]]></a>",
        "<a><?pi x?></a>", "<a><!-- open </a>", "< a/>",
        // A mutated preset file that once kept the general-purpose parser busy for good.
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<brintaPatch version=\"0.0\">\r\n  <DeviceName>ARO-TQ3</DeviceName>"
        "\r\n  <Properties deviceP,roductID=\"com.<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\rbrinta.ARO-TQ3\" dev\n"
        "<brintaPaticeVersion=c\"1.",
    };

    for (auto* text : accepted)
    {
        EXPECT_TRUE (PatchDocument::isStrictlyWellFormed (text)) << text;
        EXPECT_NE (PatchDocument::parse (text), nullptr) << text;
    }

    for (auto* text : refused)
    {
        EXPECT_FALSE (PatchDocument::isStrictlyWellFormed (text)) << text;
        EXPECT_EQ (PatchDocument::parse (text), nullptr) << text;
    }
}

TEST (HostileState, ExcessSlotsChannelsAndOddNumbersStayInBounds)
{
    juce::String presets;

    for (int i = 0; i < 20; ++i)
    {
        presets << "<Preset preset=\"" << i << "\" activeChannel=\"" << (i == 4 ? "7" : (i == 5 ? "-3" : "1")) << "\">";

        for (int c = 0; c < 4; ++c)
            presets << "<Channel channel=\"" << c << "\" presetPath=\"S" << i << "C" << c << ".atqp\">"
                    << "<Value property=\"eqpLowBoost\" type=\"number\">" << (c == 1 ? "nan" : "0.125") << "</Value>"
                    << "<Value property=\"outputVol\" type=\"number\">1e40</Value>"
                    << "<Value property=\"meqLowFreq\" type=\"number\">-99999999999</Value>"
                    << "</Channel>";

        presets << "</Preset>";
    }

    const auto block = frame ("<brintaPatch><DeviceName>ARO-TQ3</DeviceName><Properties a=\"\" b=\"\" c=\"\" activePreset=\"15\">"
                              + presets + "</Properties></brintaPatch>");

    ARO_TQ3AudioProcessor p;
    p.setStateInformation (block.getData(), (int) block.getSize());

    // Slot 15 does not exist, so slot 0 channel A is selected.
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getActiveChannel(), 0);
    EXPECT_EQ (p.getParameter (13), 0.125f);
    EXPECT_EQ (p.getParameter (20), 0.0f);   // 1e40 is damaged: read as 0, never as the loudest setting
    EXPECT_EQ (p.getParameter (5), 0.0f);

    for (int slot = 1; slot < 12; ++slot)
    {
        p.setCurrentProgram (slot);
        const int expectedChannel = (slot == 4 || slot == 5) ? 0 : 1;   // out-of-range channels are ignored
        EXPECT_EQ (p.getActiveChannel(), expectedChannel) << slot;
        EXPECT_EQ (p.getPresetPath (1), "S" + juce::String (slot) + "C1.atqp");
        EXPECT_TRUE (p.getParameter (13) == 0.0f || p.getParameter (13) == 0.125f);   // "nan" reads as 0
    }

    // Writing the odd values back out gives a document that reads again.
    juce::MemoryBlock again;
    p.getStateInformation (again);
    ARO_TQ3AudioProcessor q;
    q.setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ (q.getNumPrograms(), 12);
}

TEST (HostileState, ManyAttributesAndInvalidUtf8)
{
    juce::MemoryOutputStream text;

    for (int i = 0; i < 50000; ++i)
        text << " x" << i << "=\"" << i << "\"";

    const auto attributes = text.toString();

    const auto many = frame ("<brintaPatch" + attributes + "><Properties" + attributes + "/></brintaPatch>");
    ARO_TQ3AudioProcessor p;
    p.setStateInformation (many.getData(), (int) many.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 0);

    juce::MemoryBlock bad = frame ("<brintaPatch><Properties><Preset a=\"0\" b=\"1\"><Channel c=\"0\" d=\"XXXX\"/></Preset></Properties></brintaPatch>");
    auto* bytes = static_cast<unsigned char*> (bad.getData());

    for (size_t i = 0; i + 4 < bad.getSize(); ++i)
        if (bytes[i] == 'X')
            bytes[i] = (unsigned char) (i % 2 == 0 ? 0xf8 : 0xc3);

    p.setStateInformation (bad.getData(), (int) bad.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 0);
}

//==============================================================================
class PresetPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* home = std::getenv ("HOME");
        savedHome = home != nullptr ? home : "";
        root = juce::File::createTempFile ("tq3-home");
        root.createDirectory();
        ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
        folder = ARO_TQ3AudioProcessor::presetFolder();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        root.deleteRecursively();
    }

    juce::String savedHome;
    juce::File root, folder;
};

TEST_F (PresetPaths, FolderIsBelowTheUsersDocuments)
{
    EXPECT_TRUE (folder.isAChildOf (root));
    EXPECT_TRUE (folder.getFullPathName().endsWith (juce::File::addTrailingSeparator ("Brinta") + juce::File::addTrailingSeparator ("Presets") + "ARO-TQ3"));
}

TEST_F (PresetPaths, OnlyPathsThatStayInsideTheFolderResolve)
{
    const auto sep = juce::File::getSeparatorString();
    folder.getChildFile ("Drums").createDirectory();
    folder.getSiblingFile ("ARO-TQ3-old").createDirectory();
    root.getChildFile ("outside").createDirectory();
    ASSERT_TRUE (root.getChildFile ("outside").createSymbolicLink (folder.getChildFile ("escape"), true));

    EXPECT_EQ (ARO_TQ3AudioProcessor::resolvePresetFile ("Init.atqp"), folder.getChildFile ("Init.atqp"));
    EXPECT_EQ (ARO_TQ3AudioProcessor::resolvePresetFile ("Drums" + sep + "Snare.atqp"), folder.getChildFile ("Drums").getChildFile ("Snare.atqp"));
    EXPECT_EQ (ARO_TQ3AudioProcessor::resolvePresetFile ("New" + sep + "Deeper" + sep + "x.atqp"), folder.getChildFile ("New/Deeper/x.atqp"));

    for (auto bad : { juce::String(), juce::String ("/etc/passwd"), ".." + sep + "x.atqp", "Drums" + sep + ".." + sep + ".." + sep + "x.atqp",
                      ".." + sep + "ARO-TQ3-old" + sep + "x.atqp", "escape" + sep + "x.atqp", "a" + sep + sep + "b.atqp",
                      "." + sep + "x.atqp", root.getChildFile ("x.atqp").getFullPathName() })
        EXPECT_EQ (ARO_TQ3AudioProcessor::resolvePresetFile (bad), juce::File()) << bad;
}

TEST_F (PresetPaths, UntrustedPathsAreKeptAsTextInTheState)
{
    ARO_TQ3AudioProcessor p;
    p.setActivePresetPath ("../../etc/passwd");
    juce::MemoryBlock block;
    p.getStateInformation (block);

    ARO_TQ3AudioProcessor q;
    q.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (q.getActivePresetPath(), "../../etc/passwd");
    EXPECT_EQ (ARO_TQ3AudioProcessor::resolvePresetFile (q.getActivePresetPath()), juce::File());
}

TEST_F (PresetPaths, PresetFilesAreReadWithinLimits)
{
    auto file = folder.getChildFile ("Big.atqp");
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("<a>", 1000)));
    EXPECT_EQ (PatchDocument::parseFile (file), nullptr);

    ARO_TQ3AudioProcessor p;
    p.setParameter (13, 0.6f);
    ASSERT_TRUE (p.createPresetDocument()->writeTo (file));
    auto doc = PatchDocument::parseFile (file);
    ASSERT_NE (doc, nullptr);

    ARO_TQ3AudioProcessor q;
    EXPECT_TRUE (q.presetDiffers (doc.get()));
    EXPECT_EQ (q.loadPresetDocument (std::move (doc)), presetLoaded);
    EXPECT_EQ (q.getParameter (13), 0.6f);

    EXPECT_EQ (PatchDocument::parseFile (folder.getChildFile ("missing.atqp")), nullptr);
}

//==============================================================================
namespace
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float quietNaN = std::numeric_limits<float>::quiet_NaN();

    // A hostile value as a float from a host (1e40 is already infinite there) and as document
    // text, with what the rules make of each: of the float (held to the range), of the text for a
    // continuous parameter and of the text for the mid frequency, which stores a step number
    // (value x 10): damaged beyond rounding of the range, and read as 0.
    struct HostileValue
    {
        const char* text;
        float value;
        float held, heldText, heldStep;
    };

    const HostileValue hostileValues[] = {
        { "nan",   quietNaN,   0.0f, 0.0f, 0.0f },  { "-nan", -quietNaN, 0.0f, 0.0f, 0.0f },
        { "inf",   infinity,   0.0f, 0.0f, 0.0f },  { "-inf", -infinity, 0.0f, 0.0f, 0.0f },
        { "1e40",  infinity,   0.0f, 0.0f, 0.0f },  { "3e38", 3.0e38f,   1.0f, 0.0f, 0.0f },
        { "-5",    -5.0f,      0.0f, 0.0f, 0.0f },  { "99",   99.0f,     1.0f, 0.0f, 0.0f },
        { "1e-45", 1.0e-45f,   1.0e-45f, 1.0e-45f, 0.0f },
        { "1.0000005", 1.0000005f, 1.0f, 1.0f, 0.10000005f },   // within rounding of the range
        { "1.00001", 1.00001f, 1.0f, 0.0f, 0.100001f },         // beyond it (for the selector, a step)
        { "0.5abc", 0.5f,      0.5f, 0.0f, 0.0f },              // no number
    };

    // Where a value can come in from outside: the processor's parameter interface (host automation
    // and the editor), the host's parameter objects, and the three kinds of document.
    enum class Entrance { setParameter, hostParameter, stateDocument, slotDocument, presetDocument };

    juce::String valueElement (int index, const char* text)
    {
        return juce::String ("<Value property=\"") + ParameterTable::id (index) + "\" type=\"number\">" + text + "</Value>";
    }

    void bringIn (ARO_TQ3AudioProcessor& p, Entrance entrance, int index, const HostileValue& v)
    {
        const juce::String head ("<brintaPatch version=\"1.0\"><DeviceName>ARO-TQ3</DeviceName>"
                                 "<Properties deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\"");
        const auto value = valueElement (index, v.text);

        switch (entrance)
        {
            case Entrance::setParameter:    p.setParameter (index, v.value); break;
            case Entrance::hostParameter:   p.getParameters()[index]->setValueNotifyingHost (v.value); break;
            case Entrance::presetDocument:  p.loadPresetDocument (juce::parseXML (head + ">" + value + "</Properties></brintaPatch>")); break;
            case Entrance::slotDocument:
            {
                const auto block = frame (head + " activeChannel=\"0\"><Channel channel=\"0\" presetPath=\"x.atqp\">" + value
                                          + "</Channel></Properties></brintaPatch>");
                p.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());
                break;
            }
            case Entrance::stateDocument:
            {
                const auto block = frame (head + " activePreset=\"0\"><Preset preset=\"0\" activeChannel=\"0\">"
                                          "<Channel channel=\"0\" presetPath=\"x.atqp\">" + value
                                          + "</Channel></Preset></Properties></brintaPatch>");
                p.setStateInformation (block.getData(), (int) block.getSize());
                break;
            }
        }
    }

    // The largest output a full-scale input can give: +20 dB in, +20 dB out and the largest boost
    // the equalisers can make together, with room to spare.
    constexpr float outputBound = 10.0f * 10.0f * 100.0f;

    // Renders full-scale noise and returns the largest magnitude, or infinity for a sample that is
    // not a finite number.
    float renderPeak (ARO_TQ3AudioProcessor& p, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (7);
        float peak = 0.0f;

        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

            p.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
            {
                for (int i = 0; i < 512; ++i)
                {
                    const float y = buffer.getSample (c, i);
                    peak = std::isfinite (y) ? juce::jmax (peak, std::abs (y)) : infinity;
                }
            }
        }

        return peak;
    }
}

// Every hostile value through every entrance: the parameter holds what the one rule makes of it,
// the host, the editor and the audio path all see that same value, and the output stays finite.
TEST (HostileValues, EveryEntranceHoldsValuesToTheRangeAndTheOutputStaysFinite)
{
    const int parameters[] = { ParameterTable::inputVol, ParameterTable::outputVol, ParameterTable::meqLowPeak,
                               ParameterTable::meqMidFreq, ParameterTable::eqpHighBoostBandwidth };
    const Entrance entrances[] = { Entrance::setParameter, Entrance::hostParameter, Entrance::stateDocument,
                                   Entrance::slotDocument, Entrance::presetDocument };

    for (auto entrance : entrances)
        for (int index : parameters)
            for (const auto& v : hostileValues)
            {
                SCOPED_TRACE (juce::String ((int) entrance) + " " + ParameterTable::id (index) + " " + v.text);
                ARO_TQ3AudioProcessor p;
                p.prepareToPlay (44100.0, 512);
                bringIn (p, entrance, index, v);

                const bool fromText = entrance != Entrance::setParameter && entrance != Entrance::hostParameter;
                const float expected = ! fromText ? v.held : (ParameterTable::stepCount (index) > 0 ? v.heldStep : v.heldText);
                EXPECT_EQ (p.getParameter (index), expected);

                // What the host shows, what the editor reads and what plays are one value.
                EXPECT_EQ (p.getParameters()[index]->getCurrentValueAsText(), p.getParameterText (index));
                EXPECT_LE (renderPeak (p, 8), outputBound);

                // A valid value repairs everything.
                p.setParameter (index, ParameterTable::defaultValue (index));
                EXPECT_EQ (p.getParameter (index), ParameterTable::defaultValue (index));
            }
}

// The largest settings the controls allow, at every rate band: the output stays finite and
// within the gain the controls allow, and does not grow over time.
TEST (HostileValues, TheLargestSettingsNeverRunAway)
{
    for (double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        for (bool saturation : { false, true })
        {
            SCOPED_TRACE (juce::String (rate) + (saturation ? " with saturation" : ""));
            ARO_TQ3AudioProcessor p;

            for (int i = 0; i < ParameterTable::numParameters; ++i)
                if (i != ParameterTable::bypass)
                    p.setParameter (i, 1.0f);

            p.setParameter (ParameterTable::saturationOn, saturation ? 1.0f : 0.0f);
            p.setParameter (ParameterTable::saturationAutoLevelOn, 0.0f);
            p.prepareToPlay (rate, 512);

            const float early = renderPeak (p, 40);
            const float late = renderPeak (p, 200);
            EXPECT_LE (early, outputBound);
            EXPECT_LE (late, outputBound);
            EXPECT_LE (late, early * 2.0f);
        }
    }
}

// A ramp whose value is no longer a finite number rests on its next target instead of staying
// stuck there for good.
TEST (HostileValues, ARampNeverLatchesOnANonFiniteValue)
{
    for (float bad : { quietNaN, infinity, -infinity })
    {
        LinearRamp ramp;
        ramp.length = 2048;
        ramp.rest (1.0f);
        ramp.current = bad;
        ramp.retarget (0.5f);
        EXPECT_EQ (ramp.current, 0.5f);
        EXPECT_FALSE (ramp.isRunning());
        ramp.retarget (0.25f);
        ramp.advance();
        EXPECT_TRUE (std::isfinite (ramp.current));
    }
}

//==============================================================================
namespace
{
    // A -20 dBFS sine at 100 Hz, where the low boost acts, through the processor; the peak in
    // dBFS once the ramps have settled.
    float sinePeakDecibels (ARO_TQ3AudioProcessor& p)
    {
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        const float amplitude = juce::Decibels::decibelsToGain (-20.0f);
        float peak = 0.0f;
        int n = 0;

        for (int block = 0; block < 60; ++block)
        {
            for (int i = 0; i < 512; ++i, ++n)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, amplitude * std::sin (2.0f * juce::MathConstants<float>::pi * 100.0f * (float) n / 48000.0f));

            p.processBlock (buffer, midi);

            if (block >= 30)
                peak = juce::jmax (peak, buffer.getMagnitude (0, 512));
        }

        return juce::Decibels::gainToDecibels (peak, -200.0f);
    }

    // A factory preset's document with two of its values replaced by a text.
    juce::String kickPunchWith (const juce::String& text)
    {
        size_t size = 0;
        const auto* data = FactoryContent::findPreset ("Factory/Drums/Kick Punch.atqp", size);
        auto document = juce::parseXML (juce::String::fromUTF8 ((const char*) data, (int) size));

        for (auto* value : document->getChildByName ("Properties")->getChildIterator())
            if (value->getStringAttribute ("property") == "outputVol" || value->getStringAttribute ("property") == "eqpLowBoost")
                value->getFirstChildElement()->setText (text);

        return document->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }

    // The preset's values as each kind of document carries them, loaded into a fresh processor.
    void loadAs (ARO_TQ3AudioProcessor& p, PatchDocument::Kind kind, const juce::String& presetText)
    {
        if (kind == PatchDocument::Kind::preset)
        {
            p.loadPresetDocument (juce::parseXML (presetText));
            return;
        }

        const auto values = presetText.fromFirstOccurrenceOf ("presetVersion=\"1.0\">", false, false)
                                      .upToLastOccurrenceOf ("</Properties>", false, false);
        const juce::String head ("<brintaPatch version=\"1.0\"><DeviceName>ARO-TQ3</DeviceName>"
                                 "<Properties deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\"");
        const auto channel = "<Channel channel=\"0\" presetPath=\"Kick.atqp\">" + values + "</Channel>";

        const auto block = kind == PatchDocument::Kind::slot
            ? frame (head + " activeChannel=\"0\">" + channel + "</Properties></brintaPatch>")
            : frame (head + " activePreset=\"0\"><Preset preset=\"0\" activeChannel=\"0\">" + channel + "</Preset></Properties></brintaPatch>");

        if (kind == PatchDocument::Kind::slot)
            p.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());
        else
            p.setStateInformation (block.getData(), (int) block.getSize());
    }
}

// "Kick Punch" with its OUTPUT and LOW BOOST damaged, in every kind of document: it never plays
// louder than the same document with those values at 0, and a preset load names what was damaged.
TEST (HostileValues, DamagedDocumentValuesNeverPlayLouderThanTheirSettingAtZero)
{
    const char* damaged[] = { "1e40", "99", "1.5", "-5", "inf", "-inf", "nan", "abc", "", "0.5 dB" };
    const PatchDocument::Kind kinds[] = { PatchDocument::Kind::state, PatchDocument::Kind::slot, PatchDocument::Kind::preset };

    for (auto kind : kinds)
    {
        ARO_TQ3AudioProcessor atZero;
        loadAs (atZero, kind, kickPunchWith ("0"));
        const float reference = sinePeakDecibels (atZero);
        EXPECT_LT (reference, -30.0f);   // OUTPUT at -20 dB

        for (auto* text : damaged)
        {
            SCOPED_TRACE (juce::String ((int) kind) + " \"" + text + "\"");
            ARO_TQ3AudioProcessor p;
            loadAs (p, kind, kickPunchWith (text));
            EXPECT_EQ (p.getParameter (ParameterTable::outputVol), 0.0f);
            EXPECT_EQ (p.getParameter (ParameterTable::eqpLowBoost), 0.0f);
            EXPECT_LE (sinePeakDecibels (p), reference + 1.0e-4f);

            if (kind == PatchDocument::Kind::preset)
            {
                EXPECT_EQ (p.damagedValuesOfLastLoad(), juce::StringArray ("LOW BOOST", "OUTPUT"));
            }
        }
    }

    // Within rounding of the range, a value is its edge and nothing is called damaged.
    ARO_TQ3AudioProcessor p;
    loadAs (p, PatchDocument::Kind::preset, kickPunchWith ("1.0000004"));
    EXPECT_EQ (p.getParameter (ParameterTable::outputVol), 1.0f);
    EXPECT_TRUE (p.damagedValuesOfLastLoad().isEmpty());
    loadAs (p, PatchDocument::Kind::preset, kickPunchWith ("0.25"));
    EXPECT_TRUE (p.damagedValuesOfLastLoad().isEmpty());
}

// Switches are two-state: whatever a host writes reads back as 0 or 1 (on above 0, as they play),
// before and after the state goes round, so that a host finds what it set.
TEST (HostileValues, SwitchesHoldZeroOrOne)
{
    for (int index : { ParameterTable::bypass, ParameterTable::saturationOn, ParameterTable::saturationAutoLevelOn,
                       ParameterTable::meqOn, ParameterTable::eqpOn, ParameterTable::phaseOn })
    {
        SCOPED_TRACE (ParameterTable::id (index));
        ARO_TQ3AudioProcessor p, q;
        auto* parameter = p.getParameters()[index];
        EXPECT_TRUE (parameter->isBoolean());
        EXPECT_EQ (parameter->getNumSteps(), 2);

        for (const auto& [written, held] : { std::pair { 0.228f, 1.0f }, std::pair { 1.0e-7f, 1.0f },
                                             std::pair { 0.0f, 0.0f }, std::pair { -0.3f, 0.0f }, std::pair { 1.0f, 1.0f } })
        {
            parameter->setValueNotifyingHost (written);
            EXPECT_EQ (parameter->getValue(), held) << written;

            juce::MemoryBlock state;
            p.getStateInformation (state);
            q.setStateInformation (state.getData(), (int) state.getSize());
            EXPECT_EQ (q.getParameters()[index]->getValue(), held) << written;
        }
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
