/*
 * Draws popup menu items with the standard LookAndFeel_V4 code and steps in only when the menu
 * font lacks glyphs for an item's text. In that case the standard code draws the item with an
 * empty text. This method then works out the text rectangle the standard look would use and draws
 * the text itself through GlyphFallback, shortened to fit that width.
 */
#include "controls/BrintaMenuLookAndFeel.h"

#include "controls/GlyphFallback.h"

void BrintaMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                               bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                               bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const juce::Colour* textColour)
{
    auto font = getPopupMenuFont();

    // Separators, and texts the font fully covers, are left entirely to the standard look.
    if (isSeparator || GlyphFallback::fontCovers (font, text))
    {
        juce::LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                                 text, shortcutKeyText, icon, textColour);
        return;
    }

    // The item without its text (background, tick, arrow), then the text in the place the
    // standard look gives it: inside a small margin, after the tick's square, before the arrow.
    juce::LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                             {}, shortcutKeyText, icon, textColour);

    auto r = area.reduced (1);
    // The side margin is at most 5 pixels, and less for narrow items: an item 60 pixels wide gets
    // 3.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    const float maxFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    // Leaves room for the tick square, which is one font height wide.
    r.removeFromLeft (juce::roundToInt (maxFontHeight));

    if (icon != nullptr)
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));

    if (hasSubMenu)
        r.removeFromRight ((int) (0.6f * getPopupMenuFont().getAscent()));

    r.removeFromRight (3);

    // Highlighted active items take the highlighted text colour. All others take the given or
    // default text colour, at half alpha when inactive.
    const auto colour = isHighlighted && isActive
                            ? findColour (juce::PopupMenu::highlightedTextColourId)
                            : (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId))
                                  .withMultipliedAlpha (isActive ? 1.0f : 0.5f);

    GlyphFallback::draw (g, GlyphFallback::shortenedToFit (text, {}, font, (float) r.getWidth()), r.toFloat(),
                         juce::Justification::centredLeft, font, colour);
}
