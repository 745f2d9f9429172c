/*
 * Draws the momentary button from its two-frame strip; toggling is off, so the frame shown follows
 * only whether the button is held down.
 */
#include "controls/Brinta2StateKickButton.h"

Brinta2StateKickButton::Brinta2StateKickButton (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (false);
}

Brinta2StateKickButton::~Brinta2StateKickButton() = default;

void Brinta2StateKickButton::setImage (const juce::Image& strip)
{
    faces.set (strip);
    repaint();
}

int Brinta2StateKickButton::getCurrentFrame() const
{
    return isDown() ? 1 : 0;
}

void Brinta2StateKickButton::paintButton (juce::Graphics& g, bool, bool)
{
    faces.draw (g, *this, getCurrentFrame(), getLocalBounds());
}
