/*
 * Tests three prompt controls: a generic alert panel, the editor's preset overwrite prompt, and
 * the new-folder prompt inside a save-mode file browser. Each fixture builds an 800 by 450 window,
 * places the control in it, and drives it with clicks, key presses and event pumping from the
 * shared test support. The tests then check visibility, modal state, layout, rendered pixels and
 * the files on disk. Modality runs through all of them: a shown prompt blocks clicks on other
 * controls and, when nested, takes modality from its parent and hands it back on closing.
 */
#include "controls/BrintaAroTQ3OverwriteComponent.h"
#include "controls/BrintaFileBrowser.h"
#include "resources/SkinImages.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace ControlsTest;

// Turns off deprecated-declaration warnings on GCC-like compilers until the matching end macro at
// the bottom of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
// Compares two images pixel by pixel. If a is invalid the result is false even when b is invalid
// too, so two failed loads never count as equal.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** An editor-sized window holding one other control and the prompt, as the editor holds them. */
class AlertTest : public ::testing::Test
{
protected:
    // The other button is visible so tests can check that a shown alert blocks clicks on it. The
    // alert is added hidden and only appears when show is called.
    void SetUp() override
    {
        window.setSize (800, 450);
        window.addAndMakeVisible (otherButton);
        otherButton.setBounds (10, 10, 60, 30);
        window.addChildComponent (alert);
        alert.setTopLeftPosition (158, 126);
        window.setVisible (true);
    }

    // Hides the alert so any modal state it entered cannot carry over into the next test.
    void TearDown() override { alert.hide(); }

    // Dereferences the lookup without a null check, so pass only names the alert is known to hold.
    Brinta2StateKickButton& button (const char* name) { return *child<Brinta2StateKickButton> (alert, name); }

    // Declared first so the GUI initialiser is constructed before the components and destroyed
    // after them, because members follow declaration order.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component window;
    Brinta2StateKickButton otherButton { "other" };
    BrintaAlertComponent alert { "alert_" };
};
} // namespace

// Before any show, the alert has its panel's size, stays hidden, holds an empty centred black
// label and both buttons, and reports icon kind 1.
TEST_F (AlertTest, TakesTheSizeOfItsPanelWithALabelAndTwoButtons)
{
    EXPECT_EQ (alert.getName(), "alert_");
    EXPECT_EQ (alert.getBounds(), juce::Rectangle<int> (158, 126, 486, 200));
    EXPECT_FALSE (alert.isVisible());

    auto* label = child<juce::Label> (alert, "titleText_");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_TRUE (label->getText().isEmpty());
    ASSERT_NE (child<Brinta2StateKickButton> (alert, "OK"), nullptr);
    ASSERT_NE (child<Brinta2StateKickButton> (alert, "CANCEL"), nullptr);
    EXPECT_EQ (alert.getIconKind(), 1);
}

TEST_F (AlertTest, LaysOutOneOrTwoButtonsAndIgnoresOtherCounts)
{
    // Button counts other than 1 or 2 leave the alert hidden and not modal.
    for (int count : { 0, 3, -1 })
    {
        alert.show (count, 1);
        EXPECT_FALSE (alert.isVisible()) << count;
        EXPECT_FALSE (alert.isCurrentlyModal (false)) << count;
    }

    alert.setMessage ("Line one\n\nLine two");
    alert.show (1, 1);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_TRUE (alert.isCurrentlyModal (false));
    EXPECT_EQ (alert.getMessage(), "Line one\n\nLine two");
    // A single button is centred: (486 - 108) / 2 = 189.
    EXPECT_EQ (button ("OK").getBounds(), juce::Rectangle<int> (189, 154, 108, 30));
    EXPECT_FALSE (button ("CANCEL").isVisible());
    // The label takes 10%, 30%, 80% and 40% of the panel, which gives (49, 60, 389, 80) after
    // rounding.
    EXPECT_EQ (child<juce::Label> (alert, "titleText_")->getBounds(),
               juce::Rectangle<int> (juce::roundToInt (0.1 * 486), juce::roundToInt (0.3 * 200),
                                     juce::roundToInt (0.8 * 486), juce::roundToInt (0.4 * 200)));

    alert.show (2, 1);
    // Two 108-pixel buttons with an 11-pixel gap span 227 pixels, and (486 - 227) / 2 = 129.5 puts
    // the first at 129 and the second at 129 + 119 = 248.
    EXPECT_EQ (button ("OK").getBounds(), juce::Rectangle<int> (129, 154, 108, 30));
    EXPECT_EQ (button ("CANCEL").getBounds(), juce::Rectangle<int> (248, 154, 108, 30));
    EXPECT_TRUE (button ("CANCEL").isVisible());
    // Calling show again on an alert that is already shown still leaves exactly one modal
    // component.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
}

