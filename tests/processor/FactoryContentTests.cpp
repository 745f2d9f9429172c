// What the plug-in carries (the presets, the manual) and how it puts them into a user's folders:
// what is missing appears, what exists is never touched, and a failure leaves things as they were.
#include "processor/FactoryContent.h"
#include "processor/FirstUseInstaller.h"
#include "processor/PatchDocument.h"
#include "processor/ARO_TQ3AudioProcessor.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// A temporary folder that lives for one test. The constructor creates it and the destructor
// deletes it with everything below it, so each test starts from an empty folder and leaves nothing
// behind.
struct Scratch
{
    Scratch()   { root.createDirectory(); }
    ~Scratch()  { root.deleteRecursively(); }

    // The random 64-bit suffix in hexadecimal keeps separate runs from sharing a folder. Because
    // this member is initialised before the constructor body runs, createDirectory already sees
    // the final path.
    juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tq3-factory-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())) };
};

// Lists every regular file below the folder, recursively and without hidden files, as paths
// relative to the folder, so a listing can be compared with a count of carried presets.
juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
        paths.add (entry.getFile().getRelativePathFrom (folder));

    // The sort is case-sensitive (ignoreCase is false), which gives a fixed order no matter how
    // the directory iterator returns entries.
    paths.sort (false);
    return paths;
}
} // namespace

TEST (FactoryContent, CarriesInitAndTheFactoryPresetsAsLoadablePresetFiles)
{
    const auto presets = FactoryContent::presets();
    // At least 13 presets must be carried, whatever else is added later.
    ASSERT_GE (presets.size(), 13);

    int inFactory = 0;

    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset.relativePath);
        EXPECT_TRUE (preset.relativePath.endsWith (".atqp"));
        // The prefix uses the platform separator, so relativePath is expected in native form:
        // "Factory/..." on POSIX.
        inFactory += preset.relativePath.startsWith (juce::String ("Factory") + juce::File::getSeparatorString()) ? 1 : 0;

        // Each preset gets a fresh processor, so one preset's values cannot make a later load look
        // correct.
        ARO_TQ3AudioProcessor processor;
        // The byte count is passed explicitly, so decoding stops at the preset's size and does not
        // look for a terminator.
        auto document = juce::parseXML (juce::String::fromUTF8 ((const char*) preset.data, (int) preset.size));
        EXPECT_EQ (processor.loadPresetDocument (std::move (document)), presetLoaded);
    }

    // All presets but one lie below Factory. The one outside it is the Init preset at the root,
    // which the next lookup finds.
    EXPECT_EQ (inFactory, presets.size() - 1);
    size_t size = 0;
    EXPECT_NE (FactoryContent::findPreset ("Init.atqp", size), nullptr);
    EXPECT_NE (FactoryContent::findPreset ("Factory/Drums/Kick Punch.atqp", size), nullptr);
    // Backslashes are accepted as well as forward slashes, so the same name finds the preset on
    // any platform.
    EXPECT_NE (FactoryContent::findPreset ("Factory\\Drums\\Kick Punch.atqp", size), nullptr);
    EXPECT_EQ (FactoryContent::findPreset ("Factory/Drums/Nothing.atqp", size), nullptr);
    // The failed lookup above resets size to 0, so a size left over from the earlier hits cannot
    // be paired with the null result.
    EXPECT_EQ (size, 0u);
}

