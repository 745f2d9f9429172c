/*
 * Paints the pictures of the alert and save-browser prompts. Each method starts a fresh Canvas of
 * a fixed size in picture units, at the pixels-per-unit scale given at construction, and uses the
 * shared panel, button and caption helpers. The methods are independent and keep no state beyond
 * the fonts and scale. The prompt button comes back as a two-frame strip, released above pressed,
 * 30 units per frame, so it splits into two equal halves.
 */
#include "tools/skin-painter/PromptPainter.h"

#include "tools/skin-painter/SkinDrawing.h"
#include "tools/skin-painter/SkinGeometry.h"

using namespace SkinDrawing;
using namespace SkinGeometry;

PromptPainter::PromptPainter (const SkinFonts& f, int pixelsPerUnit) : fonts (f), scale (pixelsPerUnit) {}

juce::Image PromptPainter::paintAlertPanel() const
{
    Canvas canvas (486, 200, true, scale);
    auto& g = canvas.g;
    drawLightPanel (g, canvas.area, 9.0f, juce::Colour (0xffe3e5e6), juce::Colour (0xffc3c7ca));

    // A thin enamel band at the head and a groove above the buttons.
    g.setColour (Palette::enamel);
    // A 3-unit band just inside the panel's 1-unit edge, near the top.
    g.fillRect (1.0f, 4.0f, 484.0f, 3.0f);
    juce::Path groove;
    // A line at .5 puts the 1-unit stroke on a single row of pixels. The white copy one row lower
    // makes the groove look cut into the panel.
    groove.startNewSubPath (20.0f, 144.5f);
    groove.lineTo (466.0f, 144.5f);
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.strokePath (groove, juce::PathStrokeType (1.0f));
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.strokePath (groove, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 1.0f));
    return canvas.image;
}

juce::Image PromptPainter::paintBrowserPanel() const
{
    // Stretched over the whole 800 x 450 editor, so only broad shapes: the list side on the
    // left, the button column on the right of a vertical divider.
    Canvas canvas (518, 226, true, scale);
    auto& g = canvas.g;
    drawLightPanel (g, canvas.area, 5.0f, juce::Colour (0xffd9dcde), juce::Colour (0xffbfc4c8));

    // 388.5 / 518 = 0.75, so when the picture is stretched to 800 wide the divider lands at x 600.
    const float divider = 388.5f;  // 600 of the editor's 800 pixels, between list and buttons
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    // A dark line with a light one just right of it reads as a groove. Both leave 6 units clear at
    // the top and bottom of the 226-unit height.
    g.fillRect (divider, 6.0f, 1.0f, 214.0f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.fillRect (divider + 1.0f, 6.0f, 1.0f, 214.0f);

    g.setColour (Palette::enamel.withAlpha (0.15f));
    // The tint covers the button column from 10 units right of the divider to 6 short of the right
    // edge (388.5 + 10 + 113.5 = 512).
    g.fillRoundedRectangle (divider + 10.0f, 6.0f, 518.0f - divider - 16.0f, 214.0f, 4.0f);
    return canvas.image;
}

juce::Image PromptPainter::paintTitle (const juce::String& text) const
{
    Canvas canvas (100, 20, true, scale);
    auto& g = canvas.g;
    // The caption's ink is centred on the 100 x 20 canvas.
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 15.0f), text, { 50.0f, 10.0f }, juce::Colour (0xff26313a), Lettering::printed, 1.5f);
    return canvas.image;
}

juce::Image PromptPainter::paintPromptButton (const juce::String& caption) const
{
    Canvas canvas (108, 60, true, scale);
    auto& g = canvas.g;

    for (int state = 0; state < 2; ++state)
    {
        const bool pressed = state == 1;
        // The released face starts at y 1 and the pressed face at y 31, each 27 tall inside its
        // 30-unit frame, which leaves room for the plate's shadow one unit below.
        const auto face = juce::Rectangle<float> (1.0f, (float) state * 30.0f + 1.0f, 106.0f, 27.0f);
        drawButtonPlate (g, face, 4.0f, pressed);
        // The caption drops one unit on the pressed face so the button looks pushed in.
        drawCaption (g, fonts.caption (12.0f), caption, { face.getCentreX(), face.getCentreY() + (pressed ? 1.0f : 0.0f) },
                     Palette::caption, Lettering::printed, 1.0f);
    }

    return canvas.image;
}

juce::Image PromptPainter::paintIcon (const juce::String& role) const
{
    Canvas canvas (50, 50, true, scale);
    auto& g = canvas.g;
    const juce::Colour amber (0xfff2b233), ink (0xff2a2018);

    // Only this exact role gets the triangle; every other role falls through to the face.
    if (role == "warningIconImage")
    {
        juce::Path triangle;
        // The apex is at x 25, and the exclamation bar and dot below are centred on that same x.
        triangle.addTriangle (25.0f, 4.0f, 47.0f, 44.0f, 3.0f, 44.0f);
        triangle = triangle.createPathWithRoundedCorners (4.0f);
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        // A copy 1.5 units lower, filled first, serves as the drop shadow.
        g.fillPath (triangle, juce::AffineTransform::translation (0.0f, 1.5f));
        g.setGradientFill (juce::ColourGradient (amber.brighter (0.3f), 0.0f, 4.0f, amber.darker (0.25f), 0.0f, 44.0f, false));
        g.fillPath (triangle);
        g.setColour (ink.withAlpha (0.6f));
        g.strokePath (triangle, juce::PathStrokeType (1.0f));
        g.setColour (ink);
        g.fillRoundedRectangle (22.8f, 15.0f, 4.4f, 16.0f, 2.0f);
        g.fillEllipse (22.5f, 34.0f, 5.0f, 5.0f);
        return canvas.image;
    }

    // Any role other than the smile, including an unknown one, gets the frowning mouth.
    const bool smile = role == "smileIconImage";
    const auto face = juce::Rectangle<float> (4.0f, 4.0f, 42.0f, 42.0f);
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillEllipse (face.translated (0.0f, 1.5f));
    g.setGradientFill (juce::ColourGradient (amber.brighter (0.35f), 14.0f, 8.0f, amber.darker (0.3f), 36.0f, 44.0f, true));
    g.fillEllipse (face);
    g.setColour (ink.withAlpha (0.6f));
    g.drawEllipse (face, 1.0f);

    g.setColour (ink);
    g.fillEllipse (16.0f, 16.0f, 5.0f, 6.5f);
    g.fillEllipse (29.0f, 16.0f, 5.0f, 6.5f);

    juce::Path mouth;
    // The control point lies below the ends for the smile (y 40 against 29) and above them for the
    // frown (27 against 37).
    if (smile)
    {
        mouth.startNewSubPath (15.0f, 29.0f);
        mouth.quadraticTo (25.0f, 40.0f, 35.0f, 29.0f);
    }
    else
    {
        mouth.startNewSubPath (15.0f, 37.0f);
        mouth.quadraticTo (25.0f, 27.0f, 35.0f, 37.0f);
    }
    g.strokePath (mouth, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return canvas.image;
}
