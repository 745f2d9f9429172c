// The editor with the presets the plug-in carries: "Init" is what a fresh instance shows, factory
// presets are never written over, and an empty preset folder brings no false alarm.
#include "tests/editor/EditorTestSupport.h"

#include "processor/FactoryContent.h"
#include "processor/FirstUseInstaller.h"

using namespace EditorTest;

namespace
{
class FirstUseTest : public EditorFixture
{
protected:
    BrintaAlertComponent& alert()                   { return child<BrintaAlertComponent> ("alert_"); }
    BrintaAroTQ3PresetBrowser& saveBrowser()        { return child<BrintaAroTQ3PresetBrowser> ("savePresetBrowser_"); }
    BrintaAroTQ3OverwriteComponent2& browserPrompt() { return *saveBrowser().getOverwriteComponent(); }

    void installCarriedPresets()
    {
        const auto report = FactoryContent::installPresets (folder);
        ASSERT_TRUE (report.ok()) << report.error;
    }

    /** Types a name into the browser's file name field and presses SAVE. */
    void saveAs (const juce::String& name)
    {
        auto* browser = saveBrowser().getFileBrowser();

        for (auto* c : browser->getChildren())
            if (auto* field = dynamic_cast<juce::TextEditor*> (c))
                field->setText (name, true);

        saveBrowser().timerCallback();
        saveBrowser().okClicked();
    }

    juce::MemoryBlock bytesOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }
};
} // namespace

TEST_F (FirstUseTest, AFreshInstanceReadsInitWithoutTheModifiedMark)
{
    installCarriedPresets();
    open();
    EXPECT_EQ (presetMenu().getText(), "Init");
    EXPECT_FALSE (presetMenu().isModified());
}