// A first installation writes everything; later ones bring back only what was deleted, and leave
// alone what the user changed, made or linked, and anything that is not a preset of ours.
TEST (FactoryContent, InstallingWritesOnlyWhatIsMissing)
{
    Scratch scratch;
    const auto folder = scratch.root.getChildFile ("Presets");
    const auto carried = FactoryContent::presets();

    // On an empty target, the first installation creates the folders and writes every carried
    // preset.
    auto report = FactoryContent::installPresets (folder);
    ASSERT_TRUE (report.ok()) << report.error;
    EXPECT_EQ (report.written.size(), carried.size());
    // The listing has exactly the carried count, so the installer wrote no extra files.
    EXPECT_EQ (filesBelow (folder).size(), carried.size());

    const auto changed = folder.getChildFile ("Factory/Drums/Kick Punch.atqp");
    const auto deleted = folder.getChildFile ("Factory/Vocals/Warm Vocal.atqp");
    const auto mine = folder.getChildFile ("Mine/Kick Punch.atqp");   // a user preset with a factory name
    const auto linkedAway = folder.getChildFile ("Factory/Bass/Round Bottom.atqp");
    ASSERT_TRUE (changed.replaceWithText ("the user's own kick"));
    ASSERT_TRUE (deleted.deleteFile());
    ASSERT_TRUE (mine.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (mine.replaceWithText ("mine"));
    ASSERT_TRUE (linkedAway.deleteFile());
    // A dangling symbolic link now stands where a preset was. Its target does not exist, yet the
    // installer must leave the link in place and not write through it.
    ASSERT_EQ (::symlink ("/nonexistent/elsewhere.atqp", linkedAway.getFullPathName().toRawUTF8()), 0);

    report = FactoryContent::installPresets (folder);
    ASSERT_TRUE (report.ok()) << report.error;
    // Only the deleted preset comes back. The written list holds paths relative to the folder.
    EXPECT_EQ (report.written, juce::StringArray (deleted.getRelativePathFrom (folder)));
    EXPECT_EQ (changed.loadFileAsString(), "the user's own kick");
    EXPECT_EQ (mine.loadFileAsString(), "mine");
    EXPECT_TRUE (linkedAway.isSymbolicLink());

    size_t size = 0;
    const auto* shipped = FactoryContent::findPreset ("Factory/Vocals/Warm Vocal.atqp", size);
    juce::MemoryBlock back;
    ASSERT_TRUE (deleted.loadFileAsData (back));
    // The restored file matches the embedded preset byte for byte.
    EXPECT_TRUE (back == juce::MemoryBlock (shipped, size));

    // A stop asked for before the first file writes nothing.
    ASSERT_TRUE (deleted.deleteFile());
    // The second argument is a stop request that the installer asks before each file. Here it
    // answers true at once, so nothing is written.
    report = FactoryContent::installPresets (folder, [] { return true; });
    EXPECT_TRUE (report.written.isEmpty());
    EXPECT_FALSE (deleted.exists());
}

// A folder that cannot be made (a file in its way; read-only folders fail the same way, but not
// for the superuser, who writes anywhere): nothing is written there, the failure is reported, and
// the rest goes on.
TEST (FactoryContent, FailuresAreReportedAndTheRestGoesOn)
{
    Scratch scratch;
    const auto folder = scratch.root.getChildFile ("Presets");
    ASSERT_TRUE (folder.getChildFile ("Factory").createDirectory().wasOk());
    // A plain file named Drums sits where the drum presets' folder must be made.
    ASSERT_TRUE (folder.getChildFile ("Factory/Drums").replaceWithText ("a file where a folder belongs"));

    const auto report = FactoryContent::installPresets (folder);
    EXPECT_FALSE (report.ok());
    EXPECT_TRUE (report.error.contains ("Drums")) << report.error;
    // Presets outside the blocked folder, at the root and under Vocals, are still written after
    // the failure.
    EXPECT_TRUE (report.written.contains ("Init.atqp")) << report.written.joinIntoString (", ");
    EXPECT_TRUE (report.written.contains ("Factory/Vocals/Warm Vocal.atqp"));
    // The file in the way is neither replaced nor removed.
    EXPECT_EQ (folder.getChildFile ("Factory/Drums").loadFileAsString(), "a file where a folder belongs");
}

TEST (FactoryContent, WritesFailWhereTheFolderCannotBeMade)
{
    Scratch scratch;
    const auto blocked = scratch.root.getChildFile ("Presets");
    // The preset folder itself is a file here, so no preset can be written anywhere below it.
    ASSERT_TRUE (blocked.replaceWithText ("a file where the preset folder belongs"));

    const auto report = FactoryContent::installPresets (blocked);
    EXPECT_FALSE (report.ok());
    EXPECT_TRUE (report.error.contains ("cannot create the folder")) << report.error;
    EXPECT_TRUE (report.written.isEmpty());
    EXPECT_EQ (blocked.loadFileAsString(), "a file where the preset folder belongs");
}

TEST (FactoryContent, TheManualIsCopiedOnceAndNeverReplaced)
{
    Scratch scratch;
    const auto bundled = scratch.root.getChildFile ("bundle/Contents/Resources/ARO-TQ3 Manual.pdf");
    const auto target = scratch.root.getChildFile ("Documents/Brinta/User Manuals/ARO-TQ3 Manual.pdf");
    ASSERT_TRUE (bundled.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (bundled.replaceWithText ("%PDF- the manual"));

    auto report = FactoryContent::installManual (bundled, target);
    ASSERT_TRUE (report.ok()) << report.error;
    EXPECT_EQ (target.loadFileAsString(), "%PDF- the manual");

    ASSERT_TRUE (target.replaceWithText ("the user's annotated copy"));
    // The target already exists, so nothing is copied, even though its content now differs from
    // the bundled manual.
    report = FactoryContent::installManual (bundled, target);
    EXPECT_TRUE (report.written.isEmpty());
    EXPECT_EQ (target.loadFileAsString(), "the user's annotated copy");

    // A missing source is reported as a failure and leaves no empty or partial destination file.
    report = FactoryContent::installManual (scratch.root.getChildFile ("missing.pdf"), scratch.root.getChildFile ("copy.pdf"));
    EXPECT_FALSE (report.ok());
    EXPECT_FALSE (scratch.root.getChildFile ("copy.pdf").exists());
}

// The manual is found beside the binary of every format: in a VST3 bundle's resources, in an LV2
// bundle or beside a Standalone, and in an installation prefix's documentation folder.
TEST (FactoryContent, TheManualIsLookedForWhereEachFormatCarriesIt)
{
    // These paths are only used to build candidates and are never touched on disk, so they need
    // not exist.
    const juce::File vst3 ("/opt/x/ARO-TQ3.vst3/Contents/x86_64-linux/ARO-TQ3.so");
    const juce::File lv2 ("/opt/x/ARO-TQ3.lv2/ARO-TQ3.so");
    const juce::File standalone ("/usr/bin/aro-tq3");

    // Each format is checked at its own index. Index 0 is the Resources folder of the bundle the
    // binary sits in, index 1 is beside the binary, and index 2 is share/doc under the prefix
    // above bin, in a folder named after the binary.
    EXPECT_EQ (FactoryContent::manualPlacesBeside (vst3)[0].getFullPathName(), "/opt/x/ARO-TQ3.vst3/Contents/Resources/ARO-TQ3 Manual.pdf");
    EXPECT_EQ (FactoryContent::manualPlacesBeside (lv2)[1].getFullPathName(), "/opt/x/ARO-TQ3.lv2/ARO-TQ3 Manual.pdf");
    EXPECT_EQ (FactoryContent::manualPlacesBeside (standalone)[2].getFullPathName(), "/usr/share/doc/aro-tq3/ARO-TQ3 Manual.pdf");
}

TEST (FactoryContent, TheFactoryFolderIsRecognisedHoweverItIsWritten)
{
    Scratch scratch;
    const auto folder = scratch.root.getChildFile ("Presets");
    ASSERT_TRUE (folder.getChildFile ("Factory/Drums").createDirectory().wasOk());
    ASSERT_TRUE (folder.getChildFile ("Mine").createDirectory().wasOk());
    // Mine/Shortcut is a symbolic link to Factory, so a path through it lands inside the factory
    // folder even though its text never names it.
    ASSERT_EQ (::symlink (folder.getChildFile ("Factory").getFullPathName().toRawUTF8(),
                          folder.getChildFile ("Mine/Shortcut").getFullPathName().toRawUTF8()), 0);

    // The cases cover the folder itself, a different letter case, ".." that climbs back into
    // Factory, the link, a sibling whose name only starts with Factory, a preset at the root, and
    // files that do not exist yet.
    const std::pair<const char*, bool> cases[] = {
        { "Factory", true },                    { "Factory/Drums/Kick Punch.atqp", true },
        { "factory/drums/New.atqp", true },     { "Mine/../Factory/New.atqp", true },
        { "Mine/Shortcut/New.atqp", true },     { "Mine/New.atqp", false },
        { "Factory Copy/New.atqp", false },     { "Init.atqp", false },
    };

    for (const auto& [path, inFactory] : cases)
        EXPECT_EQ (FactoryContent::isInFactoryFolder (folder.getChildFile (path), folder), inFactory) << path;

    // A default-constructed File has an empty path and is never taken to be inside the folder.
    EXPECT_FALSE (FactoryContent::isInFactoryFolder (juce::File(), folder));
}
