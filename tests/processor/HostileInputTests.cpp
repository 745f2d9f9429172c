#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>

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
    EXPECT_TRUE (std::isinf (p.getParameter (20)));

    for (int slot = 1; slot < 12; ++slot)
    {
        p.setCurrentProgram (slot);
        const int expectedChannel = (slot == 4 || slot == 5) ? 0 : 1;   // out-of-range channels are ignored
        EXPECT_EQ (p.getActiveChannel(), expectedChannel) << slot;
        EXPECT_EQ (p.getPresetPath (1), "S" + juce::String (slot) + "C1.atqp");
        EXPECT_TRUE (std::isnan (p.getParameter (13)) || p.getParameter (13) == 0.0f || p.getParameter (13) == 0.125f);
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

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
