#include "tests/editor/HostedWindow.h"

#include "controls/BrintaValueReadout.h"

using namespace HostedWindow;

namespace
{
const juce::File bundle { juce::File (TQ3_VST3_BUNDLE).getLinkedTarget() };

// Parameter indices and where their controls are in the editor (x, y, width, height).
constexpr int inputVol = 1, meqLowFreq = 5, meqMidDip = 8, eqpLowBoost = 13, outputVol = 20, phaseOn = 21;
const juce::Rectangle<int> inputKnob { 35, 232, 49, 49 };
const juce::Rectangle<int> outputKnob { 35, 353, 49, 49 };
const juce::Rectangle<int> dipKnob { 434, 75, 58, 57 };
const juce::Rectangle<int> lowBoostKnob { 173, 336, 58, 58 };
const juce::Rectangle<int> lowFrequencyKnobArea { 0, 80, 109, 118 }; // the selector's knob area
const juce::Point<int> phaseSwitch { 146, 258 };
const juce::Point<int> lowFrequency700Caption { 106, 145 };
const juce::Point<int> abSwitch { 626, 20 };
const juce::Point<int> abCopy { 703, 16 };
const juce::Point<int> nextPreset { 504, 16 };
const juce::Point<int> fileButton { 86, 16 };
const juce::Point<int> logo { 23, 16 };
const juce::Point<int> newFolderButton { 693, 343 };
const juce::Rectangle<int> editorArea { 0, 0, 800, 450 };
const juce::Point<int> emptyPanel { 400, 440 };

// The file menu's rows, below the file button.
constexpr int saveItemY = 46, saveAsItemY = 68;

// A drag moves the whole range over this many pixels, as the framework's slider has it.
constexpr float pixelsForRange = 250.0f;

/** The plug-in in a host with its editor open in a fresh home, as a new user meets it. */
class HostedTouch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (DesktopNames::named);
        ASSERT_TRUE (session.isLoaded()) << session.getError();
    }

    void open (bool showValues)
    {
        session.closeEditor();
        home.setShowValues (showValues);
        ASSERT_TRUE (session.openEditor());
    }

    /** Chooses a row of the file menu: the menu's own loop holds this thread while it is open,
        so the choice is made from another one. */
    bool chooseFromFileMenu (int rowY)
    {
        const auto row = session.onScreen ({ 110, rowY });
        auto choice =
            xdotoolLater (900, { { "mousemove", "--sync", juce::String (row.x), juce::String (row.y) }, { "click", "1" } });
        const bool clicked = session.click (fileButton.x, fileButton.y);
        settle (1800);
        return choice.get() && clicked;
    }

    /** Where the readout shows a text beside a control area, as the editor places it. */
    static juce::Rectangle<int> readoutBounds (juce::Rectangle<int> controlArea, const juce::String& text)
    {
        juce::Component room;
        room.setSize (editorArea.getWidth(), editorArea.getHeight());
        BrintaValueReadout readout ("valueReadout_");
        room.addChildComponent (readout);
        readout.showBeside (controlArea, text);
        return readout.getBounds();
    }

    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    Session session { bundle };
};
} // namespace

