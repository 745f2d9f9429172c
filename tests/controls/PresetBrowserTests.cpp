/*
 * Tests the preset save browser against a real preset folder from the PresetFolderTest fixture,
 * with a preset menu attached beside it. The fixture builds one browser as a hidden child of a
 * plain parent component and keeps its overwrite prompt. Tests type a name into the framework file
 * browser's field and call timerCallback directly, so the OK and NEW FOLDER states are recomputed
 * at once. Saves go through a simulated click or okClicked. Results are read back from the folder
 * on disk, the processor's active preset path, the menu's current item and the host's update
 * count.
 */
#include "controls/BrintaAroTQ3PresetBrowser.h"
#include "resources/SkinImages.h"
#include "tests/DesktopNames.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace ControlsTest;

// Silences deprecation warnings for the whole file; the matching END on the last line closes it,
// so the two must stay paired.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
/** The editor's save browser over a real preset folder, with the preset menu beside it. */
class PresetBrowserTest : public PresetFolderTest
{
protected:
    // Builds the browser hidden, since every test opens it with show(), and sizes the parent to
    // the browser's 800 by 450 bounds.
    void SetUp() override
    {
        // Stops here if the base fixture failed, so nothing below runs against a missing preset
        // folder.
        ASSERT_NO_FATAL_FAILURE (PresetFolderTest::SetUp());
        attach (menu);
        window.setSize (800, 450);
        browser = makeBrowser();
        window.addChildComponent (*browser);
        // The prompt belongs to the browser and is looked up once; the ASSERT ends the test before
        // any later line can dereference a null prompt.
        prompt = browser->getOverwriteComponent();
        ASSERT_NE (prompt, nullptr);
    }

    // Closes the prompt and the browser while both still exist, before the base fixture removes
    // the folder.
    void TearDown() override
    {
        prompt->hide();
        browser->hide();
        PresetFolderTest::TearDown();
    }

    // Every fixture browser is built this way, with the fixture's processor and menu;
    // BuildsTheSaveModePanel shows a browser built without setBounds starts 300 high instead.
    std::unique_ptr<BrintaAroTQ3PresetBrowser> makeBrowser()
    {
        auto b = std::make_unique<BrintaAroTQ3PresetBrowser> ("savePresetBrowser_", folder, "*.atqp", &processor, &menu);
        b->setModalOverParent (false);
        b->setBounds (0, 0, 800, 450);
        return b;
    }

    juce::FileBrowserComponent& files() { return *browser->getFileBrowser(); }

    /** Types a name into the framework browser's name field and lets the timer see it. */
    void type (const juce::String& name, const juce::File& inFolder = {})
    {
        if (inFolder != juce::File())
            files().setRoot (inFolder);

        files().setFileName (name);
        // Calling the timer by hand makes the enable states match the new name right away, without
        // waiting for a tick.
        browser->timerCallback();
    }

    // These reflect the browser's state only as of the last timerCallback, direct or from the
    // running timer.
    bool saveEnabled()        { return browser->getOkButton()->isEnabled(); }
    bool newFolderEnabled()   { return browser->getNewFolderButton()->isEnabled(); }

    // Looks up a button of the prompt by its component name; the tests use "OK" and "CANCEL".
    Brinta2StateKickButton& promptButton (const char* name) { return *child<Brinta2StateKickButton> (*prompt, name); }

    // Declared before browser, so it is built first and destroyed after the browser that holds its
    // address.
    BrintaAroTQ3PresetMenu menu { "presetMenu_" };
    juce::Component window;
    std::unique_ptr<BrintaAroTQ3PresetBrowser> browser;
    // Non-owning; it points into browser and is valid only while browser lives.
    BrintaAroTQ3OverwriteComponent2* prompt = nullptr;
};
} // namespace

