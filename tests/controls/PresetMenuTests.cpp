/*
 * Tests the preset menu, a label that lists the preset folder's .atqp files as a popup tree. It
 * tracks the current preset by id and by path, and marks a modified preset with a trailing star.
 * It also loads and saves presets, but only inside the folder. ScriptedPresetMenu overrides
 * runMenu, so a mouse-down returns a scripted id instead of opening a popup, and it keeps the menu
 * it would have shown. Helpers flatten a PopupMenu, find a named sub-menu and gather ticked texts.
 * Paths are written with '/' and converted to the platform separator before comparing.
 */
#include "controls/BrintaAroTQ3PresetMenu.h"
#include "tests/controls/ControlsTestSupport.h"

#include <csignal>
#include <set>
#include <sys/resource.h>

using namespace ControlsTest;

// The processor speaks the host's index-based parameter interface, which JUCE marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
/** The preset menu with the popup replaced by a scripted choice, since a popup window cannot be
    put on a bare test display. */
class ScriptedPresetMenu : public BrintaAroTQ3PresetMenu
{
public:
    // Uses the same component name the editor gives the real menu.
    ScriptedPresetMenu() : BrintaAroTQ3PresetMenu ("presetMenu_") {}

    // The id runMenu hands back; 0 plays the part of a dismissed menu.
    int choice = 0;
    // Counts runMenu calls, so a test can prove no menu was opened at all.
    int menusShown = 0;
    // A copy kept after runMenu returns, so items can be inspected afterwards.
    juce::PopupMenu lastShown;

protected:
    int runMenu (juce::PopupMenu& menu) override
    {
        ++menusShown;
        lastShown = menu;
        return choice;
    }
};

// A snapshot of one menu item's text, id and flags.
struct Entry
{
    juce::String text;
    int id;
    bool enabled, ticked, isSubMenu;
};

// Iterates without recursion, so a sub-menu appears as a single entry with isSubMenu set and its
// items are not listed.
std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text, item.itemID, item.isEnabled, item.isTicked, item.subMenu != nullptr });
    }

    return entries;
}

// Returns the first item with this text that has a sub-menu.
const juce::PopupMenu& subMenuOf (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;

    // On a miss the failure is recorded without stopping the test, and a static empty menu is
    // returned so callers never get a dangling reference.
    static const juce::PopupMenu none;
    ADD_FAILURE() << "no sub-menu " << text;
    return none;
}

/** Texts of the ticked items anywhere in the tree. */
std::set<juce::String> tickedItems (const juce::PopupMenu& menu)
{
    std::set<juce::String> ticked;

    // The iterator is recursive here, so ticks inside sub-menus count; the set collapses equal
    // texts.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().isTicked)
            ticked.insert (it.getItem().text);

    return ticked;
}

// For example, "S/C.atqp" becomes "S\C.atqp" where the separator is a backslash and stays
// unchanged elsewhere.
juce::String platformPath (const juce::String& path)
{
    return path.replaceCharacter ('/', juce::File::getSeparatorChar());
}

class PresetMenuTest : public PresetFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (PresetFolderTest::SetUp());
        // Each test gets a fresh menu, attached as in the fixture's other tests.
        menu = std::make_unique<ScriptedPresetMenu>();
        attach (*menu);
    }

    /** The file names of a folder's presets, in the order the platform lists them. */
    juce::StringArray listedPresets (const juce::File& dir) const
    {
        // Not sorted here, so root-file texts are compared with this list rather than with fixed
        // names.
        juce::StringArray names;

        for (const auto& f : dir.findChildFiles (juce::File::findFiles, false, "*.atqp"))
            names.add (f.getFileName());

        return names;
    }

    // The scripted choice must be set before the mouse-down, because the press is what calls
    // runMenu.
    void choose (int id)
    {
        menu->choice = id;
        menu->mouseDown (mouseEventAt (*menu, { 5, 5 }));
    }

    // Ids are one-based: item index i has id i + 1, so getNextItemId 4 means indices 0 to 2. A
    // missing name gives 0, which choose() treats like a dismissal.
    int idOf (const juce::String& name) const
    {
        for (int i = 0; i < menu->getNextItemId() - 1; ++i)
            if (menu->getItemName (i) == name)
                return i + 1;

        return 0;
    }

    std::unique_ptr<ScriptedPresetMenu> menu;
};
} // namespace

