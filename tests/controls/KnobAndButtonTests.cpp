#include "controls/Brinta2StateButton.h"
#include "controls/Brinta2StateKickButton.h"
#include "controls/BrintaAroKnob.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace ControlsTest;

namespace
{
constexpr int frameWidth = 6;
constexpr int frameHeight = 5;

/** The colour that marks frame k of a test strip: its red channel is k. */
juce::Colour frameColour (int k)
{
    return juce::Colour ((juce::uint8) k, (juce::uint8) 0x40, (juce::uint8) 0x80);
}

/** A strip of `frames` opaque frames, each filled with its own colour; `extraRows` rows of
    another colour below the last frame. */
juce::Image makeStrip (int frames, int extraRows = 0)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frames * frameHeight + extraRows, true);
    juce::Graphics g (strip);

    for (int k = 0; k < frames; ++k)
    {
        g.setColour (frameColour (k));
        g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
    }

    g.setColour (juce::Colours::white);
    g.fillRect (0, frames * frameHeight, frameWidth, extraRows);
    return strip;
}

/** The frame a component shows at a point: the red channel of that pixel, -1 where it drew
    nothing. */
int shownFrameAt (juce::Component& c, juce::Point<int> p)
{
    const auto snapshot = c.createComponentSnapshot (c.getLocalBounds(), false, 1.0f);
    const auto pixel = snapshot.getPixelAt (p.x, p.y);
    return pixel.getAlpha() == 0 ? -1 : pixel.getRed();
}

struct SliderCounter : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override   { ++changes; events += "v"; }
    void sliderDragStarted (juce::Slider*) override    { ++drags; events += "["; }
    void sliderDragEnded (juce::Slider*) override      { events += "]"; }
    int changes = 0;
    int drags = 0;
    std::string events;   // "[" gesture begins, "v" value, "]" gesture ends
};

class ControlTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

//==============================================================================
TEST_F (ControlTest, KnobIsARotaryDragSliderOverZeroToOneWithoutTextBox)
{
    BrintaKnob knob ("inputVolKnob_");
    EXPECT_EQ (knob.getName(), "inputVolKnob_");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getInterval(), 0.0);
}

TEST_F (ControlTest, KnobFrameIsRoundedUp)
{
    BrintaKnob knob ("knob");
    knob.setImage (makeStrip (101));
    knob.setSize (frameWidth, frameHeight);
    knob.setVisible (true);

    struct Case
    {
        double minimum, maximum, value;
        int frame;   // ceil of the value's place in the range times 100
    };

    const Case cases[] = {
        { 0.0, 1.0, 0.0, 0 },          { 0.0, 1.0, 1.0, 100 },
        { 0.0, 1.0, 0.5, 50 },         { 0.0, 1.0, 0.5 + 1.0e-9, 51 },
        { 0.0, 1.0, 0.499, 50 },       { 0.0, 1.0, 0.001, 1 },
        { 0.0, 1.0, 0.25, 25 },        { 0.0, 1.0, 0.9999, 100 },
        { -1.0, 1.0, 0.0, 50 },        { -1.0, 1.0, -0.5, 25 },   // the place in another range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value, 10).toStdString());
        knob.setRange (c.minimum, c.maximum, 0.0);
        knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (shownFrameAt (knob, { 3, 2 }), c.frame);
        EXPECT_EQ (knob.getCurrentFrame(), c.frame);
    }
}

TEST_F (ControlTest, KnobFrameIsScaledToTheComponentAndTruncatedRowsAreNeverShown)
{
    BrintaKnob knob ("knob");
    knob.setImage (makeStrip (101, 7));   // height 101 x 5 + 7: frames stay 5 rows tall
    knob.setSize (frameWidth * 3, frameHeight * 3);
    knob.setVisible (true);

    knob.setValue (1.0, juce::dontSendNotification);

    for (auto p : { juce::Point<int> { 1, 1 }, juce::Point<int> { 16, 13 }, juce::Point<int> { 9, 7 } })
        EXPECT_EQ (shownFrameAt (knob, p), 100) << p.toString();
}

