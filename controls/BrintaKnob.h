#pragma once

#include "controls/SkinPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The continuous rotary knob: a slider over 0 to 1 dragged vertically, drawn as one frame of a
    101-frame film strip scaled to the component.

    The frame is rounded up: a value a hair above the middle already shows frame 51. Dragging, the
    wheel, the double-click value and the listeners are the framework slider's, with two
    additions: with Shift held, a continuous knob (one without steps) moves ten times more finely
    under a drag or a wheel notch, and pressing or releasing Shift during a drag goes on from
    where the knob is without a jump; and a press with the secondary (right) button moves
    nothing but asks for the context menu through onContextMenuRequest.
*/
class BrintaKnob : public juce::Slider
{
public:
    /** Frames in every knob strip, from the minimum at the top to the maximum at the bottom. */
    static constexpr int knobFrameCount = 101;

    /** A rotary-vertical-drag slider over 0 to 1 without a text box. */
    explicit BrintaKnob (const juce::String& nameOfComponent);
    ~BrintaKnob() override;

    void paint (juce::Graphics& g) override;

    /** Installs the 101-frame strip (a null image removes it) and repaints. */
    void setImage (const juce::Image& strip);

    /** The frame the current value selects: ceil(p x 100), p being the value's place in the range. */
    int getCurrentFrame() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /** Called on a press with the secondary button, instead of moving the knob. */
    std::function<void()> onContextMenuRequest;

    /** True while the knob is being moved by the mouse wheel, so that a listener can tell a
        wheel notch from a drag. */
    bool isMovedByWheel() const noexcept { return movedByWheel; }

    /** A drag or wheel notch with Shift held moves this many times more finely. */
    static constexpr double fineAdjustmentFactor = 10.0;

    /** The share of the range one wheel unit moves, as the framework's slider has it. */
    static constexpr double wheelProportionPerUnit = 0.15;

private:
    /** Only continuous knobs take the fine adjustment; stepped ones move by whole steps. */
    bool takesFineAdjustment() const { return getInterval() <= 0.0; }

    /** A press with the secondary button, the one that asks for the context menu. */
    bool isContextPress (const juce::MouseEvent& event) const { return event.mods.isPopupMenu(); }

    SkinPicture strip;
    int frameCount = 0;
    int frameWidth = 0;
    int frameHeight = 0;

    // A drag that Shift has been part of is followed here rather than by the framework: from the
    // anchor (where the pointer was when Shift was pressed or released) at the current speed.
    bool secondaryPress = false;
    bool followingDrag = false;
    bool followingFinely = false;
    float lastDragY = 0.0f;
    float anchorY = 0.0f;
    double anchorProportion = 0.0;
    bool movedByWheel = false;
    juce::Time lastFineWheelTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaKnob)
};