//==============================================================================
TEST_F (PresetMenuTest, StartsAsAnEmptyCentredWhiteLabelRootedAtTheDocuments)
{
    ScriptedPresetMenu fresh;
    EXPECT_EQ (fresh.getName(), "presetMenu_");
    EXPECT_TRUE (fresh.getText().isEmpty());
    EXPECT_EQ (fresh.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (fresh.findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_FALSE (fresh.isEditableOnSingleClick());
    EXPECT_FALSE (fresh.isEditableOnDoubleClick());
    // A fresh menu is rooted at the user's documents folder until the fixture points it elsewhere.
    EXPECT_EQ (fresh.getRootFolder(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName());
    // Ids start at 1, and 0 means no current item.
    EXPECT_EQ (fresh.getNextItemId(), 1);
    EXPECT_EQ (fresh.getCurrentItemId(), 0);
    EXPECT_FALSE (fresh.isModified());
}

TEST_F (PresetMenuTest, SubFoldersComeFirstAndIdsFollowThePostOrder)
{
    writePreset (processor, folder.getChildFile ("A.atqp"));
    writePreset (processor, folder.getChildFile ("B.atqp"));
    writePreset (processor, folder.getChildFile ("S").getChildFile ("C.atqp"));

    // Ids are given in post-order: S/C.atqp gets 1, and the two root files get 2 and 3.
    menu->refreshMenu();
    const auto rootFiles = listedPresets (folder);
    ASSERT_EQ (rootFiles.size(), 2);

    // Root menu: the sub-menu S, then the root's presets with the ids after C's.
    const auto* root = menu->getRootMenu();
    ASSERT_NE (root, nullptr);
    const auto entries = entriesOf (*root);
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].text, "S");
    EXPECT_TRUE (entries[0].isSubMenu);
    EXPECT_TRUE (entries[0].enabled);

    for (int i = 0; i < 2; ++i)
    {
        // Item texts keep the .atqp extension, while getItemName and the label drop it.
        EXPECT_EQ (entries[(size_t) i + 1].text, rootFiles[i]);   // with the extension
        EXPECT_EQ (entries[(size_t) i + 1].id, i + 2);
        EXPECT_FALSE (entries[(size_t) i + 1].isSubMenu);
    }

    const auto sub = entriesOf (subMenuOf (*root, "S"));
    ASSERT_EQ (sub.size(), 1u);
    EXPECT_EQ (sub[0].text, "C.atqp");
    EXPECT_EQ (sub[0].id, 1);

    EXPECT_EQ (menu->getNextItemId(), 4);
    EXPECT_EQ (menu->getItemName (0), "C");
    EXPECT_EQ (menu->getItemPath (0), folder.getChildFile ("S").getChildFile ("C.atqp").getFullPathName());
    // Index 3 is one past the last item (index 2), and -1 is before the first; both give empty
    // strings.
    EXPECT_EQ (menu->getItemPath (3), "");
    EXPECT_EQ (menu->getItemName (-1), "");

    // Stepping follows the ids and wraps at both ends; the label shows names without extension.
    const auto lastName = rootFiles[1].upToLastOccurrenceOf (".", false, false);
    menu->selectItem (3);
    EXPECT_EQ (menu->getText(), lastName);
    // From id 3, the last one, the next item wraps to id 1; the previous item from 1 wraps back to
    // 3.
    menu->selectNextItem();
    EXPECT_EQ (menu->getCurrentItemId(), 1);
    EXPECT_EQ (menu->getCurrentItemPath(), platformPath ("S/C.atqp"));
    EXPECT_EQ (menu->getText(), "C");
    menu->selectPreviousItem();
    EXPECT_EQ (menu->getCurrentItemId(), 3);
    EXPECT_EQ (menu->getCurrentItemPath(), rootFiles[1]);
    EXPECT_EQ (menu->getText(), lastName);
}

// However the file system lists them: folders first, then presets, each in the order people read
// names, and the arrows step through that order.
TEST_F (PresetMenuTest, EntriesAreInNaturalOrderWithoutRegardToCase)
{
    // Mixed case and numbers: natural order puts "Preset 1", "preset 2" and "Preset 10" in that
    // order, and "Bass 9" before "bass 10".
    for (auto* name : { "smile.atqp", "Preset 10.atqp", "Gentle Glue.atqp", "preset 2.atqp", "Preset 1.atqp", "alpha.atqp" })
        writePreset (processor, folder.getChildFile (name));

    for (auto* name : { "vocals", "Drums", "bass 10", "Bass 9" })
        writePreset (processor, folder.getChildFile (name).getChildFile ("X.atqp"));

    menu->refreshMenu();
    juce::StringArray shown;

    for (const auto& entry : entriesOf (*menu->getRootMenu()))
        shown.add (entry.text);

    EXPECT_EQ (shown.joinIntoString ("|"),
               "Bass 9|bass 10|Drums|vocals|alpha.atqp|Gentle Glue.atqp|Preset 1.atqp|preset 2.atqp|Preset 10.atqp|smile.atqp");

    // The arrows go through the same order, the folders' presets first.
    menu->setCurrentItem ("alpha.atqp");
    juce::StringArray stepped;

    for (int i = 0; i < 6; ++i)
    {
        stepped.add (menu->getText());
        menu->selectNextItem();
    }

    EXPECT_EQ (stepped.joinIntoString ("|"), "alpha|Gentle Glue|Preset 1|preset 2|Preset 10|smile");
    EXPECT_EQ (menu->getCurrentItemPath(), platformPath ("Bass 9/X.atqp"));
    menu->selectPreviousItem();
    menu->selectPreviousItem();
    EXPECT_EQ (menu->getText(), "Preset 10");
}

TEST_F (PresetMenuTest, NestedFoldersEmptyFoldersAndOtherFiles)
{
    writePreset (processor, folder.getChildFile ("S").getChildFile ("C.atqp"));
    writePreset (processor, folder.getChildFile ("S").getChildFile ("T").getChildFile ("D.atqp"));
    writePreset (processor, folder.getChildFile ("A.atqp"));
    folder.getChildFile ("Empty").createDirectory();
    folder.getChildFile ("notes.txt").replaceWithText ("not a preset");

    menu->refreshMenu();

    // D lies deepest, so it is numbered first; C follows, and the root's own preset comes last.
    EXPECT_EQ (menu->getNextItemId(), 4);
    EXPECT_EQ (menu->getItemName (0), "D");
    EXPECT_EQ (menu->getItemName (1), "C");
    EXPECT_EQ (menu->getItemName (2), "A");

    const auto& s = subMenuOf (*menu->getRootMenu(), "S");
    const auto sEntries = entriesOf (s);
    ASSERT_EQ (sEntries.size(), 2u);
    // Inside S, as at the root, the sub-folder T comes before the preset C.atqp.
    EXPECT_EQ (sEntries[0].text, "T");
    EXPECT_EQ (sEntries[1].text, "C.atqp");

    // An empty sub-folder is a disabled sub-menu; the text file is no item.
    for (const auto& e : entriesOf (*menu->getRootMenu()))
    {
        EXPECT_NE (e.text, "notes.txt");

        if (e.text == "Empty")
        {
            EXPECT_TRUE (e.isSubMenu);
            EXPECT_FALSE (e.enabled);
        }
    }

    // Without sub-folders only the root's files are items.
    menu->setIncludeSubfolders (false);
    menu->refreshMenu();
    EXPECT_EQ (menu->getNextItemId(), 2);
    ASSERT_EQ (entriesOf (*menu->getRootMenu()).size(), 1u);
    EXPECT_EQ (entriesOf (*menu->getRootMenu())[0].text, "A.atqp");
}

TEST_F (PresetMenuTest, ALinkBackUpTheTreeIsNotFollowedInCircles)
{
    writePreset (processor, folder.getChildFile ("S").getChildFile ("C.atqp"));
    // S/loop links back to the preset folder; following it would list C again without end.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("S").getChildFile ("loop"), true));

    menu->refreshMenu();
    // A next id of 2 means C was numbered once.
    EXPECT_EQ (menu->getNextItemId(), 2);
    EXPECT_EQ (menu->getItemName (0), "C");
}

TEST_F (PresetMenuTest, CurrentItemIsTickedWhicheverSeparatorThePathUses)
{
    writePreset (processor, folder.getChildFile ("A.atqp"));
    writePreset (processor, folder.getChildFile ("S").getChildFile ("C.atqp"));

    // Both separators must resolve to the same item, id 1, with the path stored using the platform
    // separator.
    for (const auto* path : { "S/C.atqp", "S\\C.atqp" })
    {
        SCOPED_TRACE (path);
        menu->setCurrentItem (path);
        EXPECT_EQ (menu->getCurrentItemPath(), platformPath ("S/C.atqp"));
        EXPECT_EQ (menu->getCurrentItemId(), 1);
        EXPECT_EQ (menu->getText(), "C");
        EXPECT_FALSE (menu->isModified());
        EXPECT_EQ (tickedItems (*menu->getRootMenu()), std::set<juce::String> { "C.atqp" });
    }

    // A path that names no preset is still shown, with the mark, and the id stays.
    menu->setCurrentItem ("Gone/Warm Bass.atqp");
    EXPECT_EQ (menu->getText(), "Warm Bass*");
    EXPECT_TRUE (menu->isModified());
    EXPECT_EQ (menu->getCurrentItemId(), 1);
    EXPECT_TRUE (tickedItems (*menu->getRootMenu()).empty());

    menu->setCurrentItem ("Init.atqp");
    EXPECT_EQ (menu->getText(), "Init*");
}

TEST_F (PresetMenuTest, ModifiedMarkNeverDoubles)
{
    writePreset (processor, folder.getChildFile ("A.atqp"));
    menu->setCurrentItem ("A.atqp");

    // Marking twice still leaves a single star.
    menu->markModified();
    menu->markModified();
    EXPECT_EQ (menu->getText(), "A*");
    EXPECT_TRUE (menu->isModified());

    // Selecting the item again clears both the star and the flag.
    menu->selectItem (1);
    EXPECT_EQ (menu->getText(), "A");
    EXPECT_FALSE (menu->isModified());

    // The flag alone decides: set without the text, the mark is not added again.
    menu->setModified (true);
    EXPECT_EQ (menu->getText(), "A");
    menu->markModified();
    EXPECT_EQ (menu->getText(), "A");
}

TEST_F (PresetMenuTest, SelectingOutsideTheItemsIsIgnored)
{
    // No presets at all: stepping does nothing.
    menu->refreshMenu();
    // With no items, both steps must leave id 0 and an empty label.
    menu->selectNextItem();
    menu->selectPreviousItem();
    EXPECT_EQ (menu->getCurrentItemId(), 0);
    EXPECT_TRUE (menu->getText().isEmpty());

    writePreset (processor, folder.getChildFile ("A.atqp"));
    writePreset (processor, folder.getChildFile ("B.atqp"));
    menu->setCurrentItem ("A.atqp");
    const int id = menu->getCurrentItemId();

    // With two items the ids are 1 and 2, so 0, -1, 3 and 99 all fall outside. The id and the
    // starred text must both survive each attempt.
    for (int bad : { 0, -1, 3, 99 })
    {
        menu->markModified();
        menu->selectItem (bad);
        EXPECT_EQ (menu->getCurrentItemId(), id) << bad;
        EXPECT_EQ (menu->getText(), "A*") << bad;
    }
}

TEST_F (PresetMenuTest, ChoosingNotifiesOnlyForANewPresetOrAMarkedName)
{
    writePreset (processor, folder.getChildFile ("A.atqp"));
    writePreset (processor, folder.getChildFile ("B.atqp"));
    menu->setCurrentItem ("A.atqp");

    struct Recorder : juce::Label::Listener
    {
        explicit Recorder (BrintaOptionMenuTree& m) : menu (m) {}

        void labelTextChanged (juce::Label* label) override
        {
            ++calls;
            // Reads the menu while the listener runs, to see what it already holds at notification
            // time.
            pathAtCall = menu.getCurrentItemPath();
            textAtCall = label->getText();
        }

        BrintaOptionMenuTree& menu;
        int calls = 0;
        juce::String pathAtCall, textAtCall;
    } recorder (*menu);

    menu->addListener (&recorder);
    const int a = idOf ("A"), b = idOf ("B");

    // A different preset: one call, made before the text changes, with the new path readable.
    choose (b);
    EXPECT_EQ (recorder.calls, 1);
    EXPECT_EQ (recorder.pathAtCall, "B.atqp");
    // The listener runs after the path has moved to B and before the label text changes from "A".
    EXPECT_EQ (recorder.textAtCall, "A");
    EXPECT_EQ (menu->getText(), "B");
    EXPECT_EQ (menu->lastShown.getNumItems(), 2);

    // The same preset again, unmodified: nobody hears of it.
    choose (b);
    // Choosing the item that is already current and unmarked does not notify.
    EXPECT_EQ (recorder.calls, 1);

    // The same preset with the mark: the mark goes, and the listener reloads.
    menu->markModified();
    // With the star set, choosing the same item clears it and notifies again, so a listener can
    // reload the file.
    choose (b);
    EXPECT_EQ (recorder.calls, 2);
    EXPECT_EQ (menu->getText(), "B");
    EXPECT_FALSE (menu->isModified());

    // Dismissed, or an id the menu does not have: nothing.
    for (int none : { 0, -1, 99 })
    {
        choose (none);
        EXPECT_EQ (recorder.calls, 2);
        EXPECT_EQ (menu->getCurrentItemId(), b);
    }

    choose (a);
    EXPECT_EQ (recorder.calls, 3);
    EXPECT_EQ (recorder.pathAtCall, "A.atqp");
    EXPECT_EQ (menu->getText(), "A");
    menu->removeListener (&recorder);
}

// A listener that could not load the chosen preset puts back the one that is still loaded: the
// menu shows it, mark and all, choosing the same file again tries again, and the arrows step on
// from the file that was chosen.
TEST_F (PresetMenuTest, AChoiceTheListenerCannotUseLeavesTheLoadedPresetShown)
{
    for (auto* name : { "A.atqp", "B.atqp", "C.atqp" })
        writePreset (processor, folder.getChildFile (name));

    menu->setCurrentItem ("A.atqp");
    menu->markModified();

    struct Refuser : juce::Label::Listener
    {
        explicit Refuser (BrintaAroTQ3PresetMenu& m) : menu (m) {}
        // Puts A back, with its star, from inside the notification, the way a listener that failed
        // to load B would.
        void labelTextChanged (juce::Label*) override   { ++calls; menu.showStillLoaded ("A.atqp", true); }
        BrintaAroTQ3PresetMenu& menu;
        int calls = 0;
    } refuser (*menu);

    menu->addListener (&refuser);

    // Because A, not B, is current after each refusal, choosing B again notifies again.
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        choose (idOf ("B"));
        EXPECT_EQ (refuser.calls, attempt);
        EXPECT_EQ (menu->getText(), "A*");
        EXPECT_EQ (menu->getCurrentItemPath(), "A.atqp");
        EXPECT_TRUE (menu->isModified());
    }

    menu->removeListener (&refuser);
    menu->selectNextItem();
    EXPECT_EQ (menu->getText(), "C");
}

