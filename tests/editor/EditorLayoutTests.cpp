/*
 * Checks the built editor against the tables of EditorLayout. It compares each child's name,
 * class, bounds, visibility and parameter in z order, then each selector's steps and caption
 * areas, then the value each knob takes on a double click. isOfKind turns a layout kind into a
 * class check. Each test runs on EditorFixture and calls open() before it looks at the editor.
 */
#include "editor/EditorLayout.h"
#include "tests/editor/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
using Kind = EditorLayout::ControlKind;

/** Whether a child is of the class its kind names. */
bool isOfKind (juce::Component* c, Kind kind)
{
    // The knob and alert cases each exclude one class so that a child matches a single kind: a
    // BrintaAroKnob counts only as a selector, and an overwrite prompt only as overwritePrompt,
    // never also as alert.
    switch (kind)
    {
        case Kind::kickButton:      return dynamic_cast<Brinta2StateKickButton*> (c) != nullptr;
        case Kind::toggleButton:    return dynamic_cast<Brinta2StateButton*> (c) != nullptr;
        case Kind::presetMenu:      return dynamic_cast<BrintaAroTQ3PresetMenu*> (c) != nullptr;
        case Kind::knob:            return dynamic_cast<BrintaKnob*> (c) != nullptr && dynamic_cast<BrintaAroKnob*> (c) == nullptr;
        case Kind::selector:        return dynamic_cast<BrintaAroKnob*> (c) != nullptr;
        case Kind::aboutPanel:      return dynamic_cast<BrintaSplashScreen*> (c) != nullptr;
        case Kind::presetBrowser:   return dynamic_cast<BrintaAroTQ3PresetBrowser*> (c) != nullptr;
        case Kind::overwritePrompt: return dynamic_cast<BrintaAroTQ3OverwriteComponent*> (c) != nullptr;
        case Kind::alert:           return dynamic_cast<BrintaAlertComponent*> (c) != nullptr
                                        && dynamic_cast<BrintaAroTQ3OverwriteComponent*> (c) == nullptr;
    }

    // Reached only when kind holds a value outside the listed enumerators.
    return false;
}

class EditorLayoutTest : public EditorFixture {};
} // namespace

TEST_F (EditorLayoutTest, ChildrenComeInZOrderWithTheirNamesClassesBoundsAndVisibility)
{
    open();
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 450);
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V3*> (&editor->getLookAndFeel()), nullptr);

    // The layout's children, then on top of them the value readout, hidden until it shows.
    const auto& children = editor->getChildren();
    // The one extra child is the value readout placed after the layout's controls, so children[i]
    // lines up with controls[i] for every layout entry.
    ASSERT_EQ (children.size(), (int) EditorLayout::controls.size() + 1);
    EXPECT_EQ (children.getLast()->getName(), "valueReadout_");
    EXPECT_FALSE (children.getLast()->isVisible());

    for (size_t i = 0; i < EditorLayout::controls.size(); ++i)
    {
        const auto& expected = EditorLayout::controls[i];
        auto* c = children[(int) i];
        SCOPED_TRACE (expected.name);

        EXPECT_EQ (c->getName(), expected.name);
        EXPECT_TRUE (isOfKind (c, expected.kind));
        EXPECT_EQ (c->getBounds(), juce::Rectangle<int> (expected.bounds.x, expected.bounds.y,
                                                         expected.bounds.width, expected.bounds.height));
        EXPECT_EQ (c->isVisible(), ! expected.hidden);
        // The editor's own mapping from child to parameter must agree with the layout's
        // parameterIndex, or host automation would move the wrong control.
        EXPECT_EQ (editor->parameterOf (c), expected.parameterIndex);

        // Every child draws with the editor's look, which also styles the framework browser.
        EXPECT_EQ (&c->getLookAndFeel(), &editor->getLookAndFeel());
    }

    // The about panel takes its size from its picture.
    EXPECT_EQ (child ("aboutContainer_").getBounds(), juce::Rectangle<int> (186, 106, 430, 240));
    EXPECT_EQ (presetMenu().findColour (juce::Label::textColourId), juce::Colour (0xff000000));
}