TEST_F (AlertTest, EitherButtonClosesItAndOtherControlsAreBlockedMeanwhile)
{
    for (const char* name : { "OK", "CANCEL" })
    {
        alert.show (2, 1);
        // The click helper reports false here because the modal alert blocks the other button.
        EXPECT_FALSE (click (otherButton));
        ASSERT_TRUE (click (button (name))) << name;
        EXPECT_FALSE (alert.isVisible()) << name;
        EXPECT_FALSE (alert.isCurrentlyModal (false)) << name;
        EXPECT_TRUE (click (otherButton));
    }
}

TEST_F (AlertTest, DrawsItsPanelAndTheIconOfItsKindCentredAtTheTop)
{
    struct Case
    {
        int kind;
        const char* role;
    };

    // Kind 3 draws the smile icon and kind 4 the frown. Kind 1 and the unlisted kinds 0, 5 and 9
    // all fall back to the warning icon.
    const Case cases[] = { { 1, "warningIconImage" }, { 3, "smileIconImage" }, { 4, "frownIconImage" },
                           { 0, "warningIconImage" }, { 5, "warningIconImage" }, { 9, "warningIconImage" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        alert.show (1, c.kind);
        EXPECT_EQ (alert.getIconKind(), c.kind);

        // The expected picture: the panel, then the icon with its top left at (243 - 25, 12).
        const auto panel = SkinImages::load ("alertPanelImage");
        const auto icon = SkinImages::load (c.role);
        // Cleared to transparent ARGB so untouched pixels match the snapshot's transparent areas.
        juce::Image expected (juce::Image::ARGB, 486, 200, true);
        {
            juce::Graphics g (expected);
            g.drawImageAt (panel, 0, 0);
            g.drawImageAt (icon, 243 - icon.getWidth() / 2, 12);
        }

        // Children are excluded from the snapshot, so only the alert's own painting of the panel
        // and icon is compared.
        const auto shown = alert.createComponentSnapshot (alert.getLocalBounds(), false, 1.0f);
        // Only the top 58 rows are compared, the strip holding the icon.
        EXPECT_TRUE (sameImage (shown.getClippedImage ({ 0, 0, 486, 58 }), expected.getClippedImage ({ 0, 0, 486, 58 })));
        // Hidden between cases so each show starts from the hidden state.
        alert.hide();
    }
}

TEST_F (AlertTest, ButtonKindsSelectTheirCaptionStrips)
{
    struct Case
    {
        int kind;
        const char* role;
    };

    // Kinds 1 and 2 map to OK, 3 and 4 to cancel, then save, load, new folder, download and
    // overwrite. Kind 7 and kind 0 fall back to the OK strip.
    const Case cases[] = { { 1, "okButtonImage" },     { 2, "okButtonImage" },       { 3, "cancelButtonImage" },
                           { 4, "cancelButtonImage" }, { 5, "saveButtonImage" },     { 6, "loadButtonImage" },
                           { 8, "newFolderButtonImage" }, { 9, "downloadButtonImage" }, { 10, "overwriteButtonImage" },
                           { 7, "okButtonImage" },     { 0, "okButtonImage" } };

    for (const auto& c : cases)
        EXPECT_TRUE (sameImage (BrintaAlertComponent::loadButtonImage (c.kind), SkinImages::load (c.role))) << c.kind;
}

// With the flag set, a nested alert takes modality from its modal parent while shown and returns
// it on closing. Without the flag, the parent stays modal throughout.
TEST_F (AlertTest, NestedPromptTakesTheModalityOverAndGivesItBack)
{
    juce::Component panel;
    window.addAndMakeVisible (panel);
    panel.setBounds (0, 0, 800, 450);
    BrintaAlertComponent nested ("alertComponent_");
    panel.addChildComponent (nested);
    nested.setModalOverParent (true);

    // The panel must already be modal so the nested alert has modality to take over.
    panel.enterModalState (true);
    nested.show (1, 1);
    EXPECT_FALSE (panel.isCurrentlyModal (false));
    EXPECT_TRUE (nested.isCurrentlyModal (false));

    ASSERT_TRUE (click (*child<Brinta2StateKickButton> (nested, "OK")));
    EXPECT_FALSE (nested.isVisible());
    EXPECT_TRUE (panel.isCurrentlyModal (false));

    // Closing it again, or after the parent has gone, hands nothing back.
    panel.exitModalState (1);
    // Hiding the panel after it has left its modal state means closing the nested alert finds no
    // parent to hand modality back to, so the modal count drops to zero.
    panel.setVisible (false);
    nested.hide();
    EXPECT_FALSE (panel.isCurrentlyModal (false));
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // Without the flag the parent keeps its modal state under the prompt.
    panel.setVisible (true);
    panel.enterModalState (true);
    nested.setModalOverParent (false);
    nested.show (1, 1);
    EXPECT_TRUE (panel.isCurrentlyModal (false));
    nested.hide();
    EXPECT_TRUE (panel.isCurrentlyModal (false));
    panel.exitModalState (1);
}

//==============================================================================
namespace
{
/** The editor's overwrite prompt over a real preset folder. */
class OverwriteTest : public PresetFolderTest
{
protected:
    // The preset is written with the current state, and parameter 1 is then set to 0.7, so a
    // successful overwrite is visible in the file as "0.70000".
    void SetUp() override
    {
        // Stops this SetUp if the base fixture's setup failed, because later steps use its folder
        // and processor.
        ASSERT_NO_FATAL_FAILURE (PresetFolderTest::SetUp());
        attach (menu);
        preset = folder.getChildFile ("Vintage").getChildFile ("Warm Bass.atqp");
        writePreset (processor, preset);
        processor.setParameterNotifyingHost (1, 0.7f);

        window.setSize (800, 450);
        window.addChildComponent (prompt);
        prompt.setBounds (158, 126, 486, 200);
    }

    void TearDown() override
    {
        prompt.hide();
        PresetFolderTest::TearDown();
    }

    // Prepares the prompt as the editor does: target path, quoted file name in the message, two
    // buttons and icon kind 1.
    void ask (const juce::File& file)
    {
        prompt.setPresetPath (file.getFullPathName());
        prompt.setMessage ("Are you sure you want to overwrite \"" + file.getFileName() + "\"?");
        prompt.show (2, 1);
    }

    Brinta2StateKickButton& button (const char* name) { return *child<Brinta2StateKickButton> (prompt, name); }

    // The prompt keeps pointers to the processor and the menu. It is declared last, so it is
    // destroyed before the menu, and the processor belongs to the base fixture.
    BrintaAroTQ3PresetMenu menu { "presetMenu_" };
    juce::File preset;
    juce::Component window;
    BrintaAroTQ3OverwriteComponent prompt { "overwritePresetComponent_", &processor, &menu };
};
} // namespace

// Confirming writes the new value and records the path relative to the folder. It also notifies
// the host once and shows the preset name without its extension in the menu.
TEST_F (OverwriteTest, ConfirmingWritesRecordsAndUpdatesTheHost)
{
    EXPECT_TRUE (prompt.getMessage().isEmpty());
    ask (preset);
    ASSERT_TRUE (click (button ("OK")));

    EXPECT_TRUE (preset.loadFileAsString().contains ("0.70000"));
    EXPECT_EQ (processor.getActivePresetPath(), preset.getRelativePathFrom (folder));
    EXPECT_EQ (host.updates, 1);
    EXPECT_EQ (menu.getText(), "Warm Bass");
    EXPECT_FALSE (prompt.isVisible());
    EXPECT_FALSE (prompt.isCurrentlyModal (false));
}

// Cancelling leaves the file's text, the active preset path "Init.atqp" and the host update count
// untouched.
TEST_F (OverwriteTest, CancellingChangesNothing)
{
    const auto before = preset.loadFileAsString();
    ask (preset);
    ASSERT_TRUE (click (button ("CANCEL")));

    EXPECT_EQ (preset.loadFileAsString(), before);
    EXPECT_EQ (processor.getActivePresetPath(), "Init.atqp");
    EXPECT_EQ (host.updates, 0);
    EXPECT_FALSE (prompt.isVisible());
}

// The failed write shows two kinds of report: a directory with the preset's name in the way, and a
// target at home's root with a permissions message.
TEST_F (OverwriteTest, AFailedWriteIsReportedAndNotRecorded)
{
    const auto folderNamedLikeAPreset = folder.getChildFile ("Dir.atqp");
    folderNamedLikeAPreset.createDirectory();

    // The report says what is in the way where it can be told.
    const std::pair<juce::File, const char*> targets[] = {
        { folderNamedLikeAPreset, "Couldn't save the preset! A folder named \"Dir.atqp\" is in the way." },
        { home.getRoot().getChildFile ("outside.atqp"), "Couldn't save the preset! Check the preset folder's permissions." },
    };

    for (const auto& [target, message] : targets)
    {
        SCOPED_TRACE (target.getFullPathName().toStdString());
        ask (target);
        ASSERT_TRUE (click (button ("OK")));

        // After a failure, the prompt stays open and modal but becomes a report. It shows a new
        // message, the frown icon kind 4 and only the OK button.
        EXPECT_TRUE (prompt.isVisible());
        EXPECT_TRUE (prompt.isCurrentlyModal (false));
        EXPECT_EQ (prompt.getMessage(), message);
        EXPECT_EQ (prompt.getIconKind(), 4);
        EXPECT_FALSE (button ("CANCEL").isVisible());
        EXPECT_EQ (processor.getActivePresetPath(), "Init.atqp");
        EXPECT_EQ (host.updates, 0);
        // The outside target is never created, not even as an empty file.
        EXPECT_FALSE (home.getRoot().getChildFile ("outside.atqp").exists());

        // OK only closes the report.
        ASSERT_TRUE (click (button ("OK")));
        EXPECT_FALSE (prompt.isVisible());
        EXPECT_FALSE (prompt.isReportingFailure());
    }

    // The next confirmation saves again.
    ask (preset);
    ASSERT_TRUE (click (button ("OK")));
    EXPECT_EQ (host.updates, 1);
    EXPECT_TRUE (preset.loadFileAsString().contains ("0.70000"));
}

// With a null processor and menu, OK only closes the prompt and writes nothing.
TEST_F (OverwriteTest, WithoutProcessorOrMenuConfirmingOnlyCloses)
{
    BrintaAroTQ3OverwriteComponent bare ("bare", nullptr, nullptr);
    window.addChildComponent (bare);
    const auto before = preset.loadFileAsString();
    bare.setPresetPath (preset.getFullPathName());
    bare.show (2, 1);
    ASSERT_TRUE (click (*child<Brinta2StateKickButton> (bare, "OK")));
    EXPECT_FALSE (bare.isVisible());
    EXPECT_EQ (preset.loadFileAsString(), before);
}

//==============================================================================
namespace
{
/** The new-folder prompt of a plain save-mode browser over the preset folder. */
class NewFolderTest : public PresetFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (PresetFolderTest::SetUp());
        // Created in SetUp so the browser is built after the base fixture has made the folder.
        browser = std::make_unique<BrintaFileBrowser> ("browser", folder, "*.atqp", 5, 1, 5);
        browser->setBounds (0, 0, 800, 450);
        window.setSize (800, 450);
        window.addChildComponent (*browser);

        prompt = browser->getNewFolderComponent();
        ASSERT_NE (prompt, nullptr);
        nameField = child<juce::TextEditor> (*prompt, "textEditor_");
        ok = child<Brinta2StateKickButton> (*prompt, "OK");
        alert = child<BrintaAlertComponent> (*prompt, "alertComponent_");
        // All three lookups are checked before any test dereferences them.
        ASSERT_TRUE (nameField != nullptr && ok != nullptr && alert != nullptr);

        // Each test starts with the browser shown and the new-folder prompt already opened by
        // clicking its button.
        browser->show();
        ASSERT_TRUE (click (*browser->getNewFolderButton()));
        ASSERT_TRUE (prompt->isVisible());
    }

    // Closes the innermost prompt first, in reverse of the order they were opened.
    void TearDown() override
    {
        alert->hide();
        prompt->hide();
        browser->hide();
        PresetFolderTest::TearDown();
    }

    // Calls updateButtons directly so the OK button's state follows the text at once instead of
    // after the timer.
    void type (const juce::String& name)
    {
        nameField->setText (name);
        prompt->updateButtons();
    }

    // Lists only the immediate subfolders, so preset files and nested content never count.
    juce::Array<juce::File> folders() const { return folder.findChildFiles (juce::File::findDirectories, false); }

    juce::Component window;
    std::unique_ptr<BrintaFileBrowser> browser;
    // These pointers refer to children owned by the browser and stay valid only while the browser
    // exists.
    BrintaNewFolderComponent* prompt = nullptr;
    juce::TextEditor* nameField = nullptr;
    Brinta2StateKickButton* ok = nullptr;
    BrintaAlertComponent* alert = nullptr;
};
} // namespace