TEST_F (PresetMenuTest, AnEmptyOrMissingFolderOpensNoMenu)
{
    // The folder has no presets, so no menu is opened; once the folder is deleted, still none is
    // opened and no item becomes current.
    choose (1);
    EXPECT_EQ (menu->menusShown, 0);

    folder.deleteRecursively();
    choose (1);
    EXPECT_EQ (menu->menusShown, 0);
    EXPECT_EQ (menu->getCurrentItemId(), 0);
}

//==============================================================================
TEST_F (PresetMenuTest, LoadPresetReadsFromTheRootOrAFullPath)
{
    // Parameter 1 is set to 0.8 before writing, so a load is visible against a new processor's
    // default of 0.5.
    processor.setParameterNotifyingHost (1, 0.8f);
    writePreset (processor, folder.getChildFile ("Bright.atqp"));
    writePreset (processor, folder.getChildFile ("Sub").getChildFile ("Warm.atqp"));

    // A root-relative name, a full path, and a sub-folder path with either separator must all
    // reach the same files.
    const juce::String paths[] = { "Bright.atqp", folder.getChildFile ("Bright.atqp").getFullPathName(), "Sub/Warm.atqp", "Sub\\Warm.atqp" };

    for (const auto& path : paths)
    {
        SCOPED_TRACE (path.toStdString());
        ARO_TQ3AudioProcessor other;
        ASSERT_NEAR (other.getParameter (1), 0.5f, 1.0e-6f);
        EXPECT_EQ (menu->loadPreset (&other, path), presetLoaded);
        EXPECT_NEAR (other.getParameter (1), 0.8f, 1.0e-5f);
    }
}

