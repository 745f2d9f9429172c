/*
 * Drives the editor's commands the way a person does, through the file menu, the preset arrows and
 * menu, the A/B switch and copy button, the about panel and the alert and overwrite panels, and
 * checks what reaches the processor, the host recorder and the disk. Each test opens the editor
 * over a fixture's processor and preset folder, sets up files or parameter values first, then
 * clicks and reads back the visible panels and their messages. Timer ticks are called by hand
 * where a check depends on the editor's periodic refresh, so every result is reached in a fixed
 * number of steps.
 */
#include "tests/editor/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
// Adds lookups of the editor's panels by component name and helpers that write preset files, on
// top of the shared editor fixture.
class EditorCommandTest : public EditorFixture
{
protected:
    BrintaAlertComponent& alert()                        { return child<BrintaAlertComponent> ("alert_"); }
    BrintaAroTQ3OverwriteComponent& overwritePrompt()    { return child<BrintaAroTQ3OverwriteComponent> ("overwritePresetComponent_"); }
    BrintaAroTQ3PresetBrowser& saveBrowser()             { return child<BrintaAroTQ3PresetBrowser> ("savePresetBrowser_"); }

    /** Chooses an item of the file menu through the file button. */
    void chooseFromFileMenu (int itemId)
    {
        // The item id the menu answers with when the file button's click opens it; 0 is the
        // dismissed menu.
        editor->menuAnswer = itemId;
        ASSERT_TRUE (click (child<juce::Button> ("fileButton_")));
    }

    /** A preset document as a newer version of the plug-in writes it. */
    juce::File writeNewerPreset (const juce::String& relativePath, int index, float v)
    {
        // A preset written by the fixture is parsed back and only its Properties element's
        // presetVersion is changed to 1.1, so everything else stays a valid preset of this
        // product.
        const auto file = writePreset (relativePath, index, v);
        auto document = juce::parseXML (file);
        document->getChildByName ("Properties")->setAttribute ("presetVersion", "1.1");
        EXPECT_TRUE (document->writeTo (file, {}));
        return file;
    }
};
} // namespace

TEST_F (EditorCommandTest, FileMenuOffersItsItemsWithSeparators)
{
    open();
    // Any item id makes the menu record its texts; answering 0 then checks that a dismissed menu
    // opens no panel.
    chooseFromFileMenu (0);
    EXPECT_EQ (editor->menuTexts.joinIntoString ("|"),
               "Save Preset|Save Preset As...|-|User Manual|-|Brinta Website|-|Undo|Redo|-|Show Values|-|Editor Size");

    // Dismissing it does nothing.
    for (const char* panel : { "savePresetBrowser_", "overwritePresetComponent_", "alert_", "aboutContainer_" })
        EXPECT_FALSE (child (panel).isVisible()) << panel;

    // The website item is checked through the address the editor records, so no browser is
    // started.
    chooseFromFileMenu (ARO_TQ3AudioProcessorEditor::websiteItem);
    EXPECT_TRUE (editor->openedAddress.startsWith ("https://"));
    EXPECT_EQ (editor->openedAddress, ARO_TQ3AudioProcessorEditor::websiteAddress());

    // The host closes the window while the menu is open: the choice is dropped.
    // (Had "Save Preset As..." run, it would have created the preset folder again.)
    ASSERT_TRUE (folder.deleteRecursively());
    // The button is looked up before the editor goes away, because child() needs the editor.
    auto& fileButton = child<juce::Button> ("fileButton_");
    editor->menuAnswer = ARO_TQ3AudioProcessorEditor::savePresetAsItem;
    // The editor is destroyed from inside the open menu, so the click must return without acting
    // on the answer; the folder deleted above proves that Save Preset As never ran.
    editor->whileMenuIsOpen = [this] { editor.reset(); };
    ASSERT_TRUE (click (fileButton));
    EXPECT_EQ (editor, nullptr);
    EXPECT_FALSE (folder.exists());
}

