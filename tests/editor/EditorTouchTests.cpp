#include "editor/UserSettings.h"
#include "tests/DesktopNames.h"
#include "tests/editor/EditorTestSupport.h"

using namespace EditorTest;
using P = ParameterTable;

namespace
{
/** The host's side of the parameter menu, as a VST3 host offers it: which parameter the editor
    asked about, and where it asked the host to show the menu. */
struct RecordingHostContext : juce::AudioProcessorEditorHostContext
{
    struct Menu : juce::HostProvidedContextMenu
    {
        explicit Menu (std::vector<juce::Point<int>>& where)
            : shownAt (where)
        {
        }
        juce::PopupMenu getEquivalentPopupMenu() const override { return {}; }
        void showNativeMenu (juce::Point<int> position) const override { shownAt.push_back (position); }
        std::vector<juce::Point<int>>& shownAt;
    };

    std::unique_ptr<juce::HostProvidedContextMenu>
    getContextMenuForParameter (const juce::AudioProcessorParameter* parameter) const override
    {
        askedFor.push_back (parameter != nullptr ? parameter->getParameterIndex() : -1);
        return std::make_unique<Menu> (shownAt);
    }

    mutable std::vector<int> askedFor;
    mutable std::vector<juce::Point<int>> shownAt;
};

/** Runs xdotool on the test's display; true when it succeeded. */
bool xdotool (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    return process.start (command) && process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
}

/** XDG_CONFIG_HOME unset while a test runs, so that the settings file lies in the test's home. */
struct NoConfigurationVariable
{
    NoConfigurationVariable()
    {
        if (const char* xdg = std::getenv ("XDG_CONFIG_HOME"))
            saved = xdg;

        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~NoConfigurationVariable()
    {
        if (saved.isNotEmpty())
            ::setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
    }

    juce::String saved;
};

class EditorTouchTest : public EditorFixture
{
protected:
    /** A change by hand on a knob: one gesture, as a drag makes it. */
    void turn (int index, double value)
    {
        auto& k = knob (index);
        const juce::Slider::ScopedDragNotification gesture (k);
        k.setValue (value, juce::sendNotificationSync);
    }

    /** The refresh ticks a second of a window's life brings. */
    void tick (int ticks = 20)
    {
        for (int i = 0; i < ticks; ++i)
            editor->timerCallback();
    }

    juce::String shownName() { return presetMenu().getText(); }

    /** The file menu's texts as the editor would show them now, "(off)" after disabled items and
        "(ticked)" after ticked ones. */
    juce::String fileMenu()
    {
        juce::StringArray texts;
        auto menu = ARO_TQ3AudioProcessorEditor::createFileMenu (editor->getFileMenuState());

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.itemID >= ARO_TQ3AudioProcessorEditor::undoItem)
                texts.add (item.text + (item.isEnabled ? "" : " (off)") + (item.isTicked ? " (ticked)" : ""));
        }

        return texts.joinIntoString ("|");
    }

    NoConfigurationVariable noConfigurationVariable;
};
} // namespace

// A secondary click on a switch, a knob, a selector or one of its captions asks the host for its
// menu of that control's parameter and has it shown where the click was; nothing moves. Real
// clicks in a real window; the host's side is the test's.
TEST_F (EditorTouchTest, ASecondaryClickAsksTheHostForItsMenuOfThatParameter)
{
    ASSERT_TRUE (DesktopNames::named);
    open();
    RecordingHostContext hostMenus;
    editor->setHostContext (&hostMenus);
    editor->setTopLeftPosition (100, 100);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pump (600);
    ASSERT_NE (editor->getPeer(), nullptr);

    const auto origin = editor->getScreenPosition();
    const auto rightClick = [&] (juce::Point<int> at)
    {
        return xdotool ({ "mousemove", "--sync", juce::String (origin.x + at.x), juce::String (origin.y + at.y) })
            && xdotool ({ "click", "3" });
    };

    const std::pair<int, juce::Point<int>> clicks[] = {
        { P::phaseOn, { 146, 258 } },    // a switch
        { P::meqMidDip, { 463, 103 } },  // a knob
        { P::meqLowFreq, { 106, 145 } }, // a selector's 700 Hz caption
        { P::meqLowFreq, { 54, 139 } },  // the selector's knob
        { P::bypass, { 775, 16 } },      // the power switch
    };

    processor.parametersChanged = false;
    recorder.clear();

    for (const auto& [index, at] : clicks)
    {
        SCOPED_TRACE (P::id (index));
        const auto before = hostMenus.askedFor.size();
        ASSERT_TRUE (rightClick (at));
        pump (300);
        ASSERT_EQ (hostMenus.askedFor.size(), before + 1);
        EXPECT_EQ (hostMenus.askedFor.back(), index);
        ASSERT_EQ (hostMenus.shownAt.size(), before + 1);
        EXPECT_EQ (hostMenus.shownAt.back(), at);
    }

    EXPECT_TRUE (recorder.gestures.isEmpty()) << recorder.gestures;
    EXPECT_FALSE (processor.parametersChanged.load());

    // Without a host that offers one, nothing is asked and still nothing moves.
    editor->setHostContext (nullptr);
    const auto asked = hostMenus.askedFor.size();
    ASSERT_TRUE (rightClick ({ 146, 258 }));
    pump (300);
    EXPECT_EQ (hostMenus.askedFor.size(), asked);
    EXPECT_TRUE (recorder.gestures.isEmpty()) << recorder.gestures;
}