TEST_F (PresetMenuTest, LoadPresetReturnsTheProcessorsCodeOrZeroWhenNothingWasRead)
{
    auto newer = processor.createPresetDocument();
    // Setting presetVersion to "1.1" marks the document as coming from a newer version; a file of
    // that kind is reported with its own code.
    newer->getChildByName ("Properties")->setAttribute ("presetVersion", "1.1");
    ASSERT_TRUE (newer->writeTo (folder.getChildFile ("Newer.atqp"), {}));
    folder.getChildFile ("Folder.atqp").createDirectory();
    // An unclosed tag, so the file exists but cannot be parsed.
    folder.getChildFile ("Broken.atqp").replaceWithText ("<brintaPatch");

    ARO_TQ3AudioProcessor other;
    EXPECT_EQ (menu->loadPreset (&other, "Newer.atqp"), presetFromNewerVersion);
    EXPECT_EQ (menu->loadPreset (&other, "Broken.atqp"), presetNotLoaded);
    EXPECT_EQ (menu->loadPreset (&other, "Missing.atqp"), presetNotLoaded);
    EXPECT_EQ (menu->loadPreset (&other, "Folder.atqp"), presetNotLoaded);
    EXPECT_EQ (menu->loadPreset (&other, ""), presetNotLoaded);
    // A null processor reads nothing even when the file exists.
    EXPECT_EQ (menu->loadPreset (nullptr, "Newer.atqp"), presetNotLoaded);
}