TEST_F (ControlTest, KnobWithoutStripDrawsNothingButStillReactsToTheMouse)
{
    BrintaKnob knob ("knob");
    knob.setSize (40, 40);
    knob.setVisible (true);
    knob.setValue (0.7, juce::dontSendNotification);
    EXPECT_EQ (shownFrameAt (knob, { 20, 20 }), -1);

    knob.setImage (makeStrip (101));
    EXPECT_EQ (shownFrameAt (knob, { 20, 20 }), 70);
    knob.setImage ({});
    EXPECT_EQ (shownFrameAt (knob, { 20, 20 }), -1);

    // A vertical drag upwards still turns it.
    knob.mouseDown (mouseEventAt (knob, { 20, 30 }));
    knob.mouseDrag (mouseEventAt (knob, { 20, 0 }, 1, { 20, 30 }));
    knob.mouseUp (mouseEventAt (knob, { 20, 0 }, 1, { 20, 30 }));
    EXPECT_GT (knob.getValue(), 0.7);
}

//==============================================================================
namespace
{
/** A five-step selector in a 60 x 60 component: the knob area in the middle, step captions
    around it, two of them overlapping each other and one overlapping the knob area. */
class SelectorTest : public ControlTest
{
protected:
    void SetUp() override
    {
        selector.setImage (makeStrip (5), 5, knobArea.getX(), knobArea.getY(), knobArea.getWidth(), knobArea.getHeight());
        selector.setSize (60, 60);
        selector.setVisible (true);

        for (int step = 0; step < 5; ++step)
            selector.setStepArea (stepAreas[step].getX(), stepAreas[step].getY(),
                                  stepAreas[step].getWidth(), stepAreas[step].getHeight(), step);

        selector.addListener (&counter);
    }

    void TearDown() override { selector.removeListener (&counter); }

    void press (juce::Point<int> p)
    {
        selector.mouseDown (mouseEventAt (selector, p));
    }

    void pressAndRelease (juce::Point<int> p)
    {
        press (p);
        selector.mouseUp (mouseEventAt (selector, p));
    }

    const juce::Rectangle<int> knobArea { 20, 20, 18, 15 };
    const juce::Rectangle<int> stepAreas[5] = {
        { 2, 40, 10, 6 },    // step 0
        { 2, 30, 10, 6 },    // step 1, right edge at x 12
        { 12, 30, 6, 6 },    // step 2 overlaps step 1 at x 12
        { 30, 2, 10, 6 },    // step 3
        { 34, 30, 10, 6 },   // step 4 overlaps the knob area
    };

    BrintaAroKnob selector { "meqLowFreqKnob_" };
    SliderCounter counter;
};
} // namespace

TEST_F (SelectorTest, FrameIsRoundedDownAndDrawnIntoTheKnobArea)
{
    struct Case
    {
        double value;
        int frame;   // floor of the value's place times (steps - 1)
    };

    const Case cases[] = { { 0.0, 0 }, { 0.24, 0 }, { 0.25, 1 }, { 0.5, 2 }, { 0.7499, 2 }, { 0.75, 3 }, { 1.0, 4 } };

    for (const auto& c : cases)
    {
        selector.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (shownFrameAt (selector, knobArea.getCentre()), c.frame) << c.value;
        EXPECT_EQ (shownFrameAt (selector, knobArea.getTopLeft()), c.frame) << c.value;
        EXPECT_EQ (shownFrameAt (selector, knobArea.getTopLeft() - juce::Point<int> (1, 1)), -1) << c.value;
        EXPECT_EQ (shownFrameAt (selector, knobArea.getBottomRight()), -1) << c.value;
    }
}

TEST_F (SelectorTest, SnappedStepValuesOfEveryEditorSelectorShowTheirOwnFrame)
{
    // The editor sets an interval of 1 / (steps - 1) and hands in the processor's float values.
    for (int steps : { 3, 4, 5, 7, 11 })
    {
        BrintaAroKnob s ("selector");
        s.setRange (0.0, 1.0, 1.0 / (steps - 1));
        s.setImage (makeStrip (steps), steps, 0, 0, frameWidth, frameHeight);
        s.setSize (frameWidth, frameHeight);
        s.setVisible (true);

        for (int k = 0; k < steps; ++k)
        {
            s.setValue ((double) ((float) k / (float) (steps - 1)), juce::dontSendNotification);
            EXPECT_EQ (shownFrameAt (s, { 3, 2 }), k) << steps << " steps, step " << k;
        }
    }
}

