/*
 * Draws a rounded glass display with text beside a control, and swaps in a text field for typing.
 * showBeside() and setText() store the text and call place(), which takes the width from
 * widthFor() and the position from placeBeside(). Whether the display is typing is simply whether
 * the field is visible, so startTyping() and stopTyping() only show or hide it and re-place the
 * display. Return, Escape and loss of focus in the field all end in stopTyping().
 */
#include "controls/BrintaValueReadout.h"

#include "resources/SkinLettering.h"

namespace
{
// The glass and rim of the preset name display, as the skin painter paints it in the top bar.
const juce::Colour glassColour { 0xffe4d9b3 };
const juce::Colour inkColour { 0xff000000 };
constexpr float rimAlpha = 0.75f;
constexpr float glassCorner = 3.0f;

// The rim and the faint light edge around it lie outside the glass.
constexpr int rimMargin = 2;

// Room around the lettering, and the narrowest display: wide enough for "On" to look deliberate.
constexpr int textPadding = 7;
constexpr int minimumWidth = 40;

// While a value is typed the glass is wide enough for a few more characters than it shows.
constexpr int minimumTypingWidth = 76;
// Used as the field's input restriction, so no more than 24 characters can be typed.
constexpr int maximumTypedLength = 24;

// Distance between the control and the display.
constexpr int gap = 4;
} // namespace

BrintaValueReadout::BrintaValueReadout (const juce::String& nameOfComponent)
    : juce::Component (nameOfComponent),
      typeface (SkinLettering::loadCaptionTypeface()),
      lettering (SkinLettering::captionFont (typeface, letteringHeight))
{
    field = std::make_unique<juce::TextEditor> ("valueField_");
    field->setMultiLine (false);
    field->setFont (lettering);
    field->setJustification (juce::Justification::centred);
    field->setIndents (0, 0);
    field->setBorder ({});
    field->setInputRestrictions (maximumTypedLength);
    field->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    field->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    field->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    field->setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    field->setColour (juce::TextEditor::textColourId, inkColour);
    field->setColour (juce::TextEditor::highlightColourId, glassColour.darker (0.35f));
    field->setColour (juce::TextEditor::highlightedTextColourId, inkColour);
    field->setColour (juce::CaretComponent::caretColourId, inkColour);
    addChildComponent (*field);

    // The field is kept and only hidden: it must not go while its own key handler runs.
    field->onReturnKey = [this]
    {
        // The text is read before stopTyping() hides the field, so the handler gets it with the
        // display already closed. Moving the focus to the parent then fires onFocusLost, whose
        // stopTyping() returns early.
        const auto typed = field->getText();
        stopTyping();

        if (auto* parent = getParentComponent())
            parent->grabKeyboardFocus();

        if (onTextEntered != nullptr)
            onTextEntered (typed);
    };

    field->onEscapeKey = [this]
    {
        stopTyping();

        if (auto* parent = getParentComponent())
            parent->grabKeyboardFocus();
    };

    // stopTyping() returns at once when the field is already hidden, so this is harmless after
    // Return or Escape.
    field->onFocusLost = [this] { stopTyping(); };

    setSize (minimumWidth, displayHeight);
}

BrintaValueReadout::~BrintaValueReadout() = default;

