/*
 * Paints the tall setup-program picture on an opaque RGB image: enamel first, then the badge, the
 * engraved titles, a dark foot band and two screws. It can also write any image out as an
 * uncompressed 24-bit bitmap file. paint takes its size from the class constants. toBmp is static
 * and works on whatever image it is given, writing each pixel's red, green and blue and leaving
 * out alpha.
 */
#include "tools/skin-painter/SetupArtPainter.h"

#include "tools/skin-painter/IconPainter.h"
#include "tools/skin-painter/SkinDrawing.h"

using namespace SkinDrawing;

SetupArtPainter::SetupArtPainter (const SkinFonts& f)
    : fonts (f)
{
}

juce::Image SetupArtPainter::paint() const
{
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    // The fixed seed 23 repeats the same grain each time; scale 1 because this picture is made at
    // its final pixel size.
    fillEnamel (image, image.getBounds(), Palette::enamel, 23, 2.2f, 1);
    juce::Graphics g (image);
    const float middle = (float) width * 0.5f;

    IconPainter::drawBadge (g, fonts, { middle, 84.0f }, 46.0f);

    drawCaption (g, SkinFonts::make (fonts.serifCondensedBold, 30.0f), "ARO-TQ3", { middle, 170.0f }, Palette::caption,
                 Lettering::engraved, 0.6f);
    drawCaption (g, fonts.caption (10.0f), "PASSIVE TUBE", { middle, 194.0f }, Palette::captionDim, Lettering::engraved, 2.0f);
    drawCaption (g, fonts.caption (10.0f), "EQUALIZER", { middle, 208.0f }, Palette::captionDim, Lettering::engraved, 2.0f);

    // The foot band in the editor's top bar colour, with the maker's name engraved in it.
    const float bandTop = (float) height - 56.0f;
    // With a height of 314 the band runs from y 258 to the bottom, and the name at bandTop + 28 =
    // 286 sits in its middle.
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff2b3035), 0.0f, bandTop, Palette::topBar, 0.0f, (float) height, false));
    g.fillRect (0.0f, bandTop, (float) width, (float) height - bandTop);
    g.setColour (Palette::engraveShade);
    // A dark line and then a faint light one along the band's top edge, like a step down into it.
    g.fillRect (0.0f, bandTop, (float) width, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.fillRect (0.0f, bandTop + 1.0f, (float) width, 1.0f);
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 13.0f), "BRINTA", { middle, bandTop + 28.0f }, Palette::caption,
                 Lettering::engraved, 5.0f);

    drawScrew (g, { 12.0f, 12.0f }, 4.0f, 0.8f);
    drawScrew (g, { (float) width - 12.0f, 12.0f }, 4.0f, 2.2f);
    return image;
}

juce::MemoryBlock SetupArtPainter::toBmp (const juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    // For the 164-pixel width this is 492 bytes, already a multiple of four; a 5-pixel row of 15
    // bytes would be padded to 16.
    const int rowBytes = (w * 3 + 3) & ~3; // rows are padded to four bytes
    const int pixelBytes = rowBytes * h;
    constexpr int headerBytes = 14 + 40;

    juce::MemoryOutputStream out;
    const auto word = [&out] (int v) { out.writeShort ((short) v); }; // little endian
    const auto dword = [&out] (int v) { out.writeInt (v); };

    out.write ("BM", 2);
    // The whole file's size: 54 header bytes plus 492 x 314 = 154488 pixel bytes for this picture.
    dword (headerBytes + pixelBytes);
    dword (0);
    dword (headerBytes);

    dword (40); // BITMAPINFOHEADER
    dword (w);
    dword (h); // positive: the bottom row first
    word (1);
    word (24);
    dword (0); // no compression
    dword (pixelBytes);
    dword (2835); // 72 dots per inch, in dots per metre
    dword (2835);
    // No palette: colours used and important colours are both zero.
    dword (0);
    dword (0);

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    // The image's bottom row is written first, matching the positive height.
    for (int y = h - 1; y >= 0; --y)
    {
        for (int x = 0; x < w; ++x)
        {
            const auto c = data.getPixelColour (x, y);
            // Each pixel is stored in the order blue, green, red.
            out.writeByte ((char) c.getBlue());
            out.writeByte ((char) c.getGreen());
            out.writeByte ((char) c.getRed());
        }

        for (int pad = w * 3; pad < rowBytes; ++pad)
            out.writeByte (0);
    }

    return out.getMemoryBlock();
}