// An editor opened before the presets are in place shows "Init*"; once an installation has
// finished it looks again and shows "Init".
TEST_F (FirstUseTest, TheNameIsLookedUpAgainWhenAnInstallationFinishes)
{
    ASSERT_TRUE (folder.deleteRecursively());
    open();

    for (int tick = 0; tick < 4; ++tick)
        editor->timerCallback();

    EXPECT_EQ (presetMenu().getText(), "Init*");

    const int before = FirstUseInstaller::finishedRuns();
    {
        juce::SharedResourcePointer<FirstUseInstaller> installer;   // as the first plug-in instance starts it

        for (int i = 0; i < 200 && FirstUseInstaller::finishedRuns() == before; ++i)
            juce::Thread::sleep (10);
    }
    ASSERT_EQ (FirstUseInstaller::finishedRuns(), before + 1);
    EXPECT_TRUE (folder.getChildFile ("Init.atqp").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Factory/Mastering/Open Top.atqp").existsAsFile());

    editor->timerCallback();
    EXPECT_EQ (presetMenu().getText(), "Init");
}

// "Save Preset" on a factory preset opens the save browser outside the factory folder; the browser
// refuses a target inside it, and nothing there changes.
TEST_F (FirstUseTest, FactoryPresetsAreNeverWrittenOver)
{
    installCarriedPresets();
    const auto factory = folder.getChildFile ("Factory");
    const auto kick = factory.getChildFile ("Drums/Kick Punch.atqp");
    const auto shipped = bytesOf (kick);

    processor.setActivePresetPath ("Factory/Drums/Kick Punch.atqp");
    open();
    ASSERT_TRUE (processor.loadPresetDocument (PatchDocument::parseFile (kick)) == presetLoaded);
    hostSets (ParameterTable::outputVol, 0.9f);

    editor->menuAnswer = ARO_TQ3AudioProcessorEditor::savePresetItem;
    ASSERT_TRUE (click (child<juce::Button> ("fileButton_")));
    EXPECT_FALSE (child ("overwritePresetComponent_").isVisible());
    ASSERT_TRUE (saveBrowser().isVisible());
    EXPECT_EQ (saveBrowser().getFileBrowser()->getRoot(), folder);

    // Into the factory folder by hand: over a factory preset, or as a new file there.
    for (const auto& place : { factory.getChildFile ("Drums"), factory })
    {
        SCOPED_TRACE (place.getFullPathName());
        saveBrowser().getFileBrowser()->setRoot (place);

        for (const char* name : { "Kick Punch", "My Kick" })
        {
            saveAs (name);
            EXPECT_TRUE (browserPrompt().isVisible());
            EXPECT_EQ (browserPrompt().getMessage(), BrintaAroTQ3PresetBrowser::factoryFolderMessage);
            EXPECT_TRUE (click (*ControlsTest::child<juce::Button> (browserPrompt(), "OK")));
            EXPECT_TRUE (saveBrowser().isVisible());
        }

        // NEW FOLDER is refused there too.
        saveBrowser().newFolderClicked();
        EXPECT_TRUE (browserPrompt().isVisible());
        EXPECT_TRUE (click (*ControlsTest::child<juce::Button> (browserPrompt(), "OK")));
    }

    EXPECT_TRUE (bytesOf (kick) == shipped);
    EXPECT_FALSE (factory.getChildFile ("Drums/My Kick.atqp").exists());
    EXPECT_FALSE (factory.getChildFile ("My Kick.atqp").exists());

    // Outside it the save goes through and becomes the current preset.
    saveBrowser().getFileBrowser()->setRoot (folder);
    saveAs ("My Kick");
    EXPECT_FALSE (saveBrowser().isVisible());
    EXPECT_TRUE (folder.getChildFile ("My Kick.atqp").existsAsFile());
    EXPECT_EQ (processor.getActivePresetPath(), "My Kick.atqp");
}

// With nothing in the preset folder, or no preset folder at all, the arrows and the preset display
// say that there are no presets; no file is called damaged, and nothing changes.
TEST_F (FirstUseTest, AnEmptyPresetFolderBringsNoFalseAlarm)
{
    for (const bool folderExists : { true, false })
    {
        SCOPED_TRACE (folderExists ? "empty folder" : "no folder");

        if (! folderExists)
        {
            ASSERT_TRUE (folder.deleteRecursively());
        }

        open();
        hostSets (8, 0.4f);
        editor->timerCallback();
        recorder.clear();

        for (const char* button : { "presetIncButton_", "presetDecButton_" })
        {
            ASSERT_TRUE (click (child<juce::Button> (button)));
            EXPECT_TRUE (alert().isVisible());
            EXPECT_EQ (alert().getMessage(), ARO_TQ3AudioProcessorEditor::noPresetsMessage (folder));
            EXPECT_FALSE (alert().getMessage().contains ("damaged"));
            ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (alert(), "OK")));
        }

        presetMenu().mouseDown (ControlsTest::mouseEventAt (presetMenu(), { 10, 10 }));
        EXPECT_TRUE (alert().isVisible());
        EXPECT_EQ (alert().getMessage(), ARO_TQ3AudioProcessorEditor::noPresetsMessage (folder));
        ASSERT_TRUE (click (*ControlsTest::child<juce::Button> (alert(), "OK")));

        EXPECT_FLOAT_EQ (value (8), 0.4f);
        EXPECT_EQ (processor.getActivePresetPath(), "Init.atqp");
        EXPECT_TRUE (recorder.changes.empty());
        editor.reset();
    }

    // A chosen file that has gone is named as gone, not as damaged.
    installCarriedPresets();
    open();
    const auto gone = folder.getChildFile ("Factory/Bass/Bass Definition.atqp");
    presetMenu().setCurrentItem ("Factory/Bass/Bass Definition.atqp");
    ASSERT_TRUE (gone.deleteFile());
    editor->labelTextChanged (&presetMenu());
    EXPECT_TRUE (alert().isVisible());
    EXPECT_EQ (alert().getMessage(), ARO_TQ3AudioProcessorEditor::missingPresetMessage ("Factory/Bass/Bass Definition.atqp"));
}
