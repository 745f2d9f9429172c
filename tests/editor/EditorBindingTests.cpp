#include "tests/editor/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
constexpr int toggleIndices[] = { 0, 2, 3, 4, 11, 21 };
constexpr int knobIndices[] = { 1, 6, 8, 10, 13, 14, 16, 17, 19, 20 };

/** Selector index and its number of steps. */
constexpr std::pair<int, int> selectorSteps[] = { { 5, 5 }, { 7, 11 }, { 9, 5 }, { 12, 4 }, { 15, 7 }, { 18, 3 } };

class EditorBindingTest : public EditorFixture
{
protected:
    /** A setting unlike the defaults in every parameter: toggles flipped, knobs and selectors
        at values of their own. */
    void setEveryParameterAwayFromItsDefault()
    {
        for (int index : toggleIndices)
            hostSets (index, ParameterTable::defaultValue (index) > 0.0f ? 0.0f : 1.0f);

        for (int i = 0; i < (int) std::size (knobIndices); ++i)
            hostSets (knobIndices[i], 0.05f + 0.09f * (float) i);

        for (auto [index, steps] : selectorSteps)
            hostSets (index, (float) (steps - 2) / (float) (steps - 1));
    }

    /** Every control shows the processor's value of its parameter. */
    void expectControlsShowTheProcessor()
    {
        for (int index : toggleIndices)
            EXPECT_EQ (toggle (index).getToggleState(), value (index) > 0.0f) << ParameterTable::id (index);

        for (int index : knobIndices)
            EXPECT_FLOAT_EQ ((float) knob (index).getValue(), value (index)) << ParameterTable::id (index);

        for (auto [index, steps] : selectorSteps)
            EXPECT_FLOAT_EQ ((float) knob (index).getValue(), value (index)) << ParameterTable::id (index);
    }
};
} // namespace

TEST_F (EditorBindingTest, OpeningShowsEveryControlAtTheProcessorsValuesWithinOneTickAndSendsNothing)
{
    setEveryParameterAwayFromItsDefault();
    processor.setActiveChannel (1);
    processor.setActivePresetPath ("Bright.atqp");
    writePreset ("Bright.atqp", 1, 0.5f);
    processor.setActiveChannel (0);
    processor.setActivePresetPath ("Sub/Dark.atqp");
    writePreset ("Sub/Dark.atqp", 1, 0.5f);

    open();
    expectControlsShowTheProcessor();
    EXPECT_FALSE (child<juce::Button> ("abButton_").getToggleState());
    EXPECT_TRUE (samePixels (snapshot (child ("abCopyButton_")), restingFace ("abCopyAToBImage", { 0, 0, 67, 33 })));

    // The settings differ from the file, so the name carries the mark.
    EXPECT_EQ (presetMenu().getText(), "Dark*");
    EXPECT_TRUE (recorder.changes.empty());
    EXPECT_FALSE (processor.parametersChanged.load());

    // Opened on channel B: the switch, the copy face and the name follow.
    editor.reset();
    processor.setActiveChannel (1);
    open();
    EXPECT_TRUE (child<juce::Button> ("abButton_").getToggleState());
    EXPECT_TRUE (samePixels (snapshot (child ("abCopyButton_")), restingFace ("abCopyBToAImage", { 0, 0, 67, 33 })));
    EXPECT_EQ (presetMenu().getText(), "Bright");
    EXPECT_TRUE (recorder.changes.empty());
}

TEST_F (EditorBindingTest, HostAutomationMovesItsControlWithinATickAndIsNotSentBack)
{
    open();
    setEveryParameterAwayFromItsDefault();
    recorder.clear();

    editor->timerCallback();
    expectControlsShowTheProcessor();
    EXPECT_TRUE (recorder.changes.empty());

    // A host value between two steps is shown on the step that plays, the next one up; the
    // processor keeps its own.
    hostSets (5, 0.3f);
    editor->timerCallback();
    EXPECT_EQ (knob (5).getValue(), 0.5);
    EXPECT_EQ (value (5), 0.3f);
    EXPECT_TRUE (recorder.changes.empty());

    // The timer does this by itself every 50 ms.
    hostSets (8, 0.77f);
    hostSets (0, 0.0f);
    pump (160);
    EXPECT_FLOAT_EQ ((float) knob (8).getValue(), 0.77f);
    EXPECT_FALSE (toggle (0).getToggleState());
    EXPECT_TRUE (recorder.changes.empty());
}

