#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Text in any script, drawn with the skin's font where it has the letters and with a font of the
    system that has them where it does not: a preset named in Japanese or Chinese shows its name,
    not rows of boxes.

    A character the font lacks is looked up once per block of the character table: first among
    the system's font families that cover many scripts, then (on Linux) among the font files of
    the system's font folders that the framework does not list itself, such as font collections.
    Text without such characters is drawn exactly as the framework draws it. Message thread only.
*/
class GlyphFallback
{
public:
    /** True when the font draws the character itself (not as a missing-letter box). */
    static bool hasGlyph (const juce::Font& font, juce::juce_wchar character);

    /** True when every letter of the text is in the font. */
    static bool fontCovers (const juce::Font& font, const juce::String& text);

    /** A font of the same height and style that has the character: the given one when it does,
        else one of the system's, else the given one all the same. */
    static juce::Font fontFor (const juce::Font& font, juce::juce_wchar character);

    /** The text in runs, each in the font that has its letters. */
    static juce::AttributedString runsOf (const juce::String& text, const juce::Font& font, juce::Colour colour);

    /** The width the text takes in those runs. */
    static float widthOf (const juce::String& text, const juce::Font& font);

    /** Draws the text on one line within `area`, in those runs. */
    static void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, const juce::Font& font, juce::Colour colour);

    /** The text shortened with an ellipsis at its end until `kept` (say, a modified mark) fits
        after it within `width`; the text and `kept` whole when they fit. */
    static juce::String shortenedToFit (const juce::String& text, const juce::String& kept, const juce::Font& font, float width);
};