TEST_F (NewFolderTest, IsPlacedInTheBrowserAndTakesItsModality)
{
    EXPECT_EQ (prompt->getName(), "newFolderComponent_");
    // The text field's 20-pixel margins on both sides (20 + 446 + 20 = 486) fill the panel width.
    // OK sits where the alert's two-button layout puts it.
    EXPECT_EQ (prompt->getBounds(), juce::Rectangle<int> (77, 80, 486, 200));
    EXPECT_EQ (nameField->getBounds(), juce::Rectangle<int> (20, 88, 446, 24));
    EXPECT_EQ (ok->getBounds(), juce::Rectangle<int> (129, 154, 108, 30));
    EXPECT_EQ (child<juce::Label> (*prompt, "titleText_")->getText(), "Please enter the name of the new folder:");
    EXPECT_FALSE (alert->isVisible());

    EXPECT_TRUE (prompt->isCurrentlyModal (false));
    EXPECT_FALSE (browser->isCurrentlyModal (false));
    EXPECT_FALSE (click (*browser->getCancelButton()));   // blocked behind the prompt
}

TEST_F (NewFolderTest, OkIsDisabledWhileTheNameIsEmpty)
{
    EXPECT_FALSE (ok->isEnabled());
    EXPECT_NEAR (ok->getAlpha(), 0.5f, 1.0f / 255.0f);   // alpha is kept in 8 bits

    nameField->setText ("Drums");
    // Pumping 300 ms outlasts one 200 ms timer period, so the enabled state has been refreshed at
    // least once.
    pump (300);   // the 200 ms timer
    EXPECT_TRUE (ok->isEnabled());
    EXPECT_EQ (ok->getAlpha(), 1.0f);

    nameField->setText ({});
    pump (300);
    EXPECT_FALSE (ok->isEnabled());
}