namespace
{
/** Preset files around the preset folder that no path given to the menu may reach, and links
    inside the folder that lead to them. */
struct OutsideFiles
{
    // Writes three presets outside the folder and two links inside it that lead to them; paths
    // lists ways of naming those files from the menu's point of view.
    OutsideFiles (ARO_TQ3AudioProcessor& processor, const juce::File& home, const juce::File& folder)
        : outside (home.getChildFile ("outside.atqp")),
          sibling (folder.getSiblingFile ("ARO-TQ3-old").getChildFile ("x.atqp")),
          outsideDir (home.getChildFile ("elsewhere"))
    {
        writePreset (processor, outside);
        writePreset (processor, sibling);
        writePreset (processor, outsideDir.getChildFile ("y.atqp"));
        outside.createSymbolicLink (folder.getChildFile ("link.atqp"), true);
        outsideDir.createSymbolicLink (folder.getChildFile ("linkdir"), true);

        paths = { outside.getRelativePathFrom (folder),                  // ../../../../outside.atqp
                  "../ARO-TQ3-old/x.atqp",
                  "Sub/../../ARO-TQ3-old/x.atqp",
                  outside.getFullPathName(),
                  sibling.getFullPathName(),
                  "link.atqp",
                  "linkdir/y.atqp",
                  folder.getChildFile ("linkdir").getChildFile ("y.atqp").getFullPathName() };
    }