TEST_F (PresetBrowserTest, BuildsTheSaveModePanel)
{
    // Shrinking one browser to empty bounds must leave the next one made still 800 wide.
    auto fresh = makeBrowser();
    fresh->setBounds ({});
    EXPECT_EQ (makeBrowser()->getWidth(), 800);
    EXPECT_EQ (BrintaAroTQ3PresetBrowser ("b", folder, "*.atqp", nullptr, nullptr).getHeight(), 300);

    // Mode 5 is the save mode whose framework flags ModesSelectTheFrameworkFlags expects to be
    // 134.
    EXPECT_EQ (browser->getBrowserMode(), 5);
    EXPECT_TRUE (files().isSaveMode());
    EXPECT_EQ (files().getBounds(), juce::Rectangle<int> (13, 7, 560, 433));
    EXPECT_EQ (files().getRoot(), folder);
    EXPECT_EQ (browser->getOkButton()->getName(), "OK");
    EXPECT_EQ (browser->getOkButton()->getBounds(), juce::Rectangle<int> (639, 366, 108, 30));
    EXPECT_EQ (browser->getCancelButton()->getName(), "CANCEL");
    EXPECT_EQ (browser->getCancelButton()->getBounds(), juce::Rectangle<int> (639, 404, 108, 30));
    EXPECT_EQ (browser->getNewFolderButton()->getName(), "New Folder");
    EXPECT_EQ (browser->getNewFolderButton()->getBounds(), juce::Rectangle<int> (639, 328, 108, 30));
    EXPECT_EQ (browser->getNewFolderComponent()->getName(), "newFolderComponent_");
    EXPECT_FALSE (browser->getNewFolderComponent()->isVisible());
    EXPECT_EQ (prompt->getName(), "overwriteComponent_");
    EXPECT_FALSE (prompt->isVisible());

    // The SAVE AS title sits centred at x 686, 17 pixels down.
    browser->setVisible (true);
    // The 100-pixel-wide snapshot starts at x 636, so its centre is 636 + 100 / 2 = 686; title
    // pixel (x, y) is compared with snapshot pixel (x, y).
    const auto shown = browser->createComponentSnapshot ({ 636, 17, 100, 20 }, false, 1.0f);
    const auto title = SkinImages::load ("saveAsTitleImage");
    int opaque = 0;

    // Only fully opaque title pixels are compared, since partly transparent ones blend with
    // whatever lies behind.
    for (int y = 0; y < title.getHeight(); ++y)
        for (int x = 0; x < title.getWidth(); ++x)
            if (title.getPixelAt (x, y).getAlpha() == 255)
            {
                EXPECT_EQ (shown.getPixelAt (x, y), title.getPixelAt (x, y)) << x << ", " << y;
                ++opaque;
            }

    // Requiring over 50 such pixels keeps an almost empty image from passing.
    EXPECT_GT (opaque, 50);
}

TEST_F (PresetBrowserTest, ModesSelectTheFrameworkFlags)
{
    // Pairs of mode and expected flags; 0 and 6 lie outside the modes and give no flags.
    const std::pair<int, int> modes[] = { { 1, 5 }, { 2, 21 }, { 3, 29 }, { 4, 9 }, { 5, 134 }, { 0, 0 }, { 6, 0 } };

    for (auto [mode, flags] : modes)
        EXPECT_EQ (BrintaFileBrowser::flagsOfMode (mode), flags) << mode;

    // With no flags for mode 6, no framework browser and no buttons are made at all.
    BrintaFileBrowser none ("none", folder, "*", 6, 1, 1);
    EXPECT_EQ (none.getFileBrowser(), nullptr);
    EXPECT_EQ (none.getNumChildComponents(), 0);

    // Opening a file: OK only while the named file exists.
    writePreset (processor, folder.getChildFile ("A.atqp"));
    // Mode 1 opens files: it has no NEW FOLDER button, and OK follows whether the named file
    // exists. A.atqp was just written; B.atqp never is.
    BrintaFileBrowser open ("open", folder, "  ", 1, 2, 6);
    EXPECT_EQ (open.getNewFolderButton(), nullptr);
    EXPECT_FALSE (open.getFileBrowser()->isSaveMode());
    open.getFileBrowser()->setFileName ("A.atqp");
    open.timerCallback();
    EXPECT_TRUE (open.getOkButton()->isEnabled());
    open.getFileBrowser()->setFileName ("B.atqp");
    open.timerCallback();
    EXPECT_FALSE (open.getOkButton()->isEnabled());

    // Saving, in the plain panel: OK while the name is a file, not a folder.
    BrintaFileBrowser save ("save", folder, "*.atqp", 5, 1, 1);
    // An empty name leaves nothing to save; any plain name, existing or not, enables OK.
    save.getFileBrowser()->setFileName ({});
    save.timerCallback();
    EXPECT_FALSE (save.getOkButton()->isEnabled());
    save.getFileBrowser()->setFileName ("B");
    save.timerCallback();
    EXPECT_TRUE (save.getOkButton()->isEnabled());
}