TEST_F (NewFolderTest, ReturnCreatesTheFolderAndHandsTheModalityBack)
{
    type ("Drums");
    // The key is sent straight to the field, and a short pump lets the resulting close and modal
    // hand-back run.
    nameField->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump (100);

    EXPECT_TRUE (folder.getChildFile ("Drums").isDirectory());
    EXPECT_FALSE (prompt->isVisible());
    EXPECT_TRUE (browser->isCurrentlyModal (false));
    // Closing also stops the prompt's timer.
    EXPECT_FALSE (prompt->isTimerRunning());

    // Shown again, the field starts empty.
    ASSERT_TRUE (click (*browser->getNewFolderButton()));
    // Reopening clears the field, so OK starts disabled again.
    EXPECT_TRUE (nameField->getText().isEmpty());
    EXPECT_FALSE (ok->isEnabled());
}

TEST_F (NewFolderTest, EscapeAndCancelCloseWithoutCreating)
{
    type ("Drums");
    nameField->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pump (100);
    EXPECT_FALSE (prompt->isVisible());
    EXPECT_TRUE (browser->isCurrentlyModal (false));

    ASSERT_TRUE (click (*browser->getNewFolderButton()));
    type ("Drums");
    ASSERT_TRUE (click (*child<Brinta2StateKickButton> (*prompt, "CANCEL")));
    EXPECT_FALSE (prompt->isVisible());
    EXPECT_TRUE (folders().isEmpty());
}