    // outside sits at the home root, sibling in a folder beside the preset folder, and outsideDir
    // is the target of linkdir.
    juce::File outside, sibling, outsideDir;
    juce::StringArray paths;
};
} // namespace

TEST_F (PresetMenuTest, LoadPresetReadsNothingOutsideThePresetFolder)
{
    processor.setParameterNotifyingHost (1, 0.8f);
    OutsideFiles files (processor, home.getRoot(), folder);

    for (const auto& path : files.paths)
    {
        SCOPED_TRACE (path.toStdString());
        ARO_TQ3AudioProcessor other;
        // Every route must be refused, and the fresh processor must keep its default of 0.5.
        EXPECT_EQ (menu->loadPreset (&other, path), presetNotLoaded);
        EXPECT_NEAR (other.getParameter (1), 0.5f, 1.0e-6f);
    }
}

TEST_F (PresetMenuTest, SavePresetWritesTheDocumentAndMakesItCurrent)
{
    processor.setParameterNotifyingHost (1, 0.3f);
    // A missing sub-folder is created by the save, and the path is given with '/'.
    ASSERT_TRUE (menu->savePreset (&processor, "Sub/New.atqp"));

    const auto file = folder.getChildFile ("Sub").getChildFile ("New.atqp");
    ASSERT_TRUE (file.existsAsFile());
    const auto text = file.loadFileAsString();
    // The file starts with the XML declaration in UTF-8 and carries no DOCTYPE.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
    EXPECT_FALSE (text.contains ("<!DOCTYPE"));

    const auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "brintaPatch");
    // Values are written with five decimals, so 0.3 appears as "0.30000".
    EXPECT_EQ (document->getChildByName ("Properties")->getChildElement (1)->getAllSubText(), "0.30000");   // inputVol

    EXPECT_EQ (menu->getCurrentItemPath(), platformPath ("Sub/New.atqp"));
    EXPECT_EQ (menu->getText(), "New");
    EXPECT_FALSE (menu->isModified());
    // The saved preset becomes current, is unmarked, and is ticked as the only entry, so the tree
    // was rebuilt to include it.
    EXPECT_EQ (tickedItems (*menu->getRootMenu()), std::set<juce::String> { "New.atqp" });

    // A full path inside the folder works as well, and overwrites.
    processor.setParameterNotifyingHost (1, 0.6f);
    ASSERT_TRUE (menu->savePreset (&processor, file.getFullPathName()));
    EXPECT_TRUE (file.loadFileAsString().contains ("0.60000"));
    EXPECT_EQ (menu->getCurrentItemPath(), platformPath ("Sub/New.atqp"));
}