// Undo and redo bring back the preset name with its modified mark exactly as it was shown, even
// where comparing with the preset file would say otherwise (a knob turned away and back), and
// the refreshes that follow leave it so. The file menu names the steps.
TEST_F (EditorTouchTest, UndoAndRedoBringBackTheNameAndItsMarkAsTheyWereShown)
{
    writePreset ("Warm.atqp", P::meqMidDip, 0.4f);
    open();
    tick();
    EXPECT_EQ (shownName(), "Init*"); // no such file
    EXPECT_EQ (fileMenu(), "Undo (off)|Redo (off)|Show Values");

    ASSERT_TRUE (click (child<juce::Button> ("presetIncButton_")));
    tick();
    EXPECT_EQ (shownName(), "Warm");

    turn (P::inputVol, 0.7);
    tick();
    turn (P::inputVol, 0.5); // back to what the file holds, but the name stays marked
    tick();
    ASSERT_TRUE (click (toggle (P::phaseOn)));
    tick();
    EXPECT_EQ (fileMenu(), "Undo PHASE|Redo (off)|Show Values");

    struct Shown
    {
        const char* name;
        float input, phase, dip;
        const char* menu;
    };

    const Shown backwards[] = {
        { "Warm*", 0.5f, 0.0f, 0.4f, "Undo INPUT|Redo PHASE|Show Values" },
        { "Warm*", 0.7f, 0.0f, 0.4f, "Undo INPUT|Redo INPUT|Show Values" },
        { "Warm", 0.5f, 0.0f, 0.4f, "Undo Load Preset|Redo INPUT|Show Values" },
        { "Init*", 0.5f, 0.0f, 0.0f, "Undo (off)|Redo Load Preset|Show Values" },
    };

    for (const auto& s : backwards)
    {
        SCOPED_TRACE (s.menu);
        editor->undoStep();
        tick();
        EXPECT_EQ (shownName(), s.name);
        EXPECT_EQ (value (P::inputVol), s.input);
        EXPECT_EQ (value (P::phaseOn), s.phase);
        EXPECT_EQ (value (P::meqMidDip), s.dip);
        EXPECT_EQ (fileMenu(), s.menu);
    }

    EXPECT_EQ (processor.getActivePresetPath(), "Init.atqp");

    for (int i = 2; i >= 0; --i)
    {
        editor->redoStep();
        tick();
        EXPECT_EQ (shownName(), backwards[i].name);
        EXPECT_EQ (value (P::inputVol), backwards[i].input);
    }

    editor->redoStep();
    tick();
    EXPECT_EQ (shownName(), "Warm*");
    EXPECT_EQ (value (P::phaseOn), 1.0f);
    EXPECT_EQ (processor.getActivePresetPath(), "Warm.atqp");

    // A new step drops what was undone.
    editor->undoStep();
    turn (P::outputVol, 0.2);
    EXPECT_EQ (fileMenu(), "Undo OUTPUT|Redo (off)|Show Values");

    // The history belongs to the processor: a window opened again undoes what the last one did.
    editor.reset();
    open();
    editor->undoStep();
    EXPECT_EQ (value (P::outputVol), 0.5f);
}

// "Show Values" is off for a new user; the file menu turns it on and the settings file keeps it
// for the next window. Touching a control then shows the host's text for its value beside it.
TEST_F (EditorTouchTest, ShowValuesIsAPreferenceOfTheSettingsFile)
{
    const auto settings = home.getRoot().getChildFile (".config/Brinta/ARO-TQ3.settings");
    open();
    auto* readout = dynamic_cast<BrintaValueReadout*> (editor->findChild ("valueReadout_"));
    ASSERT_NE (readout, nullptr);
    EXPECT_FALSE (editor->isShowingValues());
    EXPECT_EQ (fileMenu(), "Undo (off)|Redo (off)|Show Values");
    editor->showValueOf (P::outputVol);
    EXPECT_FALSE (readout->isVisible());
    EXPECT_FALSE (settings.exists());

    editor->performFileMenuItem (ARO_TQ3AudioProcessorEditor::showValuesItem);
    EXPECT_TRUE (editor->isShowingValues());
    EXPECT_EQ (fileMenu(), "Undo (off)|Redo (off)|Show Values (ticked)");
    EXPECT_EQ (UserSettings::getInt (UserSettings::showValuesKey, 0), 1);

    editor.reset();
    hostSets (P::meqLowFreq, 0.25f);
    hostSets (P::outputVol, 0.425f);
    open();
    EXPECT_TRUE (editor->isShowingValues());
    readout = dynamic_cast<BrintaValueReadout*> (editor->findChild ("valueReadout_"));

    const std::pair<int, const char*> shown[] = {
        { P::outputVol, "-3.00db" }, { P::meqLowFreq, "300 Hz" }, { P::phaseOn, "Off" }, { P::meqMidDip, "0.00" }
    };

    for (const auto& [index, text] : shown)
    {
        editor->showValueOf (index);
        EXPECT_TRUE (readout->isVisible());
        EXPECT_EQ (readout->getText(), text);
        EXPECT_EQ (readout->getText(), processor.getParameters()[index]->getCurrentValueAsText());
    }

    // Beside the control and inside the window.
    const auto outputKnob = knob (P::outputVol).getBounds();
    editor->showValueOf (P::outputVol);
    EXPECT_EQ (readout->getY() + readout->getHeight() / 2, outputKnob.getCentreY());
    EXPECT_GT (readout->getX(), outputKnob.getRight());
    editor->showValueOf (P::eqpHighAttenFreq);
    EXPECT_TRUE (editor->getLocalBounds().contains (readout->getBounds()));

    editor->performFileMenuItem (ARO_TQ3AudioProcessorEditor::showValuesItem);
    EXPECT_FALSE (readout->isVisible());
    EXPECT_EQ (UserSettings::getInt (UserSettings::showValuesKey, 1), 0);
}