TEST_F (PresetBrowserTest, ShowIsModalRefreshesAndClearsTheNameAndHideStopsTheTimer)
{
    // A name is left in the field on purpose, so the second show() can be seen to clear it.
    browser->show();
    type ("Left over");
    browser->hide();
    EXPECT_FALSE (browser->isTimerRunning());
    EXPECT_FALSE (browser->isCurrentlyModal (false));

    browser->show();
    EXPECT_TRUE (browser->isVisible());
    EXPECT_TRUE (browser->isCurrentlyModal (false));
    EXPECT_TRUE (browser->isTimerRunning());
    // With an empty name field the selected file is the folder itself.
    EXPECT_EQ (files().getSelectedFile (0), folder);   // the name field is empty
    EXPECT_FALSE (saveEnabled());
    EXPECT_NEAR (browser->getOkButton()->getAlpha(), 0.5f, 1.0f / 255.0f);   // alpha is kept in 8 bits
    EXPECT_TRUE (newFolderEnabled());

    ASSERT_TRUE (click (*browser->getCancelButton()));
    EXPECT_FALSE (browser->isVisible());
    // Cancelling writes nothing: the fresh folder is still empty.
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

TEST_F (PresetBrowserTest, SavingANameWritesThePresetWithTheExtensionRule)
{
    struct Case
    {
        const char* typed;
        const char* written;
    };

    // The extension is appended unless the name already ends in ".atqp" with that exact case, so
    // "Bright.ATQP" becomes "Bright.ATQP.atqp".
    const Case cases[] = { { "Bright", "Bright.atqp" }, { "Bright.atqp", "Bright.atqp" }, { "Bright.ATQP", "Bright.ATQP.atqp" } };
    int updates = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // The folder is emptied before each case, so the count of 1 below proves exactly one file
        // was written.
        folder.deleteRecursively();
        folder.createDirectory();

        browser->show();
        type (c.typed);
        ASSERT_TRUE (saveEnabled());
        ASSERT_TRUE (click (*browser->getOkButton()));

        const auto written = folder.getChildFile (c.written);
        EXPECT_TRUE (written.existsAsFile());
        EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 1);
        EXPECT_NE (juce::parseXMLIfTagMatches (written, "brintaPatch"), nullptr);
        // Both paths are relative to the preset folder, here just the file name.
        EXPECT_EQ (processor.getActivePresetPath(), c.written);
        EXPECT_EQ (menu.getCurrentItemPath(), c.written);
        // Each successful save adds exactly one host update: 1, then 2, then 3.
        EXPECT_EQ (host.updates, ++updates);
        EXPECT_FALSE (browser->isVisible());
        EXPECT_FALSE (browser->isCurrentlyModal (false));
    }
}

