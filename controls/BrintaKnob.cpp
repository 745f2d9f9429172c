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
        frameHeight = strip.getHeight() / knobFrameCount;
        frameWidth = strip.getWidth();
    }
    else
    {
        frameCount = 0;
    }

    repaint();
}

int BrintaKnob::getCurrentFrame() const
{
    const double p = FilmStrip::proportionOf (getValue(), getMinimum(), getMaximum());
    return FilmStrip::clampFrame (std::ceil (p * (frameCount - 1)), frameCount);
}

void BrintaKnob::paint (juce::Graphics& g)
{
    if (frameCount == 0)
        return;

    FilmStrip::drawFrame (g, *this, strip, getCurrentFrame(), frameWidth, frameHeight, getLocalBounds());
}