TEST_F (EditorBindingTest, MovingAKnobSendsItsValueAndMarksThePresetModified)
{
    writePreset ("Init.atqp", 8, 0.0f);
    open();
    EXPECT_EQ (presetMenu().getText(), "Init");

    // A drag upwards on the mid dip.
    auto& dip = knob (8);
    juce::Component& target = dip;
    target.mouseDown (mouseEventAt (dip, { 29, 40 }));
    target.mouseDrag (mouseEventAt (dip, { 29, 10 }, 1, { 29, 40 }));
    target.mouseUp (mouseEventAt (dip, { 29, 10 }, 1, { 29, 40 }));

    ASSERT_GT (dip.getValue(), 0.0);
    ASSERT_FALSE (recorder.changes.empty());
    EXPECT_EQ (recorder.changes.back().index, 8);
    EXPECT_EQ (recorder.changes.back().value, (float) dip.getValue());
    EXPECT_EQ (value (8), (float) dip.getValue());

    editor->timerCallback();
    EXPECT_EQ (presetMenu().getText(), "Init*");

    // A second change does not double the mark.
    hostSets (6, 0.4f);
    editor->timerCallback();
    EXPECT_EQ (presetMenu().getText(), "Init*");
}

TEST_F (EditorBindingTest, ClickingAStepCaptionOrASwitchSendsTheValue)
{
    open();

    for (auto [index, steps] : selectorSteps)
    {
        auto& selector = dynamic_cast<BrintaAroKnob&> (knob (index));
        const int step = steps - 2;

        // The user waits for the previous change to show before the next click.
        editor->timerCallback();
        recorder.clear();

        // The middle of the caption area of one step.
        selector.mouseDown (mouseEventAt (selector, selector.getStepAreas()[(size_t) step].getCentre()));
        selector.mouseUp (mouseEventAt (selector, selector.getStepAreas()[(size_t) step].getCentre()));
        pump (30);

        const float expected = (float) step / (float) (steps - 1);
        EXPECT_FLOAT_EQ (value (index), expected) << ParameterTable::id (index);
        ASSERT_EQ (recorder.changes.size(), 1u) << ParameterTable::id (index);
        EXPECT_EQ (recorder.changes[0].index, index);
    }

    for (int index : toggleIndices)
    {
        const bool wasOn = value (index) > 0.0f;
        recorder.clear();
        ASSERT_TRUE (click (toggle (index)));
        EXPECT_EQ (value (index), wasOn ? 0.0f : 1.0f) << ParameterTable::id (index);
        ASSERT_EQ (recorder.changes.size(), 1u);
        EXPECT_EQ (recorder.changes[0].index, index);
    }
}

TEST_F (EditorBindingTest, APresetChangeIsRedisplayedOnExactlyThreeTicks)
{
    open();
    editor->timerCallback();
    editor->timerCallback();

    // The preset name is read from the disk on each tick of the run: make every read visible
    // by changing the disk between ticks.
    const auto file = folder.getChildFile ("Later.atqp");
    processor.setActivePresetPath ("Later.atqp");
    processor.presetChanged = true;
    processor.parametersChanged = true;

    editor->timerCallback();
    EXPECT_EQ (presetMenu().getText(), "Later*");

    writePreset ("Later.atqp", 1, 0.5f);
    editor->timerCallback();
    EXPECT_EQ (presetMenu().getText(), "Later");

    ASSERT_TRUE (file.deleteFile());
    editor->timerCallback();
    EXPECT_EQ (presetMenu().getText(), "Later*");

    writePreset ("Later.atqp", 1, 0.5f);
    editor->timerCallback();
    editor->timerCallback();
    EXPECT_EQ (presetMenu().getText(), "Later*");
    EXPECT_EQ (editor->getPresetRefreshCount(), 3);
}