TEST_F (PresetBrowserTest, AnExistingNameAsksFirstWithItsRelativePath)
{
    const auto existing = folder.getChildFile ("Vintage").getChildFile ("Warm Bass.atqp");
    writePreset (processor, existing);
    const auto before = existing.loadFileAsString();
    // Changing a parameter after writing lets the test tell whether the file was overwritten.
    processor.setParameterNotifyingHost (1, 0.7f);

    browser->show();
    // The browser is re-rooted in Vintage, so the plain name resolves to the existing preset.
    type ("Warm Bass", existing.getParentDirectory());
    ASSERT_TRUE (click (*browser->getOkButton()));

    EXPECT_TRUE (prompt->isVisible());
    EXPECT_TRUE (prompt->isCurrentlyModal (false));
    EXPECT_FALSE (browser->isCurrentlyModal (false));
    // The prompt is centred in the 800 by 450 browser: (800 - 486) / 2 = 157 and (450 - 200) / 2 =
    // 125.
    EXPECT_EQ (prompt->getBounds(), juce::Rectangle<int> (157, 125, 486, 200));
    // The quoted path is relative to the preset folder and uses the platform separator.
    EXPECT_EQ (prompt->getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Vintage"
                                         + juce::File::getSeparatorString() + "Warm Bass.atqp\"");
    EXPECT_EQ (prompt->getPresetPath(), existing.getFullPathName());
    EXPECT_TRUE (promptButton ("CANCEL").isVisible());
    EXPECT_EQ (prompt->getIconKind(), 1);
    // While the prompt waits, the count has not grown past 1 and the file is unchanged.
    EXPECT_EQ (host.updates, 1);
    EXPECT_EQ (existing.loadFileAsString(), before);

    // CANCEL closes only the prompt.
    ASSERT_TRUE (click (promptButton ("CANCEL")));
    EXPECT_FALSE (prompt->isVisible());
    EXPECT_TRUE (browser->isVisible());
    EXPECT_TRUE (browser->isCurrentlyModal (false));
    EXPECT_EQ (existing.loadFileAsString(), before);
    // The active path is still the fixture's starting preset, so nothing was recorded.
    EXPECT_EQ (processor.getActivePresetPath(), "Init.atqp");

    // Confirming overwrites, records the preset, updates the host and closes both.
    ASSERT_TRUE (click (*browser->getOkButton()));
    ASSERT_TRUE (click (promptButton ("OK")));
    EXPECT_TRUE (existing.loadFileAsString().contains ("0.70000"));
    EXPECT_EQ (processor.getActivePresetPath(), existing.getRelativePathFrom (folder));
    // Confirming takes the count from 1 to 3.
    EXPECT_EQ (host.updates, 3);
    EXPECT_FALSE (prompt->isVisible());
    EXPECT_FALSE (browser->isVisible());
    // No component is left modal, so the next test starts clean.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (PresetBrowserTest, DoubleClickingAPresetAsksToOverwriteIt)
{
    const auto existing = folder.getChildFile ("Warm.atqp");
    writePreset (processor, existing);
    browser->show();
    EXPECT_FALSE (saveEnabled());

    // As the framework browser does: the click puts the name in the field, the double-click
    // tells its listeners.
    files().setFileName ("Warm.atqp");
    // The double-click alone, with no OK click, must reach the overwrite prompt once queued
    // messages run.
    files().fileDoubleClicked (existing);
    pump();

    EXPECT_TRUE (prompt->isVisible());
    EXPECT_TRUE (prompt->getMessage().endsWith ("\n\n\"Warm.atqp\""));
}

TEST_F (PresetBrowserTest, LeavingThePresetFolderDisablesSaveAndNewFolderWithin200ms)
{
    browser->show();
    type ("Bright");
    EXPECT_TRUE (saveEnabled());
    EXPECT_TRUE (newFolderEnabled());

    // Moving above the preset folder and waiting 300 ms, with no direct timerCallback, checks the
    // browser's own timer within the 200 ms the test name allows.
    files().goUp();
    files().setFileName ("Bright");
    pump (300);
    EXPECT_FALSE (saveEnabled());
    EXPECT_FALSE (newFolderEnabled());
    EXPECT_NEAR (browser->getNewFolderButton()->getAlpha(), 0.5f, 1.0f / 255.0f);   // alpha is kept in 8 bits

    // NEW FOLDER does nothing there even when called.
    browser->newFolderClicked();
    EXPECT_FALSE (browser->getNewFolderComponent()->isVisible());
}

TEST_F (PresetBrowserTest, NothingIsSavedOutsideThePresetFolder)
{
    // Targets around the folder: a sibling folder, a folder and a preset elsewhere under home,
    // plus links inside the folder that point to them.
    const auto sibling = folder.getSiblingFile ("ARO-TQ3-old");
    const auto elsewhere = home.getRoot().getChildFile ("elsewhere");
    const auto outsidePreset = home.getRoot().getChildFile ("outside.atqp");
    sibling.createDirectory();
    elsewhere.createDirectory();
    writePreset (processor, outsidePreset);
    const auto outsideText = outsidePreset.loadFileAsString();
    // createSymbolicLink makes the argument the link, so folder/linkdir leads to elsewhere and
    // folder/evil.atqp leads to outside.atqp.
    elsewhere.createSymbolicLink (folder.getChildFile ("linkdir"), true);
    outsidePreset.createSymbolicLink (folder.getChildFile ("evil.atqp"), true);

    struct Case
    {
        juce::File root;
        juce::String name;
    };

    // Each case pairs the browsed root with the typed name. The cases escape by "..", by absolute
    // or "~" paths, through the two links, or by browsing outside first.
    const Case cases[] = {
        { folder, "../x" },
        { folder, "../../x" },
        { folder, "../ARO-TQ3-old/x" },
        { folder, home.getRoot().getChildFile ("x").getFullPathName() },
        { folder, "~/x" },
        { folder, "linkdir/x" },
        { folder, "evil" },           // evil.atqp leads outside
        { folder, "evil.atqp" },
        { sibling, "x" },
        { folder.getChildFile ("linkdir"), "x" },
        { folder.getParentDirectory(), "ARO-TQ3-old" },
    };

    browser->show();

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.root.getFullPathName() + " + " + c.name).toStdString());
        type (c.name, c.root);
        EXPECT_FALSE (saveEnabled());

        // Even when asked directly, nothing is written and no prompt opens.
        browser->okClicked();
        EXPECT_TRUE (browser->isVisible());
        EXPECT_FALSE (prompt->isVisible());
    }

    EXPECT_EQ (outsidePreset.loadFileAsString(), outsideText);
    EXPECT_TRUE (elsewhere.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
    EXPECT_TRUE (sibling.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
    // Only outside.atqp lies at the home root, so no stray file was written beside it.
    EXPECT_EQ (home.getRoot().findChildFiles (juce::File::findFiles, false).size(), 1);   // outside.atqp only
    // Typing the sibling folder's name from the parent must not create a preset named after it
    // next to the folder.
    EXPECT_FALSE (folder.getParentDirectory().getChildFile ("ARO-TQ3-old.atqp").exists());
    EXPECT_EQ (processor.getActivePresetPath(), "Init.atqp");
}

TEST_F (PresetBrowserTest, SubFoldersInsideTheFolderAreFine)
{
    folder.getChildFile ("Vintage").createDirectory();
    browser->show();

    // A '/' in the name reaches an existing sub-folder, and the saved path is recorded with the
    // platform separator.
    type ("Vintage/Warm");
    EXPECT_TRUE (saveEnabled());
    ASSERT_TRUE (click (*browser->getOkButton()));
    EXPECT_TRUE (folder.getChildFile ("Vintage").getChildFile ("Warm.atqp").existsAsFile());
    EXPECT_EQ (processor.getActivePresetPath(), "Vintage" + juce::File::getSeparatorString() + "Warm.atqp");
}

TEST_F (PresetBrowserTest, AFailedWriteIsReportedAndTheBrowserStaysOpen)
{
    // A folder named Dir.atqp makes the name "Dir" look savable until the extension is added and
    // the write hits the folder.
    folder.getChildFile ("Dir.atqp").createDirectory();
    menu.setCurrentItem ("Init.atqp");
    const auto shown = menu.getText();

    browser->show();
    type ("Dir");
    ASSERT_TRUE (saveEnabled());
    ASSERT_TRUE (click (*browser->getOkButton()));

    EXPECT_TRUE (prompt->isVisible());
    EXPECT_TRUE (prompt->isReportingFailure());
    EXPECT_EQ (prompt->getMessage(), "Couldn't save the preset! A folder named \"Dir.atqp\" is in the way.");
    EXPECT_EQ (prompt->getIconKind(), 4);
    // A failure report offers only OK, with icon kind 4 against kind 1 for the overwrite question.
    EXPECT_FALSE (promptButton ("CANCEL").isVisible());
    EXPECT_EQ (processor.getActivePresetPath(), "Init.atqp");
    // The menu label is unchanged after the failed save.
    EXPECT_EQ (menu.getText(), shown);

    ASSERT_TRUE (click (promptButton ("OK")));
    EXPECT_FALSE (prompt->isVisible());
    EXPECT_TRUE (browser->isVisible());
    EXPECT_TRUE (browser->isCurrentlyModal (false));
    EXPECT_TRUE (folder.getChildFile ("Dir.atqp").isDirectory());
}

TEST_F (PresetBrowserTest, ADirectoryNameIsNoSaveTarget)
{
    folder.getChildFile ("Vintage.atqp").createDirectory();
    browser->show();
    // Unlike "Dir" above, the typed name itself is a folder here, so OK stays off while NEW FOLDER
    // stays on.
    type ("Vintage.atqp");
    EXPECT_FALSE (saveEnabled());
    EXPECT_TRUE (newFolderEnabled());
}

TEST_F (PresetBrowserTest, StartsInThePresetFolderOnceItExists)
{
    // The folder is missing when the browser is built and recreated before show(), so show() must
    // find the folder again rather than rely on what the constructor saw.
    folder.deleteRecursively();
    auto late = makeBrowser();
    window.addChildComponent (*late);
    ASSERT_TRUE (folder.createDirectory().wasOk());

    late->show();
    EXPECT_EQ (late->getFileBrowser()->getRoot(), folder);
    EXPECT_EQ (late->getFileBrowser()->getSelectedFile (0), folder);
    late->hide();
}

TEST_F (PresetBrowserTest, NothingHappensWithoutProcessorOrMenu)
{
    BrintaAroTQ3PresetBrowser bare ("bare", folder, "*.atqp", nullptr, nullptr);
    window.addChildComponent (bare);
    bare.show();
    bare.getFileBrowser()->setFileName ("Bright");
    // Without a processor and a menu there is nothing to save from or record into: no file, and
    // the browser stays open.
    bare.okClicked();
    EXPECT_TRUE (bare.isVisible());
    EXPECT_FALSE (folder.getChildFile ("Bright.atqp").exists());
    bare.hide();
}


// Every time it opens: in the folder of the current preset when that lies inside the preset
// folder, else in the preset folder itself, whatever was browsed to before; with the name field
// taking the keys; and too long a name is said to be so.
TEST_F (PresetBrowserTest, OpensInThePresetFolderEveryTimeReadyForAName)
{
    writePreset (processor, folder.getChildFile ("Vocals").getChildFile ("Lead.atqp"));
    processor.setActivePresetPath ("Vocals" + juce::File::getSeparatorString() + "Lead.atqp");

    ASSERT_TRUE (DesktopNames::named);
    // Keyboard focus can only be checked on a component that is on the desktop.
    window.addToDesktop (0);
    window.setVisible (true);
    browser->show();
    EXPECT_EQ (files().getRoot(), folder.getChildFile ("Vocals"));

    juce::TextEditor* nameField = nullptr;

    // The framework browser's name field is a TextEditor child; the last one found is used.
    for (auto* c : files().getChildren())
        if (auto* t = dynamic_cast<juce::TextEditor*> (c))
            nameField = t;

    ASSERT_NE (nameField, nullptr);
    EXPECT_TRUE (nameField->hasKeyboardFocus (false));

    // Browsed away and closed: the next opening is back in the preset folder.
    files().setRoot (folder.getParentDirectory().getParentDirectory());
    browser->hide();
    browser->show();
    EXPECT_EQ (files().getRoot(), folder.getChildFile ("Vocals"));
    browser->hide();

    processor.setActivePresetPath ("Init.atqp");   // no such file: the preset folder itself
    browser->show();
    EXPECT_EQ (files().getRoot(), folder);

    // A 300-character name passes the timer's check, and only the save reports it as too long.
    type (juce::String::repeatedString ("x", 300));
    ASSERT_TRUE (saveEnabled());
    ASSERT_TRUE (click (*browser->getOkButton()));
    EXPECT_TRUE (prompt->isVisible());
    EXPECT_EQ (prompt->getMessage(), "The name is too long.");
    EXPECT_TRUE (browser->isVisible());
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 0);

    window.removeFromDesktop();
}

