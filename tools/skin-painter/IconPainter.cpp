#include "tools/skin-painter/IconPainter.h"

#include "tools/skin-painter/SkinDrawing.h"

using namespace SkinDrawing;

IconPainter::IconPainter (const SkinFonts& f)
    : fonts (f)
{
}

const std::vector<int>& IconPainter::sizes()
{
    static const std::vector<int> all { 16, 24, 32, 48, 64, 128, 256 };
    return all;
}

juce::String IconPainter::fileName (int size)
{
    return "aro-tq3-" + juce::String (size) + ".png";
}

juce::Image IconPainter::paint (int size) const
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    // The rim and its shadow fill the square.
    const float s = (float) size;
    drawBadge (g, fonts, { s * 0.49f, s * 0.48f }, s * 0.45f);
    return image;
}

void IconPainter::drawBadge (juce::Graphics& g, const SkinFonts& fonts, juce::Point<float> c, float rim)
{
    // The about panel's proportions: a rim of diameter 68 around a bronze disc of 60 and a
    // serif "B" 50 high.
    const float disc = rim * 60.0f / 68.0f;

    drawDiscShadow (g, c, rim, rim * 0.078f, 0.45f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9edf0), c.x - rim * 0.88f, c.y - rim, juce::Colour (0xff4d545a),
                                             c.x + rim * 0.88f, c.y + rim, false));
    g.fillEllipse (juce::Rectangle<float> (rim * 2.0f, rim * 2.0f).withCentre (c));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb98431), c.x - disc * 0.8f, c.y - disc * 0.93f,
                                             juce::Colour (0xff6d4512), c.x + disc * 0.8f, c.y + disc * 0.93f, false));
    g.fillEllipse (juce::Rectangle<float> (disc * 2.0f, disc * 2.0f).withCentre (c));

    // A dark line between rim and disc, which the small sizes need to tell the two apart.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (juce::Rectangle<float> (disc * 2.0f, disc * 2.0f).withCentre (c), juce::jmax (0.6f, rim / 43.2f));

    drawCaption (g, SkinFonts::make (fonts.serifBold, disc * 2.0f * 50.0f / 60.0f), "B", c, Palette::caption, Lettering::printed);
}
