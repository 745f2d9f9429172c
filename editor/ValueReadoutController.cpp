/*
 * Decides when the value readout beside a control appears, what it shows and when it goes.
 * Attached controls report pointer events here; resting on one for restMs, pressing it, turning
 * the wheel over it or a call to valueTouched shows the readout. A 50 ms timer then keeps its text
 * current and hides it once nothing holds it: typing, a press, the pointer over the control or the
 * readout, or the linger period. Text typed into the readout goes to the shown parameter through
 * controls.typed, and the timer stops itself once nothing is shown or rested on.
 */
#include "editor/ValueReadoutController.h"

namespace
{
// Often enough for the readout to follow a drag and to come and go on time.
constexpr int updateMs = 50;

bool anyButtonDown()
{
    return juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
}

// Where the pointer is now, against where a component is: the mouse events that tell the
// component lag behind the pointer when the message loop is busy.
bool pointerIsOver (const juce::Component& c)
{
    return c.isShowing()
        && c.getScreenBounds().toFloat().contains (juce::Desktop::getInstance().getMainMouseSource().getScreenPosition());
}
} // namespace

ValueReadoutController::ValueReadoutController (BrintaValueReadout& readoutToUse, Controls controlsToUse)
    : readout (readoutToUse),
      controls (std::move (controlsToUse))
{
    readout.onTextEntered = [this] (const juce::String& text)
    {
        // Text typed while disabled or with no bound parameter (-1) is dropped, but the readout
        // still lingers and refreshes.
        const int parameter = shownParameter;

        if (enabled && parameter >= 0 && controls.typed != nullptr)
            controls.typed (parameter, text);

        linger();
        update();
    };
}

ValueReadoutController::~ValueReadoutController()
{
    stopTimer();
    // Cleared because the lambda captures this and must not run after destruction.
    readout.onTextEntered = nullptr;

    for (auto& control : attached)
        if (control != nullptr)
            control->removeMouseListener (this);
}

void ValueReadoutController::attach (juce::Component& control)
{
    // false: only the control's own events arrive here, not those of its children.
    control.addMouseListener (this, false);
    attached.emplace_back (&control);
}

void ValueReadoutController::setEnabled (bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;

    if (! enabled)
    {
        hide();
        stopTimer();
    }
}

void ValueReadoutController::valueTouched (juce::Component& control)
{
    if (! enabled)
        return;

    show (control);
    linger();
}

//==============================================================================
void ValueReadoutController::mouseEnter (const juce::MouseEvent& event)
{
    if (! enabled)
        return;

    // The rest clock starts on entry; the timer shows the readout once restMs have passed without
    // movement.
    resting = event.eventComponent;
    restingSince = now();
    startTimer (updateMs);
}

void ValueReadoutController::mouseMove (const juce::MouseEvent& event)
{
    // Resting means not moving; a readout already shown for the control stays.
    if (enabled && shown.getComponent() != event.eventComponent)
    {
        resting = event.eventComponent;
        restingSince = now();
    }
}

void ValueReadoutController::mouseExit (const juce::MouseEvent& event)
{
    if (resting.getComponent() == event.eventComponent)
        resting = nullptr;

    // Leaving the shown control does not hide it at once; the readout stays for the linger period,
    // time enough to move onto it.
    if (shown.getComponent() == event.eventComponent)
        linger();
}

void ValueReadoutController::mouseDown (const juce::MouseEvent& event)
{
    if (! enabled)
        return;

    // The secondary button brings the host's menu, which the readout must not cover.
    if (event.mods.isPopupMenu())
    {
        hide();
        return;
    }

    // The press holds the readout until the button is released, even when a drag leaves the
    // control.
    pressed = event.eventComponent;
    show (*event.eventComponent);
}

void ValueReadoutController::mouseUp (const juce::MouseEvent& event)
{
    if (pressed.getComponent() == event.eventComponent)
    {
        pressed = nullptr;
        linger();
    }
}

void ValueReadoutController::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails&)
{
    if (! enabled)
        return;

    show (*event.eventComponent);
    linger();
}

//==============================================================================
void ValueReadoutController::show (juce::Component& control)
{
    // Switching controls ends any typing, so text meant for one parameter cannot go to the next.
    if (shown.getComponent() != &control)
        readout.stopTyping();

    shown = &control;
    shownParameter = controls.parameterOf (&control);
    readout.showBeside (controls.areaOf (control), controls.textOf (shownParameter));
    startTimer (updateMs);
}

void ValueReadoutController::hide()
{
    readout.stopTyping();
    readout.setVisible (false);
    shown = nullptr;
    shownParameter = -1;
}

void ValueReadoutController::linger()
{
    // A point in time rather than a countdown; update compares now() against it on each tick.
    lingerUntil = now() + lingerMs;
}

void ValueReadoutController::timerCallback()
{
    update();
}

void ValueReadoutController::update()
{
    if (! enabled)
    {
        hide();
        stopTimer();
        return;
    }

    // A panel, or a menu, is open over the controls.
    if (juce::Component::getCurrentlyModalComponent() != nullptr)
    {
        hide();
        pressed = nullptr;
        return;
    }

    // A release the control never heard of (a menu took it) ends the press.
    if (pressed != nullptr && ! anyButtonDown())
    {
        pressed = nullptr;
        linger();
    }

    // A control rested on for at least restMs, with the pointer really over it and no button down,
    // becomes the shown one; a press in progress keeps its own readout.
    if (auto* candidate = resting.getComponent(); candidate != nullptr && pressed == nullptr && candidate != shown.getComponent()
        && now() - restingSince >= restMs && pointerIsOver (*candidate) && ! anyButtonDown())
    {
        show (*candidate);
    }

    auto* control = shown.getComponent();

    // With nothing shown, the timer keeps ticking only while a control may still be rested on.
    if (control == nullptr)
    {
        if (resting == nullptr)
            stopTimer();

        return;
    }

    // Any one of these keeps the readout up; the pointer over the readout itself lets the user
    // reach it to type.
    const bool held = readout.isTyping() || pressed.getComponent() == control || pointerIsOver (*control)
        || pointerIsOver (readout) || now() < lingerUntil;

    if (! held)
    {
        hide();

        if (resting == nullptr)
            stopTimer();

        return;
    }

    // Refreshed on every tick, so that a drag or any other change of the value shows in the text.
    readout.setText (controls.textOf (shownParameter));

    if (! readout.isVisible())
        readout.setVisible (true);
}
