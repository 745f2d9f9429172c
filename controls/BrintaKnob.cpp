/*
 * Implements the film-strip knob: a framework slider whose paint draws one frame of a strip chosen
 * by the value, and whose mouse handling is the framework's except in two cases. A secondary press
 * is remembered in secondaryPress from mouseDown to mouseUp, so its drag and release never reach
 * the slider or move the value. A drag in which Shift has taken part is followed here instead,
 * from an anchor (anchorY, anchorProportion). Shift on the wheel makes a notch move a tenth as
 * far.
 */
#include "controls/BrintaKnob.h"

#include "controls/FilmStrip.h"

BrintaKnob::BrintaKnob (const juce::String& nameOfComponent)
    : juce::Slider (nameOfComponent)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
}

BrintaKnob::~BrintaKnob() = default;

void BrintaKnob::setImage (const juce::Image& newStrip)
{
    strip = newStrip;

    if (strip.isValid())
    {
        frameCount = knobFrameCount;
        // Integer division: a strip 5050 pixels high gives frames 50 pixels high.
        frameHeight = strip.getHeight() / knobFrameCount;
        frameWidth = strip.getWidth();
    }
    else
    {
        // With no strip, a frameCount of 0 makes paint draw nothing.
        frameCount = 0;
    }

    repaint();
}

int BrintaKnob::getCurrentFrame() const
{
    const double p = FilmStrip::proportionOf (getValue(), getMinimum(), getMaximum());
    // Example: a value of 0.505 in 0 to 1 gives 50.5, which is rounded up to frame 51; exactly 0.5
    // gives frame 50.
    return FilmStrip::clampFrame (std::ceil (p * (frameCount - 1)), frameCount);
}

void BrintaKnob::paint (juce::Graphics& g)
{
    if (frameCount == 0)
        return;

    FilmStrip::drawFrame (g, *this, strip, getCurrentFrame(), frameWidth, frameHeight, getLocalBounds());
}

//==============================================================================
void BrintaKnob::mouseDown (const juce::MouseEvent& event)
{
    secondaryPress = isContextPress (event);
    followingDrag = false;
    lastDragY = event.position.y;

    if (secondaryPress)
    {
        if (onContextMenuRequest != nullptr)
            onContextMenuRequest();

        return;
    }

    juce::Slider::mouseDown (event);
}

void BrintaKnob::mouseDrag (const juce::MouseEvent& event)
{
    if (secondaryPress)
        return;

    const bool fine = event.mods.isShiftDown() && takesFineAdjustment();

    // Until Shift is first held, the framework does the drag. lastDragY is still tracked, so a
    // later Shift press anchors where the pointer last was.
    if (! followingDrag && ! fine)
    {
        juce::Slider::mouseDrag (event);
        lastDragY = event.position.y;
        return;
    }

    if (! isEnabled())
        return;

    // Shift pressed or released: go on from here, at the new speed.
    if (! followingDrag || fine != followingFinely)
    {
        followingDrag = true;
        followingFinely = fine;
        anchorY = lastDragY;
        anchorProportion = valueToProportionOfLength (getValue());
    }

    // Example: with a drag sensitivity of 250 pixels, fine mode needs 2500 pixels for the whole
    // range, so moving 25 pixels up adds 0.01 to the proportion.
    const double pixelsForRange = getMouseDragSensitivity() * (fine ? fineAdjustmentFactor : 1.0);
    const double proportion = juce::jlimit (0.0, 1.0, anchorProportion + (double) (anchorY - event.position.y) / pixelsForRange);
    setValue (proportionOfLengthToValue (proportion), juce::sendNotificationSync);
    lastDragY = event.position.y;
}

void BrintaKnob::mouseUp (const juce::MouseEvent& event)
{
    followingDrag = false;

    // Clears the flag for the next press and swallows the release of a secondary press.
    if (std::exchange (secondaryPress, false))
        return;

    juce::Slider::mouseUp (event);
}

void BrintaKnob::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! isContextPress (event))
        juce::Slider::mouseDoubleClick (event);
}

void BrintaKnob::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Stays true until this method returns, so listeners called from setValue see movedByWheel as
    // true.
    const juce::ScopedValueSetter<bool> byWheel (movedByWheel, true);

    if (! (event.mods.isShiftDown() && takesFineAdjustment()))
    {
        juce::Slider::mouseWheelMove (event, wheel);
        return;
    }

    // The framework's notch, a tenth as far. A notch can arrive twice with one time stamp.
    if (! isEnabled() || ! isScrollWheelEnabled() || event.eventTime == lastFineWheelTime || event.mods.isAnyMouseButtonDown())
        return;

    lastFineWheelTime = event.eventTime;
    const float units =
        (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY) * (wheel.isReversed ? -1.0f : 1.0f);
    const double step = (double) units * wheelProportionPerUnit / fineAdjustmentFactor;
    const double proportion = juce::jlimit (0.0, 1.0, valueToProportionOfLength (getValue()) + step);
    const double value = proportionOfLengthToValue (proportion);

    if (value != getValue())
    {
        // Wraps the change in drag-start and drag-end notifications, so listeners see each notch
        // as one gesture.
        const juce::Slider::ScopedDragNotification gesture (*this);
        setValue (value, juce::sendNotificationSync);
    }
}