TEST_F (EditorCommandTest, SavePresetAsksBeforeOverwritingAnExistingFileAndElseOpensTheBrowser)
{
    // An existing file under a sub-folder is the active preset, so Save Preset must ask before
    // overwriting; the prompt shows only the file name but keeps the full path.
    writePreset ("Sub/Warm.atqp", 6, 0.3f);
    processor.setActivePresetPath ("Sub/Warm.atqp");
    open();

    chooseFromFileMenu (ARO_TQ3AudioProcessorEditor::savePresetItem);
    EXPECT_TRUE (overwritePrompt().isVisible());
    EXPECT_FALSE (saveBrowser().isVisible());
    EXPECT_EQ (overwritePrompt().getMessage(), "Are you sure you want to overwrite \"Warm.atqp\"?");
    EXPECT_EQ (overwritePrompt().getPresetPath(), folder.getChildFile ("Sub/Warm.atqp").getFullPathName());
    EXPECT_EQ (overwritePrompt().getIconKind(), BrintaAlertComponent::warningIcon);

    // Confirming writes the current settings into that file.
    hostSets (6, 0.9f);
    // Value 0.9 was set after the file was written with 0.3, so reading 0.9 back proves that OK
    // wrote the current settings.
    ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (overwritePrompt(), "OK")));
    EXPECT_FALSE (overwritePrompt().isVisible());
    // A separate processor reads the file, so the result comes from the disk and not from the
    // state of the processor under test; the deprecated getParameter needs the warning suppressed.
    ARO_TQ3AudioProcessor reader;
    reader.loadPresetDocument (PatchDocument::parseFile (folder.getChildFile ("Sub/Warm.atqp")));
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_FLOAT_EQ (reader.getParameter (6), 0.9f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    // No file for the path, or a path that leaves the preset folder: the browser, in a preset
    // folder that is created first.
    const auto outside = folder.getParentDirectory().getChildFile ("Outside.atqp");
    // A real preset is written just outside the preset folder, so "../Outside.atqp" names an
    // existing file and only the leaving of the folder can send it to the browser.
    ControlsTest::writePreset (processor, outside);

    // Three paths that must not prompt: a missing file, an empty path, and one that climbs out of
    // the folder.
    for (const char* path : { "Missing.atqp", "", "../Outside.atqp" })
    {
        SCOPED_TRACE (path);
        // The folder is deleted before each case, so isDirectory below shows it was created again
        // each time.
        ASSERT_TRUE (folder.deleteRecursively());
        processor.setActivePresetPath (path);

        chooseFromFileMenu (ARO_TQ3AudioProcessorEditor::savePresetItem);
        EXPECT_TRUE (saveBrowser().isVisible());
        EXPECT_FALSE (overwritePrompt().isVisible());
        EXPECT_TRUE (folder.isDirectory());
        // Hidden again so that the next case starts with the browser closed.
        saveBrowser().hide();
    }

    ASSERT_TRUE (folder.deleteRecursively());
    chooseFromFileMenu (ARO_TQ3AudioProcessorEditor::savePresetAsItem);
    EXPECT_TRUE (saveBrowser().isVisible());
    EXPECT_TRUE (folder.isDirectory());
    // With false, isCurrentlyModal holds for any modal component in the stack, not only the front
    // one.
    EXPECT_TRUE (saveBrowser().isCurrentlyModal (false));
}

TEST_F (EditorCommandTest, UserManualOpensOrNamesTheFullPathWhereItIsMissing)
{
    open();
    // The documents folder lies inside the fixture's home, so the manual file made here never
    // lands outside the scratch tree.
    const auto manual = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                            .getChildFile ("Brinta/User Manuals/ARO-TQ3 Manual.pdf");
    ASSERT_TRUE (manual.isAChildOf (home.getRoot()));

    chooseFromFileMenu (ARO_TQ3AudioProcessorEditor::userManualItem);
    EXPECT_TRUE (alert().isVisible());
    EXPECT_EQ (alert().getMessage(), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    EXPECT_EQ (alert().getIconKind(), BrintaAlertComponent::frownIcon);
    EXPECT_EQ (editor->openedDocument, juce::File());
    ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (alert(), "OK")));
    EXPECT_FALSE (alert().isVisible());

    // A folder of that name is not the manual either.
    ASSERT_TRUE (manual.createDirectory().wasOk());
    // A directory at the manual's path must fail like a missing file: openedDocument stays empty
    // and the alert shows again.
    chooseFromFileMenu (ARO_TQ3AudioProcessorEditor::userManualItem);
    EXPECT_TRUE (alert().isVisible());
    EXPECT_EQ (editor->openedDocument, juce::File());
    ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (alert(), "OK")));
    ASSERT_TRUE (manual.deleteRecursively());

    // An empty file is enough; the editor records what it would open instead of reading the file.
    ASSERT_TRUE (manual.create().wasOk());
    chooseFromFileMenu (ARO_TQ3AudioProcessorEditor::userManualItem);
    EXPECT_EQ (editor->openedDocument, manual);
    EXPECT_FALSE (alert().isVisible());
}