// The name is non-empty, so OK is enabled, but every character is removed, leaving nothing to
// create. The click keeps the prompt open, with no report and no folder.
TEST_F (NewFolderTest, ANameOfRemovedCharactersOnlyDoesNothing)
{
    type ("<>?*|\"/\\");
    ASSERT_TRUE (ok->isEnabled());
    ASSERT_TRUE (click (*ok));
    EXPECT_TRUE (prompt->isVisible());
    EXPECT_FALSE (alert->isVisible());
    EXPECT_TRUE (folders().isEmpty());
}

// A long name the file system takes is made whole: two that differ only after the 128th
// character are two folders.
TEST_F (NewFolderTest, LongNamesAreNeverCut)
{
    const auto stem = juce::String::repeatedString ("Long drum room ", 10);   // 150 characters

    // A successful create closes the prompt, so each pass reopens it through the browser's button.
    for (const auto& name : { stem + "A", stem + "B" })
    {
        type (name);
        ASSERT_TRUE (click (*ok));
        EXPECT_FALSE (alert->isVisible()) << alert->getMessage();
        EXPECT_TRUE (folder.getChildFile (name).isDirectory());
        ASSERT_TRUE (click (*browser->getNewFolderButton()));
    }

    EXPECT_EQ (folders().size(), 2);
}

