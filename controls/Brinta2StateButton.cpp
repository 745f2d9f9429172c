/*
 * Draws the toggling switch from its two-frame strip and splits mouse presses by button. A primary
 * press goes to juce::Button, which toggles the state. A secondary press is noted in
 * secondaryPress, skips the base class for its press, drag and release, and calls
 * onContextMenuRequest instead if one is set.
 */
#include "controls/Brinta2StateButton.h"

Brinta2StateButton::Brinta2StateButton (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
}

Brinta2StateButton::~Brinta2StateButton() = default;

void Brinta2StateButton::setImage (const juce::Image& strip)
{
    faces.set (strip);
    repaint();
}

int Brinta2StateButton::getCurrentFrame() const
{
    // Were toggling switched off, the button would behave as a momentary one.
    const bool on = getClickingTogglesState() ? getToggleState() : isDown();
    return on ? 1 : 0;
}

void Brinta2StateButton::paintButton (juce::Graphics& g, bool, bool)
{
    faces.draw (g, *this, getCurrentFrame(), getLocalBounds());
}

void Brinta2StateButton::mouseDown (const juce::MouseEvent& event)
{
    secondaryPress = event.mods.isPopupMenu();

    if (! secondaryPress)
    {
        juce::Button::mouseDown (event);
        return;
    }

    if (onContextMenuRequest != nullptr)
        onContextMenuRequest();
}

void Brinta2StateButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! secondaryPress)
        juce::Button::mouseDrag (event);
}

void Brinta2StateButton::mouseUp (const juce::MouseEvent& event)
{
    // std::exchange clears the flag on every release and hands back whether this press was a
    // secondary one.
    if (! std::exchange (secondaryPress, false))
        juce::Button::mouseUp (event);
}
