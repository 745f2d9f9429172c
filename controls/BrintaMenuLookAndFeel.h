#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The look of the editor's popup menus (the file menu and the preset menu): the framework's
    standard menu look, with item texts in any script. A name whose letters the menu's font
    lacks (a preset named in Japanese) is drawn with a font of the system that has them
    (GlyphFallback); every other item is drawn exactly as the standard look draws it.
*/
class BrintaMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                            bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
};
