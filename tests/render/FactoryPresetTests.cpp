// The factory preset table, its documents, the installer that never replaces a file, and the
// demo signal.

#include "RenderTestSupport.h"
#include "tools/render/DemoSignal.h"
#include "tools/render/FactoryPresets.h"
#include "processor/FactoryContent.h"
#include <set>
#include <unistd.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace render_test;

TEST (FactoryPresets, TableHoldsADozenDistinctPresetsThatLoad)
{
    const auto& presets = FactoryPresets::all();
    EXPECT_GE (presets.size(), 12u);

    const std::set<juce::String> folders { "Drums", "Bass", "Vocals", "Mix Bus", "Mastering" };
    std::set<juce::String> paths, usedFolders;

    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset.relativePath());
        EXPECT_TRUE (paths.insert (preset.relativePath()).second) << "listed twice";
        EXPECT_EQ (folders.count (preset.folder), 1u);
        usedFolders.insert (preset.folder);
        EXPECT_TRUE (preset.relativePath().startsWith ("Factory/"));
        EXPECT_TRUE (preset.relativePath().endsWith (".atqp"));

        juce::String error;
        auto document = FactoryPresets::createDocument (preset, error);
        ASSERT_NE (document, nullptr) << error;

        // The written document loads into a fresh processor and gives exactly the table's values.
        ARO_TQ3AudioProcessor fromTable, fromDocument;
        ASSERT_TRUE (FactoryPresets::apply (preset, fromTable, error));
        EXPECT_TRUE (fromDocument.presetDiffers (document.get())) << "the preset changes nothing";
        EXPECT_EQ (fromDocument.loadPresetDocument (std::move (document)), presetLoaded);

        for (int i = 0; i < ARO_TQ3AudioProcessor::numParameters; ++i)
            EXPECT_EQ (fromDocument.getParameter (i), fromTable.getParameter (i)) << ParameterTable::id (i);
    }

    EXPECT_EQ (usedFolders, folders);
}

TEST (FactoryPresets, InstallerNeverReplacesAFile)
{
    TempFolder temp;
    const auto root = temp["Presets"];
    const auto& presets = FactoryPresets::all();

    // The user's own version of one preset, and a link left where another would go.
    const auto mine = root.getChildFile (presets[0].relativePath());
    ASSERT_TRUE (mine.getParentDirectory().createDirectory());
    ASSERT_TRUE (mine.replaceWithText ("my own kick"));

    const auto linked = root.getChildFile (presets[1].relativePath());
    ASSERT_EQ (::symlink ("/nonexistent/target", linked.getFullPathName().toRawUTF8()), 0);

    // The plug-in carries the table's presets and "Init.atqp".
    const auto carried = (size_t) FactoryContent::presets().size();
    ASSERT_EQ (carried, presets.size() + 1);

    auto report = FactoryPresets::install (root);
    ASSERT_TRUE (report.ok()) << report.error;
    EXPECT_EQ (report.kept, juce::StringArray (presets[0].relativePath(), presets[1].relativePath()));
    EXPECT_EQ ((size_t) report.written.size(), carried - 2);

    EXPECT_EQ (mine.loadFileAsString(), "my own kick");
    EXPECT_TRUE (linked.isSymbolicLink());

    // What was written is the processor's document, as a preset file reads.
    for (const auto& path : report.written)
    {
        ARO_TQ3AudioProcessor processor;
        EXPECT_EQ (processor.loadPresetDocument (PatchDocument::parseFile (root.getChildFile (path))), presetLoaded) << path;
        EXPECT_TRUE (root.getChildFile (path).loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << path;
    }

    // A second run writes nothing and touches nothing.
    const auto firstWritten = root.getChildFile (report.written[0]);
    firstWritten.replaceWithText ("edited by the user");
    report = FactoryPresets::install (root);
    ASSERT_TRUE (report.ok()) << report.error;
    EXPECT_TRUE (report.written.isEmpty());
    EXPECT_EQ ((size_t) report.kept.size(), carried);
    EXPECT_EQ (firstWritten.loadFileAsString(), "edited by the user");

    // No unfinished files are left behind.
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles))
        EXPECT_FALSE (entry.getFile().getFileName().contains ("_temp")) << entry.getFile().getFullPathName();
}

// The presets the plug-in carries are exactly what the table and the processor's writer make now:
// a change to either that was not written into resources/presets shows here.
TEST (FactoryPresets, CarriedFilesAreWhatTheTableWrites)
{
    TempFolder temp;
    juce::StringArray written;
    juce::String error;
    ASSERT_TRUE (FactoryPresets::writeAll (temp["fresh"], written, error)) << error;

    const auto carried = FactoryContent::presets();
    EXPECT_EQ (written.size(), carried.size());

    for (const auto& file : carried)
    {
        SCOPED_TRACE (file.relativePath);
        EXPECT_TRUE (written.contains (file.relativePath));
        juce::MemoryBlock fresh;
        ASSERT_TRUE (temp["fresh"].getChildFile (file.relativePath).loadFileAsData (fresh));
        EXPECT_TRUE (fresh == juce::MemoryBlock (file.data, file.size))
            << "resources/presets is out of date: aro-tq3-render --write-factory-presets resources/presets";
    }

    // "Init.atqp" is the default setting: a fresh processor does not differ from it.
    size_t size = 0;
    const auto* init = FactoryContent::findPreset ("Init.atqp", size);
    ASSERT_NE (init, nullptr);
    ARO_TQ3AudioProcessor fresh;
    EXPECT_FALSE (fresh.presetDiffers (juce::parseXML (juce::String::fromUTF8 ((const char*) init, (int) size)).get()));
}

TEST (FactoryPresets, InstallationIntoAnUnwritablePlaceFails)
{
    TempFolder temp;
    temp["blocked"].replaceWithText ("a file where the folder should be");
    const auto report = FactoryPresets::install (temp["blocked"]);
    EXPECT_FALSE (report.ok());
    EXPECT_TRUE (report.error.contains ("cannot create the folder")) << report.error;
    EXPECT_TRUE (report.written.isEmpty());
}

TEST (DemoSignal, IsAStereoGrooveAtMinusNineDecibels)
{
    const auto a = DemoSignal::generate (44100.0);
    const auto b = DemoSignal::generate (44100.0);

    EXPECT_EQ (a.getNumChannels(), 2);
    EXPECT_EQ (a.getNumSamples(), (int) (44100 * DemoSignal::defaultSeconds));
    EXPECT_NEAR (juce::Decibels::gainToDecibels (a.getMagnitude (0, a.getNumSamples())), -9.0f, 0.01f);
    EXPECT_EQ (a.getSample (0, 0), 0.0f);   // faded in

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); i += 97)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "not repeatable";

    // Lows and highs both present: a one-pole split at about 1 kHz leaves energy on each side.
    double lowEnergy = 0.0, highEnergy = 0.0, state = 0.0;
    const double coefficient = 1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / 44100.0);

    for (int i = 0; i < a.getNumSamples(); ++i)
    {
        const double x = a.getSample (0, i);
        state += coefficient * (x - state);
        lowEnergy += state * state;
        highEnergy += (x - state) * (x - state);
    }

    EXPECT_GT (lowEnergy, 5.0 * highEnergy);   // a groove is mostly low end
    EXPECT_GT (highEnergy, 0.01 * lowEnergy);  // but the hats are there
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