TEST_F (EditorCommandTest, PreviousAndNextStepThroughThePresetFilesAndWrapAround)
{
    writePreset ("Alpha.atqp", 1, 0.2f);
    writePreset ("Beta.atqp", 1, 0.4f);
    writePreset ("Sub/Gamma.atqp", 1, 0.6f);
    processor.setActivePresetPath ("Alpha.atqp");
    open();

    // The menu's own order (the folder listing's) decides which is first and last.
    auto& menu = presetMenu();
    // A next item id of 4 shows three entries, so the preset in the sub-folder is listed with the
    // two at the top.
    ASSERT_EQ (menu.getNextItemId(), 4);
    // Positions are turned into paths relative to the folder, matching how the processor stores
    // its active preset path.
    const auto relativeOf = [&] (int position)
    { return juce::File (menu.getItemPath (position)).getRelativePathFrom (folder); };
    const auto first = relativeOf (0), last = relativeOf (2);

    const auto expectLoaded = [&] (const juce::String& path)
    {
        EXPECT_EQ (processor.getActivePresetPath(), path);
        EXPECT_EQ (menu.getText(), juce::File (path).getFileNameWithoutExtension());
        EXPECT_FLOAT_EQ (value (1), path.contains ("Alpha") ? 0.2f : path.contains ("Beta") ? 0.4f : 0.6f);
        EXPECT_TRUE (processor.presetChanged.load());
    };

    // Starting from the menu's first entry, Previous must wrap round to the last.
    menu.setCurrentItem (first);
    recorder.clear();
    ASSERT_TRUE (click (child<juce::Button> ("presetDecButton_")));
    expectLoaded (last);
    EXPECT_GT (recorder.displayUpdates, 0);
    EXPECT_FALSE (recorder.changes.empty());

    // Next from the last wraps to the first, and Next again reaches the middle entry.
    ASSERT_TRUE (click (child<juce::Button> ("presetIncButton_")));
    expectLoaded (first);
    ASSERT_TRUE (click (child<juce::Button> ("presetIncButton_")));
    expectLoaded (relativeOf (1));

    // The refresh that follows shows the loaded preset without the mark.
    for (int tick = 0; tick < 3; ++tick)
        editor->timerCallback();
    EXPECT_EQ (menu.getText(), juce::File (relativeOf (1)).getFileNameWithoutExtension());
    EXPECT_FALSE (alert().isVisible());
}

TEST_F (EditorCommandTest, PresetOfANewerVersionIsLoadedAndExplained)
{
    writeNewerPreset ("Future.atqp", 8, 0.7f);
    open();

    // Chosen from the menu: the menu has made it current and tells its listener.
    presetMenu().setCurrentItem ("Future.atqp");
    // Called directly, as the menu calls its listener once the user has picked an entry.
    editor->labelTextChanged (&presetMenu());

    EXPECT_FLOAT_EQ (value (8), 0.7f);
    EXPECT_EQ (processor.getActivePresetPath(), "Future.atqp");
    EXPECT_TRUE (alert().isVisible());
    EXPECT_EQ (alert().getIconKind(), BrintaAlertComponent::warningIcon);
    EXPECT_EQ (alert().getMessage(),
               "\"Future.atqp\"\n"
               "was made using a newer version of ARO-TQ3.\n"
               "To use this preset correctly, please install the newest version from: "
                   + ARO_TQ3AudioProcessorEditor::downloadPageAddress());
    EXPECT_TRUE (ARO_TQ3AudioProcessorEditor::downloadPageAddress().startsWith (ARO_TQ3AudioProcessorEditor::websiteAddress()));

    // A file of another product is not loaded, and says so; the loaded preset stays.
    ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (alert(), "OK")));
    const auto foreign = folder.getChildFile ("Foreign.atqp");
    // Well-formed, but with another product's id, so the load must stop on the product check.
    ASSERT_TRUE (foreign.replaceWithText ("<brintaPatch><Properties deviceProductID=\"com.brinta.Other\"/></brintaPatch>"));
    // Cleared first so that the check below shows the refused load did not flag a preset change.
    processor.presetChanged = false;
    presetMenu().setCurrentItem ("Foreign.atqp");
    editor->labelTextChanged (&presetMenu());
    EXPECT_TRUE (alert().isVisible());
    EXPECT_EQ (alert().getMessage(), "Couldn't load the preset \"Foreign.atqp\"! It belongs to another product.");
    EXPECT_FLOAT_EQ (value (8), 0.7f);
    EXPECT_EQ (processor.getActivePresetPath(), "Future.atqp");
    EXPECT_FALSE (processor.presetChanged.load());
}