TEST_F (EditorBindingTest, ClosingAndReopeningLosesNothing)
{
    open();
    setEveryParameterAwayFromItsDefault();
    writePreset ("Keep.atqp", 1, 0.5f);
    processor.setActivePresetPath ("Keep.atqp");
    ASSERT_TRUE (click (child<juce::Button> ("abButton_")));
    hostSets (20, 0.9f);
    editor->timerCallback();

    // Closed while the about panel is open.
    ASSERT_TRUE (click (child<juce::Button> ("aboutShowButton_")));

    std::vector<float> before;
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        before.push_back (value (i));

    recorder.clear();
    editor.reset();
    EXPECT_TRUE (recorder.changes.empty());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    open();
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_EQ (value (i), before[(size_t) i]) << ParameterTable::id (i);

    expectControlsShowTheProcessor();
    EXPECT_TRUE (child<juce::Button> ("abButton_").getToggleState());
    EXPECT_EQ (processor.getActiveChannel(), 1);
    EXPECT_EQ (presetMenu().getText(), "Init*");
    EXPECT_FALSE (child ("aboutContainer_").isVisible());
    EXPECT_TRUE (recorder.changes.empty());
}

// Every change a person makes reaches the host inside a gesture of its own, so that the host can
// record touch automation from it and undo it as one step.
TEST_F (EditorBindingTest, EveryChangeByHandReachesTheHostAsOneGesture)
{
    open();
    editor->timerCallback();

    auto heard = [&] (auto&& action)
    {
        recorder.clear();
        action();
        return recorder.gestures;
    };

    // A drag: one gesture from press to release, however many values it sends on the way.
    auto& dip = knob (ParameterTable::meqMidDip);
    const auto drag = heard ([&]
    {
        juce::Component& target = dip;
        target.mouseDown (mouseEventAt (dip, { 29, 40 }));
        target.mouseDrag (mouseEventAt (dip, { 29, 30 }, 1, { 29, 40 }));
        target.mouseDrag (mouseEventAt (dip, { 29, 10 }, 1, { 29, 40 }));
        target.mouseUp (mouseEventAt (dip, { 29, 10 }, 1, { 29, 40 }));
    });
    EXPECT_TRUE (drag.startsWith ("[8 v8 v8 ")) << drag;
    EXPECT_TRUE (drag.endsWith ("v8 ]8 ")) << drag;
    EXPECT_EQ (drag.removeCharacters ("[]v8 "), juce::String()) << drag;

    // A wheel move, a double-click back to the knob's own value, a caption click, a switch.
    auto& boost = knob (ParameterTable::eqpLowBoost);
    EXPECT_EQ (heard ([&]
    {
        // A wheel moves with no button held.
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 29.0f, 29.0f },
                                      juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &boost, &boost,
                                      now, { 29.0f, 29.0f }, now, 0, false);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.5f;
        boost.mouseWheelMove (event, wheel);
    }), "[13 v13 ]13 ");

    EXPECT_EQ (heard ([&]
    {
        boost.mouseDown (mouseEventAt (boost, { 29, 29 }, 2));
        boost.mouseDoubleClick (mouseEventAt (boost, { 29, 29 }, 2));
        boost.mouseUp (mouseEventAt (boost, { 29, 29 }, 2));
    }), "[13 v13 ]13 ");

    auto& mid = dynamic_cast<BrintaAroKnob&> (knob (ParameterTable::meqMidFreq));
    EXPECT_EQ (heard ([&]
    {
        const auto caption = mid.getStepAreas()[3].getCentre();
        mid.mouseDown (mouseEventAt (mid, caption));
        mid.mouseUp (mouseEventAt (mid, caption));
    }), "[7 v7 ]7 ");

    EXPECT_EQ (heard ([&] { click (toggle (ParameterTable::phaseOn)); }), "[21 v21 ]21 ");
}

// However its window is stretched (a window manager, the standalone application), the editor stays
// at its own size, so that the picture never slides out from under the controls.
TEST_F (EditorBindingTest, TheEditorKeepsItsSize)
{
    open();
    EXPECT_FALSE (editor->isResizable());
    editor->setBoundsConstrained ({ 0, 0, 1200, 700 });
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 800, 450));
    editor->setBoundsConstrained ({ 10, 20, 400, 200 });
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (10, 20, 800, 450));
}
