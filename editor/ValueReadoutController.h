#pragma once

#include "controls/BrintaValueReadout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/**
    Decides when the value readout shows, for which control and with what text: the "Show Values"
    preference of the editor.

    While the preference is on, the readout appears beside a control at once when it is pressed,
    dragged or wheeled, and when the pointer has rested on it for half a second; it stays while the
    pointer rests on the control or on the readout, or while a value is being typed into it, and
    goes about a second after all of that ends. While a panel (a prompt, the save browser, the
    about panel) is shown, or the preference is off, it is hidden, and the editor looks exactly as
    without it. Message thread only.
*/
class ValueReadoutController : private juce::MouseListener, private juce::Timer
{
public:
    /** What the controller needs to know of the editor's controls. */
    struct Controls
    {
        /** The parameter a control is bound to, or -1. */
        std::function<int (const juce::Component*)> parameterOf;

        /** The text the host shows for a parameter's current value. */
        std::function<juce::String (int)> textOf;

        /** The part of a control the readout goes beside, in the editor's coordinates. */
        std::function<juce::Rectangle<int> (const juce::Component&)> areaOf;

        /** A text typed into the readout for a parameter. */
        std::function<void (int, const juce::String&)> typed;
    };

    ValueReadoutController (BrintaValueReadout& readout, Controls controls);
    ~ValueReadoutController() override;

    /** Follows the pointer over a control. */
    void attach (juce::Component& control);

    /** Turns the readout on or off; off hides it at once and closes the text field. */
    void setEnabled (bool shouldBeEnabled);
    bool isEnabled() const noexcept { return enabled; }

    /** A control's value changed by the person at the editor (a click, a step, a typed value): the
        readout shows it and lingers. */
    void valueTouched (juce::Component& control);

    /** The pointer rests this long on a control before the readout shows. */
    static constexpr int restMs = 500;

    /** The readout stays this long after the interaction ends. */
    static constexpr int lingerMs = 1000;

private:
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    void timerCallback() override;

    /** Shows the readout beside a control, with the text of its value. */
    void show (juce::Component& control);
    void hide();
    void update();
    void linger();

    static juce::int64 now() noexcept { return (juce::int64) juce::Time::getMillisecondCounter(); }

    BrintaValueReadout& readout;
    Controls controls;
    bool enabled = false;

    std::vector<juce::Component::SafePointer<juce::Component>> attached;
    juce::Component::SafePointer<juce::Component> shown, pressed, resting;
    juce::int64 restingSince = 0;
    juce::int64 lingerUntil = 0;
    int shownParameter = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueReadoutController)
};