// A file that cannot be read as a preset (empty, cut short, not XML, another product's) is not
// shown as loaded: the alert says why, the preset that plays keeps its name and path, and the
// arrows step on past it.
TEST_F (EditorCommandTest, PresetsThatCannotBeLoadedAreReportedAndThePreviousOneStays)
{
    writePreset ("A Good.atqp", 8, 0.3f);
    writePreset ("F Fine.atqp", 8, 0.6f);
    const auto good = juce::parseXML (folder.getChildFile ("A Good.atqp"))->toString();

    // Noise of 400 appends of one or two bytes each, 400 to 800 bytes in all; the fixed seed gives
    // the same file on every run.
    juce::MemoryBlock noise;
    juce::Random random (3);

    for (int i = 0; i < 400; ++i)
        noise.append (&i, (size_t) (1 + random.nextInt (2)));

    ASSERT_TRUE (folder.getChildFile ("B Noise.atqp").replaceWithData (noise.getData(), noise.getSize()));
    ASSERT_TRUE (folder.getChildFile ("C Empty.atqp").replaceWithText (""));
    // Half of a valid document leaves its elements unclosed.
    ASSERT_TRUE (folder.getChildFile ("D Cut.atqp").replaceWithText (good.substring (0, good.length() / 2)));
    // The same document with only the product id changed, so product is the one reason it fails.
    ASSERT_TRUE (folder.getChildFile ("E Other.atqp").replaceWithText (good.replace ("com.brinta.ARO-TQ3", "com.brinta.Other")));

    processor.setActivePresetPath ("A Good.atqp");
    open();
    auto& menu = presetMenu();
    menu.setCurrentItem ("A Good.atqp");
    editor->labelTextChanged (&menu);   // chosen from the menu
    ASSERT_FALSE (alert().isVisible());
    ASSERT_EQ (processor.getActivePresetPath(), "A Good.atqp");
    ASSERT_FLOAT_EQ (value (8), 0.3f);

    // Each message names the file that failed.
    const auto damaged = [] (const char* file) { return "Couldn't load the preset \"" + juce::String (file) + "\"! The file is damaged or is not an ARO-TQ3 preset."; };
    // The letter prefixes put the files in the menu's order, so each click of Next reaches the
    // next broken file and the last brings F Fine.
    const std::pair<const char*, juce::String> steps[] = { { "B Noise", damaged ("B Noise.atqp") }, { "C Empty", damaged ("C Empty.atqp") },
                                                           { "D Cut", damaged ("D Cut.atqp") },
                                                           { "E Other", "Couldn't load the preset \"E Other.atqp\"! It belongs to another product." } };

    for (const auto& [name, message] : steps)
    {
        SCOPED_TRACE (name);
        // Reset before each click so a failed load cannot hide behind the flag set by an earlier
        // one.
        processor.presetChanged = false;
        ASSERT_TRUE (click (child<juce::Button> ("presetIncButton_")));

        EXPECT_TRUE (alert().isVisible());
        EXPECT_EQ (alert().getMessage(), message);
        EXPECT_EQ (alert().getIconKind(), BrintaAlertComponent::frownIcon);
        // The failure alert offers only OK.
        EXPECT_FALSE (ControlsTest::child<juce::Button> (alert(), "CANCEL")->isVisible());
        EXPECT_EQ (processor.getActivePresetPath(), "A Good.atqp");
        EXPECT_EQ (menu.getText(), "A Good");
        EXPECT_FLOAT_EQ (value (8), 0.3f);
        EXPECT_FALSE (processor.presetChanged.load());
        ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (alert(), "OK")));
    }

    // Past the last broken one, the next preset loads as usual.
    ASSERT_TRUE (click (child<juce::Button> ("presetIncButton_")));
    EXPECT_FALSE (alert().isVisible());
    EXPECT_EQ (processor.getActivePresetPath(), "F Fine.atqp");
    EXPECT_FLOAT_EQ (value (8), 0.6f);
}

