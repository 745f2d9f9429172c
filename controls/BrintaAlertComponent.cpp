/*
 * Builds a modal prompt from skin images: the panel image sets the component's size, an icon sits
 * centred at the top, a message label fills the middle and two momentary buttons sit along the
 * bottom. show picks the icon and lays out one or two buttons before making the prompt visible,
 * and hide ends it; both go through ModalHandOver with the modalOverParent flag. Either button,
 * Return and Escape all end in okClicked or cancelClicked, and here both of those only hide the
 * prompt.
 */
#include "controls/BrintaAlertComponent.h"

#include "controls/ModalHandOver.h"
#include "resources/SkinImageCache.h"

namespace
{
// Button rows of the 486 x 200 panel: two buttons side by side, or one centred.
const juce::Rectangle<int> firstOfTwoBounds { 129, 154, 108, 30 };
const juce::Rectangle<int> secondOfTwoBounds { 248, 154, 108, 30 };
// 189 = (486 - 108) / 2 centres a single button; the pair spans 129 to 356 with an 11-pixel gap
// between them.
const juce::Rectangle<int> singleButtonBounds { 189, 154, 108, 30 };

// The icon's top edge, centred horizontally above the message.
constexpr int iconTop = 12;
} // namespace

// Kinds 3 and 4 share the cancel face; every kind not listed, including unknown values, gets the
// OK face.
juce::Image BrintaAlertComponent::loadButtonImage (int kind)
{
    switch (kind)
    {
        case 3: case 4:  return SkinImageCache::getShared ("cancelButtonImage");
        case 5:          return SkinImageCache::getShared ("saveButtonImage");
        case 6:          return SkinImageCache::getShared ("loadButtonImage");
        case 8:          return SkinImageCache::getShared ("newFolderButtonImage");
        case 9:          return SkinImageCache::getShared ("downloadButtonImage");
        case 10:         return SkinImageCache::getShared ("overwriteButtonImage");
        default:         return SkinImageCache::getShared ("okButtonImage");
    }
}

// Any kind other than smileIcon or frownIcon falls back to the warning icon.
juce::Image BrintaAlertComponent::loadIconImage (int kind)
{
    switch (kind)
    {
        case smileIcon:  return SkinImageCache::getShared ("smileIconImage");
        case frownIcon:  return SkinImageCache::getShared ("frownIconImage");
        default:         return SkinImageCache::getShared ("warningIconImage");
    }
}

BrintaAlertComponent::BrintaAlertComponent (const juce::String& nameOfComponent)
    : juce::Component (nameOfComponent),
      background (SkinImageCache::getShared ("alertPanelImage")),
      icon (loadIconImage (warningIcon))
{
    // The size follows the panel image, while the button rectangles above are fixed pixel
    // positions.
    setSize (background.getWidth(), background.getHeight());

    messageLabel = std::make_unique<juce::Label> ("titleText_");
    messageLabel->setJustificationType (juce::Justification::centred);
    messageLabel->setColour (juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible (*messageLabel);

    firstButton = std::make_unique<Brinta2StateKickButton> ("OK");
    secondButton = std::make_unique<Brinta2StateKickButton> ("CANCEL");
    // The faces come from the kind fields as they stand here; show lays the buttons out again but
    // never reloads their images.
    firstButton->setImage (loadButtonImage (firstButtonKind));
    secondButton->setImage (loadButtonImage (secondButtonKind));

    for (auto* button : { firstButton.get(), secondButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    firstButton->setBounds (firstOfTwoBounds);
    secondButton->setBounds (secondOfTwoBounds);

    // Shown modally, the prompt itself holds the keys, whichever button the mouse reaches for.
    setWantsKeyboardFocus (true);
}

BrintaAlertComponent::~BrintaAlertComponent() = default;

void BrintaAlertComponent::paint (juce::Graphics& g)
{
    background.drawScaled (g, *this, getLocalBounds());
    // With a 64-pixel icon on the 486-wide panel, x = 243 - 32 = 211; for an odd icon width the
    // half is rounded down.
    icon.drawAt (g, *this, { juce::roundToInt (getWidth() * 0.5) - icon.getWidth() / 2, iconTop });
}

void BrintaAlertComponent::setMessage (const juce::String& message)
{
    messageLabel->setText (message, juce::dontSendNotification);
}

juce::String BrintaAlertComponent::getMessage() const
{
    return messageLabel->getText();
}

void BrintaAlertComponent::show (int numberOfButtons, int newIconKind)
{
    // Any other count returns before modality, icon or layout change, so nothing is shown.
    if (numberOfButtons != 1 && numberOfButtons != 2)
        return;

    ModalHandOver::show (*this, modalOverParent);

    // The icon is reloaded only when the kind changes, so repeated prompts of one kind reuse the
    // loaded image.
    if (newIconKind != iconKind)
    {
        iconKind = newIconKind;
        icon = loadIconImage (iconKind);
    }

    // Relative to the 486 x 200 panel this is about x 49, y 60, 389 x 80.
    messageLabel->setBoundsRelative (0.1f, 0.3f, 0.8f, 0.4f);

    if (numberOfButtons == 2)
    {
        // Both slots are set again because an earlier single-button show moved the first button to
        // the centre.
        firstButton->setBounds (firstOfTwoBounds);
        secondButton->setBounds (secondOfTwoBounds);
        secondButton->setVisible (true);
    }
    else
    {
        firstButton->setBounds (singleButtonBounds);
        secondButton->setVisible (false);
    }

    setVisible (true);
    repaint();
}

void BrintaAlertComponent::hide()
{
    ModalHandOver::hide (*this, modalOverParent);
}

void BrintaAlertComponent::okClicked()       { hide(); }
void BrintaAlertComponent::cancelClicked()   { hide(); }

void BrintaAlertComponent::setModalOverParent (bool shouldBeModalOverParent)
{
    modalOverParent = shouldBeModalOverParent;
}

// Only a visible prompt takes keys; Return means OK even when Cancel is shown.
bool BrintaAlertComponent::keyPressed (const juce::KeyPress& key)
{
    if (! isVisible())
        return false;

    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        okClicked();
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        // A single OK only dismisses, as Escape should.
        if (secondButton->isVisible())
            cancelClicked();
        else
            okClicked();

        return true;
    }

    return false;
}

// Any other button is ignored.
void BrintaAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == firstButton.get())
        okClicked();
    else if (button == secondButton.get())
        cancelClicked();
}
