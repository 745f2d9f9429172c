#include "tools/skin-painter/AboutPanelPainter.h"

#include "tools/skin-painter/SkinDrawing.h"
#include "tools/skin-painter/SkinGeometry.h"

using namespace SkinDrawing;
using namespace SkinGeometry;

AboutPanelPainter::AboutPanelPainter (const SkinFonts& f, int pixelsPerUnit) : fonts (f), scale (pixelsPerUnit) {}

namespace
{
/** A soft shadow of a rounded panel thrown down and to the right, as rings of falling opacity. */
void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> panel, float corner, juce::Point<float> offset, float spread)
{
    constexpr int rings = 10;

    for (int i = rings; i > 0; --i)
    {
        const float t = (float) i / (float) rings;
        g.setColour (juce::Colours::black.withAlpha (0.012f + 0.085f * (1.0f - t)));
        g.fillRoundedRectangle (panel.translated (offset.x, offset.y).expanded (spread * t), corner + spread * t);
    }
}
} // namespace

juce::Image AboutPanelPainter::paint() const
{
    Canvas canvas (430, 240, true, scale);
    auto& g = canvas.g;

    // The panel lies over the editor: it stands clear of the picture's right and bottom edges,
    // where its shadow falls, and a dark edge and a metal rim part it from whatever is beneath.
    const auto outline = juce::Rectangle<float> (2.0f, 1.0f, 421.0f, 230.0f);
    const float corner = 10.0f;
    drawPanelShadow (g, outline, corner, { 2.0f, 4.0f }, 5.0f);

    g.setColour (Palette::engraveShade.withAlpha (0.9f));
    g.fillRoundedRectangle (outline, corner);

    const auto rim = outline.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffdfe3e6), rim.getX(), rim.getY(),
                                             juce::Colour (0xff59616a), rim.getRight(), rim.getBottom(), false));
    g.fillRoundedRectangle (rim, corner - 1.0f);

    const auto face = rim.reduced (2.5f);
    const float faceCorner = corner - 3.0f;
    drawLightPanel (g, face, faceCorner, juce::Colour (0xfff1ebdc), juce::Colour (0xffdcd3bd));

    // A dark band across the foot, in the colour of the editor's top bar, so that the panel's
    // lower part stands out against the enamel it covers.
    const float bandTop = 172.0f;
    {
        juce::Path band;
        band.addRoundedRectangle (face.getX(), bandTop, face.getWidth(), face.getBottom() - bandTop,
                                  faceCorner, faceCorner, false, false, true, true);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b3035), 0.0f, bandTop,
                                                 Palette::topBar, 0.0f, face.getBottom(), false));
        g.fillPath (band);
        g.setColour (Palette::engraveShade);
        g.fillRect (face.getX(), bandTop, face.getWidth(), 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillRect (face.getX(), bandTop + 1.0f, face.getWidth(), 1.0f);
    }

    // The version line: the caption here, the number written by the panel's label at x 75.
    drawCaption (g, SkinFonts::make (fonts.sansBold, 12.0f), "Version", { 44.0f, 26.0f }, juce::Colour (0xff323232), Lettering::printed);
    g.setColour (juce::Colour (0x33323232));
    g.fillRect (16.0f, 40.0f, 393.0f, 1.0f);

    // The maker's badge and the product's name.
    {
        const juce::Point<float> c (66.0f, 103.0f);
        drawDiscShadow (g, c, 34.0f, 5.0f, 0.35f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9edf0), c.x - 30.0f, c.y - 34.0f,
                                                 juce::Colour (0xff4d545a), c.x + 30.0f, c.y + 34.0f, false));
        g.fillEllipse (juce::Rectangle<float> (68.0f, 68.0f).withCentre (c));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb98431), c.x - 24.0f, c.y - 28.0f,
                                                 juce::Colour (0xff6d4512), c.x + 24.0f, c.y + 28.0f, false));
        g.fillEllipse (juce::Rectangle<float> (60.0f, 60.0f).withCentre (c));
        drawCaption (g, SkinFonts::make (fonts.serifBold, 50.0f), "B", c, Palette::caption, Lettering::printed);
    }

    // Name, kind and a line on what is inside, centred on one axis right of the badge.
    const juce::Colour ink (0xff26313a);
    const float axis = 262.0f;
    drawCaption (g, SkinFonts::make (fonts.serifCondensedBold, 46.0f), "ARO-TQ3", { axis, 88.0f }, ink, Lettering::printed, 1.0f);
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 12.0f), "PASSIVE TUBE EQUALIZER", { axis, 122.0f }, ink.withAlpha (0.8f), Lettering::printed, 2.2f);
    drawCaption (g, SkinFonts::make (fonts.condensed, 11.0f), "Midrange and program equalizer circuit models", { axis, 143.0f },
                 ink.withAlpha (0.75f), Lettering::printed);

    const float middle = face.getCentreX();
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 13.0f), "BRINTA", { middle, 192.0f }, Palette::caption, Lettering::engraved, 5.0f);
    drawCaption (g, SkinFonts::make (fonts.condensed, 10.0f), "Designed and built by Brinta. Click the panel or press Escape to close.", { middle, 213.0f },
                 Palette::captionDim, Lettering::printed);

    drawScrew (g, { face.getX() + 11.0f, 202.0f }, 4.0f, 0.8f);
    drawScrew (g, { face.getRight() - 11.0f, 202.0f }, 4.0f, 2.2f);
    return canvas.image;
}
