// The desktop's opener for the user manual and the web site: found on the PATH or not, and never
// leaving a finished child behind for the host to reap.
#include "editor/DesktopOpener.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
/** A PATH of one scratch folder, with or without an opener in it; the old PATH comes back after. */
struct ScratchPath
{
    explicit ScratchPath (bool withOpener)
    {
        savedPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
        folder.createDirectory();

        if (withOpener)
        {
            // Writes what it was asked to open, then takes its time, as a viewer does. The PATH
            // holds nothing else, so it names the tools it uses in full.
            const auto opener = folder.getChildFile ("xdg-open");
            opener.replaceWithText ("#!/bin/sh\nprintf '%s' \"$1\" > \"" + record().getFullPathName() + ".part\"\n"
                                    "/bin/mv \"" + record().getFullPathName() + ".part\" \"" + record().getFullPathName() + "\"\n/bin/sleep 1\n",
                                    false, false, "\n");
            opener.setExecutePermission (true);
        }

        ::setenv ("PATH", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchPath()
    {
        ::setenv ("PATH", savedPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::File record() const   { return folder.getChildFile ("opened.txt"); }

    juce::String savedPath;
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("tq3-opener-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())) };
};

/** The processes whose parent is this one: finished ones not yet reaped show as zombies. */
juce::StringArray childrenOfThisProcess()
{
    juce::StringArray children;
    const auto self = juce::String ((int) ::getpid());

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", {});

        if (fields.size() > 2 && fields[1] == self)
            children.add (entry.getFile().getFileName() + " " + fields[0]);
    }

    return children;
}
} // namespace

TEST (DesktopOpener, WithoutAnOpenerOnThePathNothingIsStarted)
{
    ScratchPath path (false);
    const auto manual = path.folder.getChildFile ("ARO-TQ3 Manual.pdf");
    ASSERT_TRUE (manual.replaceWithText ("%PDF"));

    EXPECT_EQ (DesktopOpener::openerProgram(), juce::File());
    EXPECT_FALSE (DesktopOpener::openDocument (manual));
    EXPECT_FALSE (DesktopOpener::openAddress (juce::URL ("https://www.brinta.example")));
    EXPECT_TRUE (childrenOfThisProcess().isEmpty()) << childrenOfThisProcess().joinIntoString ("; ");
}

// The opener gets the file or the address, runs on its own while the host goes on, and once it
// has finished no child of the host is left, finished or not.
TEST (DesktopOpener, TheOpenerRunsDetachedAndLeavesNoChildBehind)
{
    ScratchPath path (true);
    const auto manual = path.folder.getChildFile ("ARO-TQ3 Manual.pdf");
    ASSERT_TRUE (manual.replaceWithText ("%PDF"));

    for (const auto& [open, expected] : { std::pair<std::function<bool()>, juce::String> { [&] { return DesktopOpener::openDocument (manual); }, manual.getFullPathName() },
                                          std::pair<std::function<bool()>, juce::String> { [] { return DesktopOpener::openAddress (juce::URL ("https://www.brinta.example")); }, "https://www.brinta.example" } })
    {
        path.record().deleteFile();
        EXPECT_EQ (DesktopOpener::openerProgram(), path.folder.getChildFile ("xdg-open"));
        ASSERT_TRUE (open());

        for (int i = 0; i < 300 && ! path.record().existsAsFile(); ++i)
            juce::Thread::sleep (10);

        EXPECT_EQ (path.record().loadFileAsString(), expected);
        EXPECT_TRUE (childrenOfThisProcess().isEmpty()) << childrenOfThisProcess().joinIntoString ("; ");
    }

    // Only web addresses go to the browser.
    EXPECT_FALSE (DesktopOpener::openAddress (juce::URL ("file:///etc/passwd")));
}

namespace
{
class OpenerInTheEditor : public EditorTest::EditorFixture {};
} // namespace

// In the editor: with nothing to open them with, "User Manual" and "Brinta Website" say where the
// file and the address are.
TEST_F (OpenerInTheEditor, NoProgramToOpenWithIsReportedWithThePlace)
{
    const auto manual = ARO_TQ3AudioProcessorEditor::userManualFile();
    ASSERT_TRUE (manual.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (manual.replaceWithText ("%PDF"));
    open().desktopCanOpen = false;
    auto& alert = child<BrintaAlertComponent> ("alert_");

    editor->performFileMenuItem (ARO_TQ3AudioProcessorEditor::userManualItem);
    EXPECT_EQ (editor->openedDocument, manual);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "No program to open the user manual was found. The manual is at: \"" + manual.getFullPathName() + "\"");
    ASSERT_TRUE (EditorTest::click (*ControlsTest::child<juce::Button> (alert, "OK")));

    editor->performFileMenuItem (ARO_TQ3AudioProcessorEditor::websiteItem);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "No web browser was found. The web site is at: " + ARO_TQ3AudioProcessorEditor::websiteAddress());
}
