// Names in any script: letters the skin's font lacks are drawn from a font of the system that has
// them, in the preset name display and in the menus, and a long name keeps its modified mark.
// Needs a font with East Asian letters (the test command installs one).
#include "controls/BrintaMenuLookAndFeel.h"
#include "controls/GlyphFallback.h"
#include "tests/controls/ControlsTestSupport.h"

namespace
{
const juce::String japanese = juce::String::fromUTF8 ("\xe6\x98\x8e\xe3\x82\x8b\xe3\x81\x84\xe3\x83\x9c\xe3\x83\xbc\xe3\x82\xab\xe3\x83\xab");   // 明るいボーカル
const juce::String chinese = juce::String::fromUTF8 ("\xe6\x9a\x96\xe8\x89\xb2\xe4\xba\xba\xe5\xa3\xb0");   // 暖色人声

juce::Image drawn (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 0 : 1;

    return differing;
}

/** The preset name display as the editor sets it up. */
struct NameDisplay
{
    NameDisplay()
    {
        menu.setColour (juce::Label::textColourId, juce::Colours::black);
        menu.setBounds (0, 0, 254, 19);
    }

    juce::Image paintedWith (const juce::String& text, bool modified)
    {
        menu.setText (text, juce::dontSendNotification);
        menu.setModified (modified);
        return drawn (254, 19, [this] (juce::Graphics& g) { menu.paint (g); });
    }

    juce::ScopedJuceInitialiser_GUI gui;
    BrintaAroTQ3PresetMenu menu { "presetMenu_" };
};
} // namespace

TEST (GlyphFallback, EastAsianLettersComeFromAFontThatHasThem)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::Font skinFont (15.0f);

    for (const auto& text : { japanese, chinese })
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto letter = p.getAndAdvance();
            SCOPED_TRACE ((int) letter);
            EXPECT_FALSE (GlyphFallback::hasGlyph (skinFont, letter));   // the box, without help

            const auto other = GlyphFallback::fontFor (skinFont, letter);
            EXPECT_TRUE (GlyphFallback::hasGlyph (other, letter)) << "no font with East Asian letters is installed";
            EXPECT_EQ (other.getHeight(), skinFont.getHeight());
        }
    }

    // Latin letters, accents included, stay in the skin's font.
    for (const auto* text : { "Warm Vocal", "Cr\xc3\xa8me " "Br\xc3\xbb" "l\xc3\xa9" "e" })
        EXPECT_TRUE (GlyphFallback::fontCovers (skinFont, juce::String::fromUTF8 (text))) << text;
}

// The display draws a name in those letters as the font that has them draws it, not as the
// boxes the skin's font would give; a Latin name is drawn exactly as the framework's label draws it.
TEST (GlyphFallback, TheNameDisplayDrawsEveryScript)
{
    NameDisplay display;

    for (const auto& name : { japanese, chinese })
    {
        const auto shown = display.paintedWith (name, false);
        const auto withTheRightFont = drawn (254, 19, [&] (juce::Graphics& g)
        {
            GlyphFallback::draw (g, name, { 0.0f, 0.0f, 254.0f, 19.0f }, juce::Justification::centred, juce::Font (15.0f), juce::Colours::black);
        });
        const auto withBoxes = drawn (254, 19, [&] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::black);
            g.setFont (15.0f);
            g.drawFittedText (name, 0, 0, 254, 19, juce::Justification::centred, 1);
        });

        EXPECT_EQ (differingPixels (shown, withTheRightFont), 0);
        EXPECT_GT (differingPixels (shown, withBoxes), 100);
    }

    juce::Label plain ("plain");
    plain.setColour (juce::Label::textColourId, juce::Colours::black);
    plain.setJustificationType (juce::Justification::centred);
    plain.setBounds (0, 0, 254, 19);
    plain.setText ("Vocal Presence*", juce::dontSendNotification);
    const auto byTheFramework = drawn (254, 19, [&] (juce::Graphics& g) { static_cast<juce::Component&> (plain).paint (g); });
    EXPECT_EQ (differingPixels (display.paintedWith ("Vocal Presence*", true), byTheFramework), 0);
}

// A name too long for the display is shortened before its mark, which stays in view at the end.
TEST (GlyphFallback, ALongNameKeepsItsModifiedMark)
{
    NameDisplay display;
    const juce::Font font (15.0f);

    for (const auto& name : { juce::String ("A very long preset name for the big room drums bus and then some"),
                              japanese + japanese + japanese + japanese + japanese })
    {
        SCOPED_TRACE (name);
        const auto shortened = GlyphFallback::shortenedToFit (name, "*", font.withHorizontalScale (0.7f), 254.0f);
        EXPECT_TRUE (shortened.endsWith (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")) + "*")) << shortened;
        EXPECT_LE (GlyphFallback::widthOf (shortened, font.withHorizontalScale (0.7f)), 254.0f);

        // With the mark the end of the line is drawn otherwise than without it.
        const auto marked = display.paintedWith (name + "*", true);
        const auto unmarked = display.paintedWith (name, false);
        EXPECT_GT (differingPixels (marked.getClippedImage ({ 200, 0, 54, 19 }), unmarked.getClippedImage ({ 200, 0, 54, 19 })), 10);
    }
}

// Menu items in those letters are drawn like the others, with the letters from a font that has
// them; every other item exactly as the standard menu look draws it.
TEST (GlyphFallback, MenuItemsInAnyScript)
{
    juce::ScopedJuceInitialiser_GUI gui;
    BrintaMenuLookAndFeel ours;
    juce::LookAndFeel_V4 standard;
    const juce::Rectangle<int> area (0, 0, 300, 24);

    const auto item = [&] (juce::LookAndFeel& look, const juce::String& text, bool ticked, bool highlighted)
    {
        return drawn (300, 24, [&] (juce::Graphics& g)
        {
            look.drawPopupMenuItem (g, area, false, true, highlighted, ticked, false, text, {}, nullptr, nullptr);
        });
    };

    for (const bool ticked : { false, true })
        for (const bool highlighted : { false, true })
        {
            EXPECT_EQ (differingPixels (item (ours, "Warm Vocal.atqp", ticked, highlighted),
                                        item (standard, "Warm Vocal.atqp", ticked, highlighted)), 0);

            const auto eastAsian = item (ours, japanese + ".atqp", ticked, highlighted);
            EXPECT_GT (differingPixels (eastAsian, item (standard, japanese + ".atqp", ticked, highlighted)), 100);

            // The tick and the background are the standard look's.
            const auto empty = item (standard, {}, ticked, highlighted);
            EXPECT_EQ (differingPixels (eastAsian.getClippedImage ({ 0, 0, 20, 24 }), empty.getClippedImage ({ 0, 0, 20, 24 })), 0);
        }
}