TEST_F (PresetMenuTest, SavePresetWritesNothingOutsideThePresetFolder)
{
    OutsideFiles files (processor, home.getRoot(), folder);
    const auto outsideText = files.outside.loadFileAsString();
    const auto siblingText = files.sibling.loadFileAsString();
    // The current item is the link, so the test can check that the refused saves leave the label
    // as it was.
    menu->setCurrentItem ("link.atqp");
    const auto shown = menu->getText();

    processor.setParameterNotifyingHost (1, 0.9f);
    // New names that escape by "..", by an absolute path, into the sibling folder or through
    // linkdir; after these, every path in files.paths is tried as well.
    const juce::String newPaths[] = { "../../../../new.atqp", home.getRoot().getChildFile ("new.atqp").getFullPathName(),
                                      "../ARO-TQ3-old/new.atqp", "linkdir/new.atqp" };

    for (const auto& path : newPaths)
        EXPECT_FALSE (menu->savePreset (&processor, path)) << path;

    for (const auto& path : files.paths)
        EXPECT_FALSE (menu->savePreset (&processor, path)) << path;

    EXPECT_FALSE (home.getRoot().getChildFile ("new.atqp").exists());
    EXPECT_FALSE (files.sibling.getSiblingFile ("new.atqp").exists());
    EXPECT_FALSE (files.outsideDir.getChildFile ("new.atqp").exists());
    EXPECT_EQ (files.outside.loadFileAsString(), outsideText);
    EXPECT_EQ (files.sibling.loadFileAsString(), siblingText);
    EXPECT_EQ (menu->getText(), shown);
}

