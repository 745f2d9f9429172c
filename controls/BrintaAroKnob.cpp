#include "controls/BrintaAroKnob.h"

#include "controls/FilmStrip.h"

#include <optional>

namespace
{
// The captions are small, so their areas count both edges: the framework's own rectangle test
// leaves out the right and bottom ones.
bool containsInclusive (juce::Rectangle<int> area, juce::Point<int> point)
{
    return area.getX() <= point.x && point.x <= area.getRight()
        && area.getY() <= point.y && point.y <= area.getBottom();
}
} // namespace

BrintaAroKnob::BrintaAroKnob (const juce::String& nameOfComponent)
    : BrintaKnob (nameOfComponent)
{
}

BrintaAroKnob::~BrintaAroKnob() = default;

void BrintaAroKnob::setImage (const juce::Image& newStrip, int numberOfSteps, int x, int y, int width, int height)
{
    strip = newStrip;

    if (strip.isValid() && numberOfSteps > 0)
    {
        stepCount = numberOfSteps;
        frameHeight = strip.getHeight() / numberOfSteps;
        frameWidth = strip.getWidth();
        knobArea = { x, y, width, height };
    }
    else
    {
        stepCount = 0;
    }

    repaint();
}

void BrintaAroKnob::setStepArea (int x, int y, int width, int height, int stepNumber)
{
    if (stepNumber < 0 || stepNumber >= stepCount)
        return;

    const juce::Rectangle<int> area { x, y, width, height };

    if ((size_t) stepNumber < stepAreas.size())
        stepAreas[(size_t) stepNumber] = area;
    else
        stepAreas.push_back (area);
}

int BrintaAroKnob::stepAt (juce::Point<int> point) const
{
    int step = -1;
    const auto steps = juce::jmin ((size_t) stepCount, stepAreas.size());

    for (size_t i = 0; i < steps; ++i)
        if (containsInclusive (stepAreas[i], point))
            step = (int) i;

    return step;
}

int BrintaAroKnob::getCurrentFrame() const
{
    const double p = FilmStrip::proportionOf (getValue(), getMinimum(), getMaximum());
    return FilmStrip::clampFrame (std::floor (p * (stepCount - 1)), stepCount);
}

void BrintaAroKnob::paint (juce::Graphics& g)
{
    if (stepCount == 0)
        return;

    FilmStrip::drawFrame (g, *this, strip, getCurrentFrame(), frameWidth, frameHeight, knobArea);
}

void BrintaAroKnob::mouseDown (const juce::MouseEvent& event)
{
    // A secondary press asks for the context menu and selects nothing.
    if (event.mods.isPopupMenu())
    {
        BrintaKnob::mouseDown (event);
        return;
    }

    const auto point = event.getPosition();
    const int step = isEnabled() ? stepAt (point) : -1;

    // A jump to a step is one gesture, told at once, so that a refresh of the knob cannot
    // overtake the click; a drag that starts on the same press belongs to it.
    std::optional<juce::Slider::ScopedDragNotification> gesture;

    if (step >= 0)
    {
        gesture.emplace (*this);
        const double proportion = stepCount > 1 ? (double) step / (double) (stepCount - 1) : 0.0;
        setValue (getMinimum() + (getMaximum() - getMinimum()) * proportion, juce::sendNotificationSync);
        repaint();
    }

    // A press outside the knob area is never handed to the slider, so it starts no drag.
    if (containsInclusive (knobArea, point))
        BrintaKnob::mouseDown (event);
}

void BrintaAroKnob::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (containsInclusive (knobArea, event.getPosition()))
        BrintaKnob::mouseDoubleClick (event);
}
