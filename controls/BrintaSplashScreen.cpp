/*
 * The about panel's behaviour: the constructor sizes the component to the artwork and adds a
 * hidden-until-shown version label, show() enters the modal state and becomes visible, and a mouse
 * press or Escape both route to hide(), which leaves the modal state and hides it again.
 */
#include "controls/BrintaSplashScreen.h"

#include "resources/SkinImageCache.h"

namespace
{
// Where the artwork leaves room for the version number, after its printed "Version" caption.
const juce::Rectangle<int> versionLabelBounds { 75, 18, 360, 16 };
const juce::Colour versionTextColour { 0xff323232 };
} // namespace

BrintaSplashScreen::BrintaSplashScreen (const juce::String& nameOfComponent)
    : juce::Component (nameOfComponent),
      artwork (SkinImageCache::getShared ("aboutPanelImage"))
{
    // setSize changes only the width and height, so a position set earlier is kept.
    setSize (artwork.getWidth(), artwork.getHeight());

    versionLabel = std::make_unique<juce::Label> ("versionLabel_");
    versionLabel->setBounds (versionLabelBounds);
    versionLabel->setJustificationType (juce::Justification::centredLeft);
    versionLabel->setColour (juce::Label::textColourId, versionTextColour);
    addAndMakeVisible (*versionLabel);

    // Shown modally, the panel holds the keys, so that Escape reaches it.
    setWantsKeyboardFocus (true);
    setVisible (false);
}

BrintaSplashScreen::~BrintaSplashScreen() = default;

void BrintaSplashScreen::mouseDown (const juce::MouseEvent&)
{
    hide();
}

bool BrintaSplashScreen::keyPressed (const juce::KeyPress& key)
{
    // While hidden, every key is refused, so it passes on to other components.
    if (! isVisible() || ! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    hide();
    return true;
}

void BrintaSplashScreen::paint (juce::Graphics& g)
{
    artwork.drawScaled (g, *this, getLocalBounds());
}

void BrintaSplashScreen::show()
{
    // The check keeps a second show() from entering the modal state again.
    if (! isCurrentlyModal (false))
        enterModalState (true);

    setVisible (true);
}

void BrintaSplashScreen::hide()
{
    exitModalState (1);
    setVisible (false);
}

void BrintaSplashScreen::setVersionText (const juce::String& text)
{
    versionLabel->setText (text, juce::dontSendNotification);
}