// With "Show Values" on, dragging a knob shows the host's text for its value beside it, exactly
// as the readout draws it, and the readout goes about a second after the pointer leaves. With the
// preference off the window shows nothing but the panel: held, released, rested on, or opened
// afresh, its pixels are those of the panel alone.
TEST_F (HostedTouch, ShowValuesShowsTheHostsTextBesideADraggedKnobAndOffTouchesNoPixel)
{
    open (false);
    const auto centre = outputKnob.getCentre();

    ASSERT_TRUE (session.moveTo (centre.x, centre.y) && xdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (session.moveTo (centre.x, centre.y - 10) && session.moveTo (centre.x, centre.y - 20));
    settle (400);
    const auto heldOff = session.grab();
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    settle (1000);
    const auto restingOff = session.grab();
    ASSERT_TRUE (session.moveTo (emptyPanel.x, emptyPanel.y));
    settle (1500);
    const auto awayOff = session.grab();
    EXPECT_NE (session.parameter (outputVol).getValue(), 0.5f);

    EXPECT_EQ (differingPixels (heldOff, restingOff), 0);
    EXPECT_EQ (differingPixels (restingOff, awayOff), 0);

    // A window opened afresh on the same settings draws the very same pixels.
    session.closeEditor();
    ASSERT_TRUE (session.openEditor());
    EXPECT_EQ (differingPixels (session.grab(), awayOff), 0);

    // On: the same drag once more, from where the knob is now.
    open (true);
    ASSERT_TRUE (session.moveTo (centre.x, centre.y) && xdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (session.moveTo (centre.x, centre.y - 10) && session.moveTo (centre.x, centre.y - 20));
    settle (400);
    const auto heldOn = session.grab();
    const auto text = session.parameter (outputVol).getCurrentValueAsText();
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    ASSERT_TRUE (session.moveTo (emptyPanel.x, emptyPanel.y));
    settle (300);
    const auto leaving = session.grab();
    settle (1500);
    const auto gone = session.grab();
    keepPicture (heldOn, "show-values-held");

    EXPECT_TRUE (text.endsWith ("db")) << text;
    const auto readout = readoutBounds (outputKnob, text);
    EXPECT_GT (differingPixels (heldOn, gone, readout), 0);
    EXPECT_EQ (differingPixels (heldOn, gone), differingPixels (heldOn, gone, readout)) << "only the readout differs";
    EXPECT_EQ (differingPixels (heldOn, leaving), 0) << "the readout lingers after the pointer leaves";

    // What the window showed is the panel with the readout of the host's text drawn over it.
    juce::Component room;
    room.setSize (editorArea.getWidth(), editorArea.getHeight());
    BrintaValueReadout expectedReadout ("valueReadout_");
    room.addChildComponent (expectedReadout);
    expectedReadout.showBeside (outputKnob, text);
    auto expected = gone.createCopy();
    {
        juce::Graphics g (expected);
        g.setOrigin (expectedReadout.getPosition());
        expectedReadout.paintEntireComponent (g, false);
    }
    keepPicture (expected, "show-values-expected");
    // (Its gradient can come out a step lighter or darker along a row, depending on the part of
    // the window being drawn; lettering of another text would be off by far more.)
    EXPECT_EQ (differingPixels (heldOn, expected, {}, 6), 0);
}

// A value typed into the readout lands exactly as the host reads that text, as one gesture; a
// text that names no value, or Escape, changes nothing; Ctrl+Z takes the typed value back.
TEST_F (HostedTouch, ATypedValueLandsExactlyAsOneGesture)
{
    open (true);

    struct Case
    {
        int parameter;
        juce::Rectangle<int> area;
        const char* typed;
        float expected;
        const char* shown;
    };

    const Case cases[] = {
        { outputVol, outputKnob, "-3", 0.425f, "-3.00db" },
        { meqMidDip, dipKnob, "4.5", 0.45f, "4.50" },
        { meqLowFreq, lowFrequencyKnobArea, "700 Hz", 0.75f, "700 Hz" },
        { phaseOn, { 130, 241, 33, 35 }, "on", 1.0f, "On" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        auto& parameter = session.parameter (c.parameter);
        const float before = parameter.getValue();

        // The pointer rests on the control until the readout shows, then clicks it.
        const auto rest = c.area.getCentre();
        ASSERT_TRUE (session.moveTo (rest.x, rest.y));
        settle (900);
        const auto readout = readoutBounds (c.area, parameter.getCurrentValueAsText()).getCentre();

        GestureLog log;
        parameter.addListener (&log);

        // A text that is no value, then Escape, then a click elsewhere: nothing changes.
        ASSERT_TRUE (session.click (readout.x, readout.y));
        settle (300);
        ASSERT_TRUE (Session::type ("loud") && Session::key ("Return"));
        settle (400);
        ASSERT_TRUE (session.click (readout.x, readout.y));
        settle (300);
        ASSERT_TRUE (Session::type ("0") && Session::key ("Escape"));
        settle (400);

        if (&c == &cases[0])
        {
            ASSERT_TRUE (session.click (readout.x, readout.y));
            settle (300);
            ASSERT_TRUE (Session::type ("1") && session.click (emptyPanel.x, emptyPanel.y));
            settle (400);
            ASSERT_TRUE (session.moveTo (rest.x, rest.y));
            settle (900);
        }
        EXPECT_EQ (parameter.getValue(), before);
        EXPECT_EQ (log.heard, "");

        ASSERT_TRUE (session.click (readout.x, readout.y));
        settle (300);
        ASSERT_TRUE (Session::type (c.typed) && Session::key ("Return"));
        settle (500);
        parameter.removeListener (&log);

        EXPECT_EQ (parameter.getValue(), c.expected);
        EXPECT_EQ (parameter.getCurrentValueAsText(), c.shown);
        EXPECT_EQ (log.heard, "[v]");

        // The keys go back to the editor: Ctrl+Z undoes the typed value, Ctrl+Y makes it again.
        ASSERT_TRUE (Session::key ("ctrl+z"));
        settle (300);
        EXPECT_EQ (parameter.getValue(), before);
        ASSERT_TRUE (Session::key ("ctrl+y"));
        settle (300);
        EXPECT_EQ (parameter.getValue(), c.expected);
    }
}

// With Shift held a drag or a wheel notch moves a knob a tenth as far, and pressing Shift in the
// middle of a drag goes on from where the knob is, without a jump.
TEST_F (HostedTouch, ShiftMovesAKnobATenthAsFar)
{
    open (false);
    auto& dip = session.parameter (meqMidDip);
    const auto centre = dipKnob.getCentre();

    const auto moved = [&] (std::function<bool()> act)
    {
        const float before = dip.getValue();
        EXPECT_TRUE (act());
        settle (300);
        return dip.getValue() - before;
    };

    const float plain = moved ([&] { return session.drag (centre.x, centre.y, -40); });
    const float fine = moved (
        [&] {
            return xdotool ({ "keydown", "shift" }) && session.drag (centre.x, centre.y, -40) && xdotool ({ "keyup", "shift" });
        });
    const float pressedHalfway = moved (
        [&]
        {
            return session.moveTo (centre.x, centre.y) && xdotool ({ "mousedown", "1" })
                && session.moveTo (centre.x, centre.y - 10) && session.moveTo (centre.x, centre.y - 20)
                && xdotool ({ "keydown", "shift" }) && session.moveTo (centre.x, centre.y - 30)
                && session.moveTo (centre.x, centre.y - 40) && xdotool ({ "mouseup", "1" }) && xdotool ({ "keyup", "shift" });
        });

    EXPECT_NEAR (plain, 40.0f / pixelsForRange, 1.0e-4f);
    EXPECT_NEAR (fine, 40.0f / pixelsForRange / 10.0f, 1.0e-4f);
    EXPECT_NEAR (pressedHalfway, 20.0f / pixelsForRange + 20.0f / pixelsForRange / 10.0f, 1.0e-4f);

    // The wheel: one notch up, plain and with Shift.
    const float notch = moved ([&] { return session.click (centre.x, centre.y, 4); });
    const float fineNotch = moved (
        [&] {
            return xdotool ({ "keydown", "shift" }) && session.click (centre.x, centre.y, 4) && xdotool ({ "keyup", "shift" });
        });
    EXPECT_GT (notch, 0.01f);
    EXPECT_NEAR (fineNotch, notch / 10.0f, notch * 0.01f);
}

// A secondary click on a switch, a knob, a selector or its caption, or a press and drag with that
// button, changes nothing and tells the host of nothing. (This host offers the VST3 context menu,
// which stays empty, so nothing opens; that the editor asks the host for it is checked where the
// test provides the host's side itself, in editor_tests.)
TEST_F (HostedTouch, ASecondaryClickMovesNothing)
{
    open (true);
    const auto stateBefore = session.state();
    std::vector<std::unique_ptr<GestureLog>> logs;

    for (auto* parameter : session.plugin().getParameters())
    {
        logs.push_back (std::make_unique<GestureLog>());
        parameter->addListener (logs.back().get());
    }

    ASSERT_TRUE (session.click (phaseSwitch.x, phaseSwitch.y, 3));
    ASSERT_TRUE (session.click (abSwitch.x, abSwitch.y, 3));
    ASSERT_TRUE (session.click (lowFrequency700Caption.x, lowFrequency700Caption.y, 3));
    ASSERT_TRUE (session.click (lowFrequencyKnobArea.getCentreX(), lowFrequencyKnobArea.getCentreY(), 3));
    ASSERT_TRUE (session.drag (dipKnob.getCentreX(), dipKnob.getCentreY(), -40, 3));
    settle (400);

    for (size_t i = 0; i < logs.size(); ++i)
    {
        session.plugin().getParameters()[(int) i]->removeListener (logs[i].get());
        EXPECT_EQ (logs[i]->heard, "") << "parameter " << i;
    }

    EXPECT_TRUE (session.state() == stateBefore);
}

// Every kind of step, made with the pointer, taken back one by one with Ctrl+Z and made again
// with Ctrl+Shift+Z and Ctrl+Y: each brings back exactly the values of every slot and channel,
// the preset paths (the names) and which channel plays, and the host hears every value it is
// told of inside a gesture.
TEST_F (HostedTouch, UndoAndRedoRestoreEveryStepExactly)
{
    // Two presets to step to with the arrows.
    const auto folder = home.presetFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    for (auto [name, dip] : { std::pair<const char*, const char*> { "Alpha", "0.2" }, { "Beta", "0.7" } })
        ASSERT_TRUE (
            folder.getChildFile (juce::String (name) + ".atqp")
                .replaceWithText (
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<brintaPatch version=\"1.0\"><DeviceName>ARO-TQ3</DeviceName>"
                    "<Properties deviceProductID=\"com.brinta.ARO-TQ3\" deviceVersion=\"1.0.5\" presetVersion=\"1.0\">"
                    "<Value property=\"meqMidDip\" type=\"number\">"
                    + juce::String (dip)
                    + "</Value>"
                      "<Value property=\"outputVol\" type=\"number\">0.25</Value></Properties></brintaPatch>\n"));

    open (false);

    struct Step
    {
        const char* what;
        std::function<bool()> act;
    };

    const Step steps[] = {
        { "drag INPUT", [&] { return session.drag (inputKnob.getCentreX(), inputKnob.getCentreY(), -30); } },
        { "switch PHASE", [&] { return session.click (phaseSwitch.x, phaseSwitch.y); } },
        { "700 Hz caption", [&] { return session.click (lowFrequency700Caption.x, lowFrequency700Caption.y); } },
        { "drag DIP", [&] { return session.drag (dipKnob.getCentreX(), dipKnob.getCentreY(), -50); } },
        { "double-click DIP", [&] { return session.click (dipKnob.getCentreX(), dipKnob.getCentreY(), 1, 2); } },
        { "three wheel notches on BOOST",
          [&] { return session.click (lowBoostKnob.getCentreX(), lowBoostKnob.getCentreY(), 4, 3); } },
        { "next preset", [&] { return session.click (nextPreset.x, nextPreset.y); } },
        { "A/B switch", [&] { return session.click (abSwitch.x, abSwitch.y); } },
        { "drag OUTPUT on B", [&] { return session.drag (outputKnob.getCentreX(), outputKnob.getCentreY(), -25); } },
        { "copy B to A", [&] { return session.click (abCopy.x, abCopy.y); } },
        { "A/B switch back", [&] { return session.click (abSwitch.x, abSwitch.y); } },
    };

    std::vector<juce::MemoryBlock> states { session.state() };
    std::vector<std::vector<float>> values { session.values() };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        ASSERT_TRUE (step.act());
        settle (1300); // past the time in which wheel notches make one step
        EXPECT_FALSE (session.state() == states.back()) << "the step changed something";
        states.push_back (session.state());
        values.push_back (session.values());
    }

    std::vector<std::unique_ptr<GestureLog>> logs;

    for (auto* parameter : session.plugin().getParameters())
    {
        logs.push_back (std::make_unique<GestureLog>());
        parameter->addListener (logs.back().get());
    }

    for (int i = (int) std::size (steps); --i >= 0;)
    {
        SCOPED_TRACE (juce::String ("undo ") + steps[i].what);
        ASSERT_TRUE (Session::key ("ctrl+z"));
        settle (400);
        EXPECT_TRUE (session.state() == states[(size_t) i]);
        EXPECT_EQ (session.values(), values[(size_t) i]);
    }

    // Nothing more to undo.
    ASSERT_TRUE (Session::key ("ctrl+z"));
    settle (300);
    EXPECT_TRUE (session.state() == states.front());

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        SCOPED_TRACE (juce::String ("redo ") + steps[i].what);
        ASSERT_TRUE (Session::key (i % 2 == 0 ? "ctrl+shift+z" : "ctrl+y"));
        settle (400);
        EXPECT_TRUE (session.state() == states[i + 1]);
        EXPECT_EQ (session.values(), values[i + 1]);
    }

    for (size_t i = 0; i < logs.size(); ++i)
    {
        session.plugin().getParameters()[(int) i]->removeListener (logs[i].get());
        EXPECT_TRUE (onlyWholeGestures (logs[i]->heard)) << "parameter " << i << ": " << logs[i]->heard;
    }
}

// Escape closes every prompt and panel without doing anything, and Return answers a prompt with
// its confirming button: the about panel, a load-failure alert, the save browser, its new-folder
// prompt, and the overwrite question.
TEST_F (HostedTouch, EscapeAndReturnAnswerThePrompts)
{
    // The presets the plug-in puts in place on its first use are taken away again: here the
    // damaged file is the only preset, so that each arrow lands on it.
    const auto folder = home.presetFolder();

    for (int i = 0; i < 500 && ! folder.getChildFile ("Init.atqp").existsAsFile(); ++i)
        settle (10);

    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (folder.getChildFile ("Damaged.atqp").replaceWithText ("not a preset"));
    open (false);

    // Where the prompts show: the alert and the overwrite question over the panel, the
    // new-folder prompt over the save browser.
    const juce::Rectangle<int> alertArea { 158, 126, 486, 200 };
    const juce::Rectangle<int> newFolderArea { 77, 80, 486, 200 };

    const auto shows = [&] (const juce::Image& before, juce::Rectangle<int> area)
    { return differingPixels (session.grab(), before, area) > 0; };
    const auto isBackTo = [&] (const juce::Image& before, juce::Rectangle<int> area)
    { return differingPixels (session.grab(), before, area) == 0; };

    // The about panel.
    auto panel = session.grab();
    ASSERT_TRUE (session.click (logo.x, logo.y));
    settle (400);
    EXPECT_TRUE (shows (panel, editorArea));
    ASSERT_TRUE (Session::key ("Escape"));
    settle (400);
    EXPECT_TRUE (isBackTo (panel, editorArea));

    // The alert of a preset that cannot be loaded, closed by Escape and then by Return.
    for (const char* key : { "Escape", "Return" })
    {
        SCOPED_TRACE (key);
        ASSERT_TRUE (session.click (nextPreset.x, nextPreset.y));
        settle (500);
        EXPECT_TRUE (shows (panel, alertArea));
        ASSERT_TRUE (Session::key (key));
        settle (400);
        EXPECT_TRUE (isBackTo (panel, alertArea));
    }

    // The save browser, and its new-folder prompt on top of it.
    panel = session.grab();
    ASSERT_TRUE (chooseFromFileMenu (saveAsItemY));
    const auto browser = session.grab();
    EXPECT_GT (differingPixels (browser, panel), 100000);
    ASSERT_TRUE (session.click (newFolderButton.x, newFolderButton.y));
    settle (500);
    EXPECT_TRUE (shows (browser, newFolderArea));
    ASSERT_TRUE (Session::type ("Kept"));
    ASSERT_TRUE (Session::key ("Escape"));
    settle (400);
    EXPECT_TRUE (isBackTo (browser, newFolderArea));
    EXPECT_FALSE (folder.getChildFile ("Kept").exists());
    ASSERT_TRUE (Session::key ("Escape"));
    settle (400);
    EXPECT_TRUE (isBackTo (panel, editorArea));

    // Saving a preset under a name (Return in the browser's name field), then "Save Preset" over
    // it: the overwrite question, left with Escape, and answered with Return.
    ASSERT_TRUE (chooseFromFileMenu (saveAsItemY));
    ASSERT_TRUE (Session::type ("Mine") && Session::key ("Return"));
    settle (600);
    const auto mine = folder.getChildFile ("Mine.atqp");
    ASSERT_TRUE (mine.existsAsFile());
    const auto saved = mine.loadFileAsString();

    ASSERT_TRUE (session.drag (dipKnob.getCentreX(), dipKnob.getCentreY(), -50));
    settle (300);
    const auto changed = session.grab();
    ASSERT_TRUE (chooseFromFileMenu (saveItemY));
    EXPECT_TRUE (shows (changed, alertArea));
    ASSERT_TRUE (Session::key ("Escape"));
    settle (400);
    EXPECT_TRUE (isBackTo (changed, alertArea));
    EXPECT_EQ (mine.loadFileAsString(), saved);

    ASSERT_TRUE (chooseFromFileMenu (saveItemY));
    ASSERT_TRUE (Session::key ("Return"));
    settle (400);
    EXPECT_TRUE (isBackTo (changed, alertArea));
    EXPECT_NE (mine.loadFileAsString(), saved);
}