TEST_F (EditorCommandTest, ABSwitchAnnouncesEveryChangedParameterAsAGestureAndShowsTheOtherChannel)
{
    // The active preset path is kept per channel: B is given Bee first, then A, which stays
    // active, is given Ay.
    processor.setActiveChannel (1);
    processor.setActivePresetPath ("Bee.atqp");
    processor.setActiveChannel (0);
    processor.setActivePresetPath ("Ay.atqp");
    // Only the input volume moves on A, so the switch to B at its defaults changes exactly one
    // parameter.
    hostSets (1, 0.8f);
    open();
    EXPECT_EQ (presetMenu().getText(), "Ay*");

    auto& ab = child<juce::Button> ("abButton_");
    auto& copy = child ("abCopyButton_");
    recorder.clear();
    ASSERT_TRUE (click (ab));

    // B is at the defaults: only the input volume differs from what played, and the host hears
    // of it inside a gesture of its own.
    EXPECT_EQ (processor.getActiveChannel(), 1);
    ASSERT_EQ (recorder.changes.size(), 1u);
    EXPECT_EQ (recorder.changes[0].index, 1);
    // Back at B's default of 0.5, sent once inside a begin, value, end gesture for index 1.
    EXPECT_EQ (recorder.changes[0].value, 0.5f);
    EXPECT_EQ (recorder.gestures, "[1 v1 ]1 ");
    EXPECT_GT (recorder.displayUpdates, 0);
    EXPECT_TRUE (processor.presetChanged.load());
    // The copy button's face follows the channel: B to A while B is active.
    EXPECT_TRUE (samePixels (snapshot (copy), restingFace ("abCopyBToAImage", copy.getLocalBounds())));
    EXPECT_TRUE (presetMenu().getText().startsWith ("Bee"));

    // The knob reaches the processor's new value only on the timer's tick.
    editor->timerCallback();
    EXPECT_FLOAT_EQ ((float) knob (1).getValue(), 0.5f);

    ASSERT_TRUE (click (ab));
    EXPECT_EQ (processor.getActiveChannel(), 0);
    EXPECT_FLOAT_EQ (value (1), 0.8f);
    EXPECT_TRUE (samePixels (snapshot (copy), restingFace ("abCopyAToBImage", copy.getLocalBounds())));
    EXPECT_TRUE (presetMenu().getText().startsWith ("Ay"));
}

TEST_F (EditorCommandTest, CopyingAToBThenSwitchingShowsAsValuesUnderBsOwnPreset)
{
    // B has its own preset path; A gets none, so later the path shows which channel is active.
    processor.setActiveChannel (1);
    processor.setActivePresetPath ("Bee.atqp");
    processor.setActiveChannel (0);
    hostSets (8, 0.35f);
    hostSets (21, 1.0f);
    open();

    recorder.clear();
    // Both flags are cleared so the checks below show that copying sends nothing to the host and
    // marks nothing.
    processor.presetChanged = false;
    processor.parametersChanged = false;
    ASSERT_TRUE (click (child<juce::Button> ("abCopyButton_")));
    EXPECT_TRUE (recorder.changes.empty());
    EXPECT_FALSE (processor.presetChanged.load());
    EXPECT_FALSE (processor.parametersChanged.load());

    // After the switch B plays A's copied values while still keeping its own preset path Bee.
    ASSERT_TRUE (click (child<juce::Button> ("abButton_")));
    editor->timerCallback();
    EXPECT_FLOAT_EQ (value (8), 0.35f);
    EXPECT_FLOAT_EQ ((float) knob (8).getValue(), 0.35f);
    EXPECT_TRUE (toggle (21).getToggleState());
    EXPECT_EQ (processor.getActivePresetPath(), "Bee.atqp");

    // On B the copy goes the other way: B over A.
    hostSets (8, 0.9f);
    // On B the copy writes B over A, so switching back finds A at B's 0.9.
    ASSERT_TRUE (click (child<juce::Button> ("abCopyButton_")));
    ASSERT_TRUE (click (child<juce::Button> ("abButton_")));
    EXPECT_FLOAT_EQ (value (8), 0.9f);
}