TEST_F (PresetMenuTest, AFailedWriteReportsFalseAndChangesNothingShown)
{
    writePreset (processor, folder.getChildFile ("A.atqp"));
    menu->setCurrentItem ("A.atqp");
    folder.getChildFile ("Dir.atqp").createDirectory();

    // Each failure is of a different kind: a folder in the way, a file used as a folder, no
    // processor, and no name.
    EXPECT_FALSE (menu->savePreset (&processor, "Dir.atqp"));          // a folder of that name
    EXPECT_FALSE (menu->savePreset (&processor, "A.atqp/x.atqp"));     // below a file
    EXPECT_FALSE (menu->savePreset (nullptr, "New.atqp"));
    EXPECT_FALSE (menu->savePreset (&processor, ""));
    EXPECT_FALSE (folder.getChildFile ("New.atqp").exists());
    EXPECT_EQ (menu->getCurrentItemPath(), "A.atqp");
    EXPECT_EQ (menu->getText(), "A");
}

// A save that fails half-way (here the file system refuses to let a file grow past a few
// hundred bytes) leaves the preset that was there byte for byte, and no half-written file.
TEST_F (PresetMenuTest, ASaveThatFailsMidwayLeavesTheOldPresetIntact)
{
    const auto file = folder.getChildFile ("Keep.atqp");
    writePreset (processor, file);
    juce::MemoryBlock before;
    ASSERT_TRUE (file.loadFileAsData (before));
    // The preset is over 600 bytes, so rewriting it must exceed the 300-byte limit set below.
    ASSERT_GT (before.getSize(), 600u);

    // Changed without notifying the host; the later successful save must carry 0.9.
    processor.setParameter (ParameterTable::outputVol, 0.9f);

    // Lowers the process's file size limit for its own lifetime and restores the old limit and
    // signal handler on destruction.
    struct FileSizeLimit
    {
        explicit FileSizeLimit (rlim_t bytes)
        {
            ::getrlimit (RLIMIT_FSIZE, &saved);
            // By default a write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process.
            // Ignoring it makes the write fail with an error the save can report.
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            const rlimit limit { bytes, saved.rlim_max };
            active = ::setrlimit (RLIMIT_FSIZE, &limit) == 0;
        }

        ~FileSizeLimit()
        {
            ::setrlimit (RLIMIT_FSIZE, &saved);
            std::signal (SIGXFSZ, previousHandler);
        }

        rlimit saved {};
        void (*previousHandler) (int) = nullptr;
        bool active = false;
    };

    {
        const FileSizeLimit limit (300);
        // If the limit could not be set, the test stops rather than pass without any failing
        // write.
        ASSERT_TRUE (limit.active);
        EXPECT_FALSE (menu->savePreset (&processor, "Keep.atqp"));
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    EXPECT_EQ (after, before);
    // Exactly one file remains, so no temporary or partial file was left beside the preset.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(), 1);

    // Without the limit the same save replaces it.
    EXPECT_TRUE (menu->savePreset (&processor, "Keep.atqp"));
    ASSERT_TRUE (file.loadFileAsData (after));
    EXPECT_NE (after, before);
    EXPECT_TRUE (after.toString().contains ("<Value property=\"outputVol\" type=\"number\">0.90000</Value>"));
}

TEST_F (PresetMenuTest, UpdateModifiedMarkComparesWithThePresetFile)
{
    writePreset (processor, folder.getChildFile ("A.atqp"));
    menu->setCurrentItem ("A.atqp");

    // Right after selection the processor matches the file, so no star is added.
    menu->updateModifiedMark (&processor);
    EXPECT_EQ (menu->getText(), "A");

    processor.setParameterNotifyingHost (8, 0.123f);
    // A null processor leaves the label unchanged, even though a parameter now differs.
    menu->updateModifiedMark (nullptr);
    EXPECT_EQ (menu->getText(), "A");
    menu->updateModifiedMark (&processor);
    EXPECT_EQ (menu->getText(), "A*");
    // A second check on the same difference keeps a single star.
    menu->updateModifiedMark (&processor);
    EXPECT_EQ (menu->getText(), "A*");
}

// Closes the warning suppression opened near the top of the file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