TEST_F (SelectorTest, StepAreasCountBothEdgesAndTheHighestStepWins)
{
    struct Case
    {
        juce::Point<int> point;
        double value;   // -1: the press changes nothing
    };

    const Case cases[] = {
        { { 2, 40 }, 0.0 },     // top left corner of step 0
        { { 12, 46 }, 0.0 },    // bottom right corner of step 0
        { { 7, 33 }, 0.25 },    // inside step 1 only
        { { 12, 36 }, 0.5 },    // right edge of step 1 = left edge of step 2: step 2 wins
        { { 18, 36 }, 0.5 },    // bottom right corner of step 2
        { { 40, 8 }, 0.75 },    // bottom right corner of step 3
        { { 41, 8 }, -1.0 },    // one past it
        { { 40, 9 }, -1.0 },
        { { 1, 40 }, -1.0 },    // left of step 0
        { { 50, 50 }, -1.0 },   // nowhere
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.point.toString().toStdString());
        selector.setValue (1.0, juce::dontSendNotification);
        pressAndRelease (c.point);
        EXPECT_EQ (selector.getValue(), c.value < 0.0 ? 1.0 : c.value);
    }
}

TEST_F (SelectorTest, StepClickIsOneGestureToldAtOnceAndNeverDragsOutsideTheKnobArea)
{
    selector.setValue (1.0, juce::dontSendNotification);
    press ({ 7, 42 });
    EXPECT_EQ (selector.getValue(), 0.0);
    EXPECT_EQ (counter.events, "[v]");   // before the press returns, so no refresh can overtake it
    EXPECT_EQ (shownFrameAt (selector, knobArea.getCentre()), 0);

    pump();
    EXPECT_EQ (counter.changes, 1);

    // The drag that follows the caption press is not the slider's.
    selector.mouseDrag (mouseEventAt (selector, { 7, 0 }, 1, { 7, 42 }));
    selector.mouseUp (mouseEventAt (selector, { 7, 0 }, 1, { 7, 42 }));
    EXPECT_EQ (selector.getValue(), 0.0);
    EXPECT_EQ (counter.events, "[v]");
}

TEST_F (SelectorTest, PressInsideTheKnobAreaDragsAndOnAnOverlappingCaptionAlsoJumps)
{
    press (knobArea.getCentre());
    EXPECT_EQ (counter.events, "[");
    EXPECT_EQ (selector.getValue(), 0.0);
    selector.mouseUp (mouseEventAt (selector, knobArea.getCentre()));

    // The knob area's own edges count as well.
    counter.events.clear();
    pressAndRelease (knobArea.getTopLeft());
    EXPECT_EQ (counter.events, "[]");

    counter.events.clear();
    press ({ 36, 32 });   // step 4's caption lies over the knob area: the jump, and a drag inside it
    EXPECT_EQ (selector.getValue(), 1.0);
    EXPECT_EQ (counter.events, "[v[]");
    selector.mouseUp (mouseEventAt (selector, { 36, 32 }));
    EXPECT_EQ (counter.events, "[v[]]");
}

TEST_F (SelectorTest, DoubleClickReturnsToItsValueOnlyOnTheKnobArea)
{
    selector.setDoubleClickReturnValue (true, 0.0);

    // Double-clicking the caption of step 3 lands on step 3.
    press ({ 35, 5 });
    selector.mouseUp (mouseEventAt (selector, { 35, 5 }));
    selector.mouseDown (mouseEventAt (selector, { 35, 5 }, 2));
    selector.mouseDoubleClick (mouseEventAt (selector, { 35, 5 }, 2));
    selector.mouseUp (mouseEventAt (selector, { 35, 5 }, 2));
    EXPECT_EQ (selector.getValue(), 0.75);

    selector.mouseDown (mouseEventAt (selector, knobArea.getCentre(), 2));
    selector.mouseDoubleClick (mouseEventAt (selector, knobArea.getCentre(), 2));
    selector.mouseUp (mouseEventAt (selector, knobArea.getCentre(), 2));
    EXPECT_EQ (selector.getValue(), 0.0);
}