// Each bad name raises the alert with icon kind 1 and only OK, modal over the prompt, which stays
// open. Closing the alert returns modality to the prompt.
TEST_F (NewFolderTest, ClashesAndFailuresAreReportedAndThePromptStaysOpen)
{
    folder.getChildFile ("Drums").createDirectory();
    folder.getChildFile ("Bright.atqp").replaceWithText ("a preset");

    struct Case
    {
        juce::String name;
        const char* message;
    };

    const Case cases[] = {
        { "Drums", "The folder name already exist! Try different name." },        // a folder
        { "Bright.atqp", "The folder name already exist! Try different name." },  // a file
        { "..", "Couldn't create the folder! Try different name." },              // the parent folder
        { "../evil", "Couldn't create the folder! Try different name." },         // made legal, "..evil" would hide
        { ".hidden", "Couldn't create the folder! Try different name." },
        { juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 128),   // 256 bytes: too long a name
          "The name is too long." },
        { juce::String::repeatedString ("x", 300), "The name is too long." },       // refused, never cut
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        type (c.name);
        ASSERT_TRUE (click (*ok));

        EXPECT_TRUE (alert->isVisible());
        EXPECT_EQ (alert->getMessage(), c.message);
        EXPECT_EQ (alert->getIconKind(), 1);
        EXPECT_FALSE (child<Brinta2StateKickButton> (*alert, "CANCEL")->isVisible());
        EXPECT_TRUE (prompt->isVisible());
        EXPECT_TRUE (alert->isCurrentlyModal (false));

        ASSERT_TRUE (click (*child<Brinta2StateKickButton> (*alert, "OK")));
        EXPECT_FALSE (alert->isVisible());
        EXPECT_TRUE (prompt->isCurrentlyModal (false));
    }

    // Only the "Drums" folder made before the loop remains. "Bright.atqp" is a file and is not
    // listed.
    EXPECT_EQ (folders().size(), 1);
}

// Ends the warning suppression begun at the top of the file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
