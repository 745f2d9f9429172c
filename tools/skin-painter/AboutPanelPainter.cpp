#include "tools/skin-painter/AboutPanelPainter.h"

#include "tools/skin-painter/SkinDrawing.h"
#include "tools/skin-painter/SkinGeometry.h"

using namespace SkinDrawing;
using namespace SkinGeometry;

AboutPanelPainter::AboutPanelPainter (const SkinFonts& f, int pixelsPerUnit) : fonts (f), scale (pixelsPerUnit) {}

juce::Image AboutPanelPainter::paint() const
{
    Canvas canvas (430, 240, true, scale);
    auto& g = canvas.g;
    const auto area = canvas.area;

    drawLightPanel (g, area, 10.0f, juce::Colour (0xfff1ebdc), juce::Colour (0xffdcd3bd));

    // A blue-grey band across the foot, in the faceplate's enamel.
    {
        juce::Path band;
        band.addRoundedRectangle (1.0f, 176.0f, 428.0f, 63.0f, 9.0f, 9.0f, false, false, true, true);
        g.setColour (Palette::enamel);
        g.fillPath (band);
        g.setColour (Palette::engraveShade.withAlpha (0.6f));
        g.fillRect (1.0f, 176.0f, 428.0f, 1.0f);
    }

    // The version line: the caption here, the number written by the panel's label at x 75.
    drawCaption (g, SkinFonts::make (fonts.sansBold, 12.0f), "Version", { 44.0f, 26.0f }, juce::Colour (0xff323232), Lettering::printed);
    g.setColour (juce::Colour (0x33323232));
    g.fillRect (16.0f, 40.0f, 398.0f, 1.0f);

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
    drawCaption (g, SkinFonts::make (fonts.serifCondensedBold, 46.0f), "ARO-TQ3", { axis, 90.0f }, ink, Lettering::printed, 1.0f);
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 12.0f), "PASSIVE TUBE EQUALIZER", { axis, 125.0f }, ink.withAlpha (0.8f), Lettering::printed, 2.2f);
    drawCaption (g, SkinFonts::make (fonts.condensed, 11.0f), "Midrange and program equalizer circuit models", { axis, 146.0f },
                 ink.withAlpha (0.75f), Lettering::printed);

    drawCaption (g, SkinFonts::make (fonts.condensedBold, 13.0f), "BRINTA", { 215.0f, 197.0f }, Palette::caption, Lettering::engraved, 5.0f);
    drawCaption (g, SkinFonts::make (fonts.condensed, 10.0f), "Designed and built by Brinta. Click anywhere to close.", { 215.0f, 219.0f },
                 Palette::captionDim, Lettering::printed);

    drawScrew (g, { 12.0f, 207.0f }, 4.0f, 0.8f);
    drawScrew (g, { 418.0f, 207.0f }, 4.0f, 2.2f);
    return canvas.image;
}