TEST_F (EditorLayoutTest, SelectorsRestOnlyOnTheirStepsWithTheirCaptionAreas)
{
    open();

    for (const auto& layout : EditorLayout::selectors)
    {
        SCOPED_TRACE (layout.name);
        auto& selector = child<BrintaAroKnob> (layout.name);
        const int steps = layout.steps;

        EXPECT_EQ (selector.getNumSteps(), steps);
        EXPECT_EQ (selector.getMinimum(), 0.0);
        EXPECT_EQ (selector.getMaximum(), 1.0);
        // The steps are spread evenly over 0 to 1: with 11 steps the interval is 0.1, so step k
        // rests at k / 10.
        EXPECT_DOUBLE_EQ (selector.getInterval(), 1.0 / (steps - 1));
        EXPECT_EQ (selector.getKnobArea(), juce::Rectangle<int> (layout.knobArea.x, layout.knobArea.y,
                                                                 layout.knobArea.width, layout.knobArea.height));

        // Asserted rather than expected, because the loop below indexes both step tables up to
        // steps - 1.
        ASSERT_EQ ((int) selector.getStepAreas().size(), steps);
        for (int k = 0; k < steps; ++k)
        {
            const auto& r = layout.stepAreas[(size_t) k];
            EXPECT_EQ (selector.getStepAreas()[(size_t) k], juce::Rectangle<int> (r.x, r.y, r.width, r.height));
        }

        // A value between two steps is shown on the nearest step.
        selector.setValue (0.49 / (steps - 1), juce::dontSendNotification);
        // Half an interval is the rounding point: with 11 steps, 0.049 snaps to 0 and 0.051 snaps
        // to 0.1.
        EXPECT_EQ (selector.getValue(), 0.0);
        selector.setValue (0.51 / (steps - 1), juce::dontSendNotification);
        EXPECT_DOUBLE_EQ (selector.getValue(), 1.0 / (steps - 1));
    }
}

TEST_F (EditorLayoutTest, DoubleClickReturnsEveryKnobToItsValueAndTellsTheHost)
{
    struct Case
    {
        const char* name;
        int index;
        float returnValue;
    };

    // returnValue is the normalised value a double click restores: 0.5 for the two volume knobs
    // and the high boost bandwidth, 0 for every other knob.
    const Case cases[] = {
        { "inputVolKnob_", 1, 0.5f },          { "outputVolKnob_", 20, 0.5f },
        { "eqpHighBoostBandwidthKnob_", 17, 0.5f },
        { "meqLowPeakKnob_", 6, 0.0f },        { "meqMidDipKnob_", 8, 0.0f },
        { "meqHighPeakKnob_", 10, 0.0f },      { "eqpLowBoostKnob_", 13, 0.0f },
        { "eqpLowAttenKnob_", 14, 0.0f },      { "eqpHighBoostKnob_", 16, 0.0f },
        { "eqpHighAttenKnob_", 19, 0.0f },
        { "meqLowFreqKnob_", 5, 0.0f },        { "meqMidFreqKnob_", 7, 0.0f },
        { "meqHighFreqKnob_", 9, 0.0f },       { "eqpLowFreqKnob_", 12, 0.0f },
        { "eqpHighBoostFreqKnob_", 15, 0.0f }, { "eqpHighAttenFreqKnob_", 18, 0.0f },
    };

    open();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& knob = child<juce::Slider> (c.name);
        // Starting at 1.0 makes the return value differ from the start. The timer callback is
        // called directly so the knob takes the host's value at once, which the assertion
        // confirms.
        hostSets (c.index, 1.0f);
        editor->timerCallback();
        ASSERT_EQ (knob.getValue(), 1.0);
        // Only the changes caused by the double click below are checked afterwards.
        recorder.clear();

        // Double-click where the knob is drawn (a selector's knob area, else the middle).
        auto* selector = dynamic_cast<BrintaAroKnob*> (&knob);
        const auto where = selector != nullptr ? selector->getKnobArea().getCentre() : knob.getLocalBounds().getCentre();
        juce::Component& target = knob;
        // Down, double-click and up are sent in the order a second click arrives, all at the point
        // where the knob is drawn.
        target.mouseDown (mouseEventAt (knob, where, 2));
        target.mouseDoubleClick (mouseEventAt (knob, where, 2));
        target.mouseUp (mouseEventAt (knob, where, 2));

        EXPECT_EQ (knob.getValue(), c.returnValue);
        EXPECT_EQ (value (c.index), c.returnValue);
        ASSERT_FALSE (recorder.changes.empty());
        // The last recorded change has to name this knob's parameter and carry the return value,
        // which shows that the host was told of the reset.
        EXPECT_EQ (recorder.changes.back().index, c.index);
        EXPECT_EQ (recorder.changes.back().value, c.returnValue);
    }
}
