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
