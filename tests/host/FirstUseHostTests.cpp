// The first use of the built VST3 on a machine, as a DAW loads it with a user's empty home folder:
// the presets and the manual it carries appear, what the user has is left byte for byte, and a
// documents folder that cannot be written leaves a plug-in that works all the same.
#include "tools/vst3-host/PluginHost.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>

namespace
{
const juce::File builtBundle { juce::File (TQ3_VST3_BUNDLE).getLinkedTarget() };

/** A home folder of its own for the plug-in, and a copy of the built bundle that carries a
    manual (the manual's build is not needed for this test), removed afterwards. */
class FirstUse : public ::testing::Test
{
protected:
    static void SetUpTestSuite()     { gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    static void TearDownTestSuite()  { gui.reset(); }

    void SetUp() override
    {
        if (const char* h = std::getenv ("HOME"))
            savedHome = h;

        scratch = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("tq3-first-use-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        home = scratch.getChildFile ("home");
        ASSERT_TRUE (home.createDirectory().wasOk());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

        bundle = scratch.getChildFile ("ARO-TQ3.vst3");
        ASSERT_TRUE (builtBundle.copyDirectoryTo (bundle));
        const auto manual = bundle.getChildFile ("Contents/Resources/ARO-TQ3 Manual.pdf");
        ASSERT_TRUE (manual.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (manual.replaceWithText ("%PDF-1.7 the manual that travels with the plug-in"));
    }

    void TearDown() override
    {
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        scratch.deleteRecursively();
    }

    juce::File documents() const       { return home.getChildFile ("Documents"); }
    juce::File presetFolder() const    { return documents().getChildFile ("Brinta/Presets/ARO-TQ3"); }
    juce::File userManual() const      { return documents().getChildFile ("Brinta/User Manuals/ARO-TQ3 Manual.pdf"); }

    /** Loads the bundle as a host does and waits up to five seconds for `done`. */
    PluginHost::Loaded loadAndWaitFor (const std::function<bool()>& done)
    {
        auto loaded = PluginHost::load (bundle, 48000.0, 256);

        for (int i = 0; i < 500 && ! done(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return loaded;
    }

    static float renderPeak (juce::AudioPluginInstance& instance)
    {
        instance.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        float peak = 0.0f;

        for (int block = 0; block < 20; ++block)
        {
            for (int i = 0; i < 256; ++i)
            {
                const float x = 0.25f * std::sin (0.05f * (float) (block * 256 + i));
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, x);
            }

            instance.processBlock (buffer, midi);
            peak = std::max (peak, buffer.getMagnitude (0, 256));
        }

        return peak;
    }

    static inline std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    juce::String savedHome;
    juce::File scratch, home, bundle;
};

juce::StringArray presetsBelow (const juce::File& folder)
{
    juce::StringArray paths;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.atqp", juce::File::findFiles))
        paths.add (entry.getFile().getRelativePathFrom (folder));

    paths.sort (false);
    return paths;
}
} // namespace

TEST_F (FirstUse, ThePresetsAndTheManualAppearInAnEmptyHome)
{
    const auto expected = presetFolder().getChildFile ("Factory/Mastering/Tape Warmth.atqp");
    auto loaded = loadAndWaitFor ([&] { return expected.existsAsFile() && userManual().existsAsFile(); });
    ASSERT_TRUE (loaded) << loaded.error;

    EXPECT_TRUE (presetFolder().getChildFile ("Init.atqp").existsAsFile());
    EXPECT_EQ (presetsBelow (presetFolder()).size(), 14) << presetsBelow (presetFolder()).joinIntoString (", ");
    EXPECT_TRUE (presetsBelow (presetFolder()).contains ("Factory/Drums/Kick Punch.atqp"));
    EXPECT_EQ (userManual().loadFileAsString(), "%PDF-1.7 the manual that travels with the plug-in");
    EXPECT_GT (renderPeak (*loaded.instance), 0.01f);
}

// A changed factory preset, and a user's own preset that has a factory preset's name in another
// folder, stay as they are; a factory preset the user deleted comes back.
TEST_F (FirstUse, WhatTheUserHasStaysByteForByte)
{
    const auto changed = presetFolder().getChildFile ("Factory/Drums/Kick Punch.atqp");
    const auto mine = presetFolder().getChildFile ("My Drums/Kick Punch.atqp");
    const auto myManual = userManual();

    for (const auto& [file, text] : { std::pair { changed, "<brintaPatch>the user's kick</brintaPatch>" },
                                      std::pair { mine, "<brintaPatch>another kick</brintaPatch>" },
                                      std::pair { myManual, "%PDF my own notes" } })
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // The 14 carried presets, one of them the user's version, and the user's own.
    auto loaded = loadAndWaitFor ([&] { return presetsBelow (presetFolder()).size() == 15; });
    ASSERT_TRUE (loaded) << loaded.error;
    loaded.instance.reset();

    EXPECT_EQ (changed.loadFileAsString(), "<brintaPatch>the user's kick</brintaPatch>");
    EXPECT_EQ (mine.loadFileAsString(), "<brintaPatch>another kick</brintaPatch>");
    EXPECT_EQ (myManual.loadFileAsString(), "%PDF my own notes");
    EXPECT_EQ (presetsBelow (presetFolder()).size(), 15);

    // Deleted, it comes back with the next session.
    const auto snare = presetFolder().getChildFile ("Factory/Drums/Snare Crack.atqp");
    ASSERT_TRUE (snare.deleteFile());
    loaded = loadAndWaitFor ([&] { return snare.existsAsFile(); });
    ASSERT_TRUE (loaded) << loaded.error;
    EXPECT_TRUE (snare.existsAsFile());
    EXPECT_EQ (changed.loadFileAsString(), "<brintaPatch>the user's kick</brintaPatch>");
}

// Nothing can be written below the documents folder (here a file stands where the maker's folder
// belongs, which stops every user, the superuser too): the plug-in loads, plays, opens its editor
// and keeps its state all the same.
TEST_F (FirstUse, ADocumentsFolderThatCannotBeWrittenLeavesAWorkingPlugIn)
{
    ASSERT_TRUE (documents().createDirectory().wasOk());
    ASSERT_TRUE (documents().getChildFile ("Brinta").replaceWithText ("not a folder"));

    auto loaded = PluginHost::load (bundle, 48000.0, 256);
    ASSERT_TRUE (loaded) << loaded.error;
    auto& plugin = *loaded.instance;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    EXPECT_GT (renderPeak (plugin), 0.01f);
    plugin.getParameters()[8]->setValueNotifyingHost (0.6f);
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    plugin.getParameters()[8]->setValueNotifyingHost (0.1f);
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_NEAR (plugin.getParameters()[8]->getValue(), 0.6f, 1e-6f);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 800);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    editor.reset();

    EXPECT_EQ (documents().getChildFile ("Brinta").loadFileAsString(), "not a folder");
}