//==============================================================================
void BrintaValueReadout::paint (juce::Graphics& g)
{
    // The glass is inset by 2 pixels so the rim (1 pixel out) and the light edge (1.5 pixels out
    // plus half its 0.8 stroke) still fall inside the bounds.
    const auto glass = getLocalBounds().toFloat().reduced ((float) rimMargin);

    g.setColour (juce::Colours::black.withAlpha (rimAlpha));
    g.fillRoundedRectangle (glass.expanded (1.0f), glassCorner + 0.5f);

    g.setGradientFill (juce::ColourGradient (glassColour.brighter (0.08f), 0.0f, glass.getY(), glassColour.darker (0.12f), 0.0f,
                                             glass.getBottom(), false));
    g.fillRoundedRectangle (glass, glassCorner);

    // The glass sits behind the panel: a shadow along its top edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.28f), 0.0f, glass.getY(),
                                             juce::Colours::transparentBlack, 0.0f, glass.getY() + 4.0f, false));
    g.fillRoundedRectangle (glass, glassCorner);

    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (glass.expanded (1.5f), glassCorner + 1.0f, 0.8f);

    // While typing, the field draws the text, so the label text is left out.
    if (! isTyping())
    {
        g.setColour (inkColour);
        g.setFont (lettering);
        g.drawText (text, glass, juce::Justification::centred, false);
    }
}

void BrintaValueReadout::resized()
{
    // Inset 4 pixels left and right and 2 top and bottom, inside the glass.
    field->setBounds (getLocalBounds().reduced (rimMargin + 2, rimMargin));
}

void BrintaValueReadout::mouseDown (const juce::MouseEvent& event)
{
    // A popup-menu click does not open the field, and a click while typing does not reopen it,
    // which would reset the typed text.
    if (! event.mods.isPopupMenu() && ! isTyping())
        startTyping();
}

//==============================================================================
int BrintaValueReadout::widthFor (const juce::String& shown) const
{
    // For a text 30.2 pixels wide: ceil gives 31, plus 2 × (7 + 2) = 49. A 10-pixel text gives 28,
    // raised to the minimum of 40.
    const int textWidth = juce::roundToInt (std::ceil (lettering.getStringWidthFloat (shown)));
    return juce::jmax (minimumWidth, textWidth + 2 * (textPadding + rimMargin));
}

juce::Rectangle<int> BrintaValueReadout::placeBeside (juce::Rectangle<int> area, int width, int height, juce::Rectangle<int> room)
{
    const int y = area.getCentreY() - height / 2;
    int x = area.getRight() + gap;

    // With the control spanning x 100 to 150, width 60 and room ending at 200: x = 154 would end
    // at 214, so it moves to 100 − 4 − 60 = 36.
    if (x + width > room.getRight())
        x = area.getX() - gap - width;

    return juce::Rectangle<int> (x, y, width, height).constrainedWithin (room);
}

void BrintaValueReadout::place()
{
    auto* parent = getParentComponent();
    // Without a parent, the room is the control area grown by 200 pixels on each side.
    const auto room = parent != nullptr ? parent->getLocalBounds() : controlArea.expanded (200);

    int width = widthFor (isTyping() ? field->getText() : text);

    if (isTyping())
        width = juce::jmax (width, minimumTypingWidth);

    setBounds (placeBeside (controlArea, width, displayHeight, room));
}

void BrintaValueReadout::showBeside (juce::Rectangle<int> area, const juce::String& newText)
{
    controlArea = area;
    text = newText;
    place();
    setVisible (true);
    repaint();
}

void BrintaValueReadout::setText (const juce::String& newText)
{
    if (newText == text)
        return;

    text = newText;

    // While typing, the display keeps its place and the field its text; the new text shows once
    // the field closes.
    if (! isTyping())
        place();

    repaint();
}

//==============================================================================
void BrintaValueReadout::startTyping()
{
    // Selecting all means the first typed key replaces the shown text.
    field->setText (text, false);
    field->setVisible (true);
    // The field is shown first so place() sees isTyping() and uses the typing width.
    place();
    repaint();
    field->grabKeyboardFocus();
    field->selectAll();
}

void BrintaValueReadout::stopTyping()
{
    if (! isTyping())
        return;

    // Hidden before place() so the width returns to that of the shown text.
    field->setVisible (false);
    place();
    repaint();
}

bool BrintaValueReadout::isTyping() const noexcept
{
    return field->isVisible();
}

juce::TextEditor* BrintaValueReadout::getTextField() const noexcept
{
    return isTyping() ? field.get() : nullptr;
}