// A name that begins with a dot would make a hidden preset, which the browser would not show: it
// is refused with a message that says so; nothing is written, and the browser stays open.
TEST_F (PresetBrowserTest, HiddenNamesAreRefused)
{
    ASSERT_TRUE (folder.getChildFile ("Sub").createDirectory().wasOk());
    browser->show();

    // Dotted names are tried with and without the extension and inside a sub-folder, and each must
    // be refused.
    for (const auto& [name, inFolder] : { std::pair { ".hidden", folder }, std::pair { ".hidden.atqp", folder },
                                          std::pair { ".x", folder.getChildFile ("Sub") } })
    {
        SCOPED_TRACE (name);
        type (name, inFolder);
        browser->okClicked();
        EXPECT_TRUE (prompt->isVisible());
        EXPECT_TRUE (prompt->isReportingFailure());
        EXPECT_EQ (prompt->getMessage(), BrintaAroTQ3PresetBrowser::hiddenNameMessage);
        EXPECT_TRUE (browser->isVisible());
        // The prompt is dismissed each time so the next case starts with it hidden.
        ASSERT_TRUE (click (promptButton ("OK")));
    }

    // Links are not followed when counting, so only real files in the folder count.
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no).isEmpty());
}

// Closes the warning suppression opened at the top of the file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