TEST_F (SelectorTest, RegisteringAStepAgainReplacesItsAreaAndOutOfRangeStepsAreIgnored)
{
    selector.setStepArea (45, 45, 5, 5, 1);
    selector.setStepArea (0, 0, 60, 60, 5);
    selector.setStepArea (0, 0, 60, 60, -1);

    ASSERT_EQ (selector.getStepAreas().size(), 5u);
    EXPECT_EQ (selector.getStepAreas()[1], juce::Rectangle<int> (45, 45, 5, 5));

    selector.setValue (1.0, juce::dontSendNotification);
    pressAndRelease ({ 7, 33 });   // the old area of step 1
    EXPECT_EQ (selector.getValue(), 1.0);
    pressAndRelease ({ 50, 50 });
    EXPECT_EQ (selector.getValue(), 0.25);
}

TEST_F (SelectorTest, SelectorWithoutStripDrawsNothingAndTakesNoSteps)
{
    BrintaAroKnob bare ("bare");
    bare.setSize (60, 60);
    bare.setVisible (true);
    bare.setStepArea (0, 0, 60, 60, 0);   // ignored: no steps yet
    EXPECT_TRUE (bare.getStepAreas().empty());
    EXPECT_EQ (shownFrameAt (bare, { 30, 30 }), -1);

    // A null strip keeps the knob area it had.
    selector.setImage ({}, 5, 0, 0, 1, 1);
    EXPECT_EQ (selector.getNumSteps(), 0);
    EXPECT_EQ (selector.getKnobArea(), knobArea);
    EXPECT_EQ (shownFrameAt (selector, knobArea.getCentre()), -1);

    // It still drags on its knob area.
    press (knobArea.getCentre());
    EXPECT_EQ (counter.drags, 1);
    selector.mouseUp (mouseEventAt (selector, knobArea.getCentre()));
}

//==============================================================================
namespace
{
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};
} // namespace

TEST_F (ControlTest, TwoStateButtonFlipsFramesOnEachClick)
{
    Brinta2StateButton button ("bypassButton_");
    EXPECT_EQ (button.getName(), "bypassButton_");
    EXPECT_EQ (button.getButtonText(), "bypassButton_");
    button.setImage (makeStrip (2));
    button.setSize (frameWidth * 2, frameHeight * 2);
    button.setVisible (true);
    ClickCounter counter;
    button.addListener (&counter);

    EXPECT_EQ (shownFrameAt (button, { 5, 5 }), 0);

    for (int i = 1; i <= 4; ++i)
    {
        ASSERT_TRUE (click (button));
        EXPECT_EQ (button.getToggleState(), i % 2 == 1);
        EXPECT_EQ (shownFrameAt (button, { 5, 5 }), i % 2);
        EXPECT_EQ (counter.clicks, i);
    }

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (shownFrameAt (button, { 8, 7 }), 1);
    button.removeListener (&counter);
}

TEST_F (ControlTest, KickButtonShowsItsLowerFrameOnlyWhileHeld)
{
    Brinta2StateKickButton button ("fileButton_");
    button.setImage (makeStrip (2));
    button.setSize (frameWidth, frameHeight);
    button.setVisible (true);
    ClickCounter counter;
    button.addListener (&counter);

    const juce::Point<int> centre { 3, 2 };
    juce::Component& c = button;
    c.mouseEnter (mouseEventAt (button, centre));
    EXPECT_EQ (shownFrameAt (button, centre), 0);   // no hover face

    c.mouseDown (mouseEventAt (button, centre));
    EXPECT_EQ (shownFrameAt (button, centre), 1);

    c.mouseUp (mouseEventAt (button, centre));
    EXPECT_EQ (shownFrameAt (button, centre), 0);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (counter.clicks, 1);
    button.removeListener (&counter);
}

TEST_F (ControlTest, ButtonsWithoutStripDrawNothingButStillClick)
{
    Brinta2StateButton toggle ("toggle");
    Brinta2StateKickButton kick ("aboutShowButton_");

    for (juce::Button* b : { (juce::Button*) &toggle, (juce::Button*) &kick })
    {
        b->setSize (24, 24);
        b->setVisible (true);
        EXPECT_EQ (shownFrameAt (*b, { 12, 12 }), -1);
        ClickCounter counter;
        b->addListener (&counter);
        ASSERT_TRUE (click (*b));
        EXPECT_EQ (counter.clicks, 1);
        b->removeListener (&counter);
    }

    EXPECT_TRUE (toggle.getToggleState());

    // Taking the strip away leaves the button blank again.
    toggle.setImage (makeStrip (2));
    toggle.setImage ({});
    EXPECT_EQ (shownFrameAt (toggle, { 12, 12 }), -1);
}