TEST_F (EditorCommandTest, AboutPanelShowsTheVersionAndBlocksTheOtherControlsUntilClicked)
{
    open();
    ASSERT_TRUE (click (child<juce::Button> ("aboutShowButton_")));

    auto& about = child ("aboutContainer_");
    EXPECT_TRUE (about.isVisible());
    auto* version = ControlsTest::child<juce::Label> (about, "versionLabel_");
    ASSERT_NE (version, nullptr);
    // The version label names the build's pointer width, 8 bytes meaning 64-bit.
    EXPECT_EQ (version->getText(), sizeof (void*) == 8 ? "1.0.5 (64bit)" : "1.0.5 (32bit)");

    // While the about panel shows, clicks on other controls fail and the toggle's value stays at
    // 1.
    EXPECT_FALSE (click (toggle (0)));
    EXPECT_FALSE (click (child<juce::Button> ("fileButton_")));
    EXPECT_EQ (value (0), 1.0f);

    // A press anywhere on the panel closes it and frees the other controls.
    about.mouseDown (mouseEventAt (about, { 20, 200 }));
    EXPECT_FALSE (about.isVisible());
    EXPECT_TRUE (click (toggle (0)));
    EXPECT_EQ (value (0), 0.0f);
}

// Presets with values that are not numbers, or far out of range, chosen from the menu and reached
// with the arrows: every load returns, the controls show the values the rule made of them, and
// the timer's refresh settles instead of chasing a value that never compares equal.
TEST_F (EditorCommandTest, PresetsWithHostileValuesLoadAndTheEditorStaysResponsive)
{
    // Values the float parser turns into NaN or infinity, one past float's range, and finite ones
    // far outside 0 to 1.
    const char* texts[] = { "nan", "-nan", "inf", "-inf", "1e40", "3e38", "99", "-5" };
    int n = 0;

    for (auto* text : texts)
    {
        auto document = juce::parseXML (writePreset ("Hostile " + juce::String (++n) + ".atqp", 1, 0.5f));

        // Every stored value except bypass is replaced, so all the other parameters carry the bad
        // text.
        for (auto* value : document->getChildByName ("Properties")->getChildIterator())
            if (value->getStringAttribute ("property") != "bypass")
                value->getFirstChildElement()->setText (text);

        // Written back over the file writePreset made, one file for each text.
        ASSERT_TRUE (document->writeTo (folder.getChildFile ("Hostile " + juce::String (n) + ".atqp"), {}));
    }

    open();
    auto& menu = presetMenu();
    menu.setCurrentItem ("Hostile 1.atqp");
    editor->labelTextChanged (&menu);

    // One more step than there are files, so the last Next wraps round to Hostile 1 again.
    for (int step = 0; step < (int) std::size (texts) + 1; ++step)
    {
        // Four ticks, one more than a refresh run takes, show that the refresh settles instead of
        // resending forever.
        for (int tick = 0; tick < 4; ++tick)
            editor->timerCallback();

        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const float v = value (i);
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << ParameterTable::id (i) << " " << menu.getText();

            // Only amount and gain knobs are compared exactly; selectors are shown on their steps,
            // so their knob value can differ.
            if (ParameterTable::row (i).kind == ParameterTable::Kind::amount || ParameterTable::row (i).kind == ParameterTable::Kind::gain)
            {
                EXPECT_EQ ((float) knob (i).getValue(), v) << ParameterTable::id (i) << " " << menu.getText();
            }
        }

        // Each preset loads with its damaged values at 0 (the arrows wrap round to the first at
        // the end), and the alert names the file and them.
        const auto name = "Hostile " + juce::String (step % (int) std::size (texts) + 1);
        EXPECT_TRUE (alert().isVisible()) << menu.getText();
        EXPECT_TRUE (alert().getMessage().startsWith ("The preset \"" + name + ".atqp\" holds damaged values!")) << alert().getMessage();
        // The damaged parameters are listed by name, three named and the other 13 counted, sixteen
        // in all.
        EXPECT_TRUE (alert().getMessage().endsWith ("They were read as 0: INPUT, MIDRANGE LOW FREQUENCY, LOW PEAK and 13 more."))
            << alert().getMessage();
        EXPECT_EQ (alert().getIconKind(), BrintaAlertComponent::frownIcon);
        EXPECT_EQ (menu.getText(), name);
        ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (alert(), "OK")));
        ASSERT_TRUE (click (child<juce::Button> ("presetIncButton_")));
    }

    // Time on the message loop lets the editor's own timer run after the last alert, with nothing
    // left to settle.
    pump (120);
}
