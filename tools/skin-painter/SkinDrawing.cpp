/*
 * Holds the drawing steps the painters share: procedural enamel grain, text as paths with optional
 * tracking, captions centred on their ink and snapped to the pixel grid, and drawn parts such as
 * knobs, pointers, jewel lamps, screws, grooves, button plates and light panels. The noise comes
 * from an integer hash of pixel position and seed, so grain depends only on those two. drawCaption
 * reports each caption's text and ink bounds to the CaptionRecorder alive on the current thread,
 * if there is one. A recorder must therefore exist before the drawing it should capture, and only
 * one may exist per thread at a time. polar's angle convention is shared by ticks, pointers,
 * facets and slots.
 */
#include "tools/skin-painter/SkinDrawing.h"

namespace SkinDrawing
{
namespace
{
// Integer hash of a pixel position (a variant of the well-known "lowbias32" mixer), so the
// grain is the same on every run and every machine.
juce::uint32 hash (juce::uint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float unitNoise (int x, int y, juce::uint32 seed)
{
    const auto h = hash ((juce::uint32) x * 0x9e3779b1U ^ hash ((juce::uint32) y + seed * 0x85ebca77U));
    // Keeps the low 16 bits and maps them onto -1..1: 0 gives -1 and 65535 gives 1.
    return (float) (h & 0xffffU) / 65535.0f * 2.0f - 1.0f;
}

// Smoothstep, 3t² − 2t³, is flat at 0 and 1, so lattice cells join without creases; 0.5 maps to
// 0.5.
float smooth (float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise on a coarse lattice, for the slow mottling of sprayed enamel.
float latticeNoise (float x, float y, juce::uint32 seed)
{
    const int x0 = (int) std::floor (x), y0 = (int) std::floor (y);
    const float fx = smooth (x - (float) x0), fy = smooth (y - (float) y0);
    const float a = unitNoise (x0, y0, seed), b = unitNoise (x0 + 1, y0, seed);
    const float c = unitNoise (x0, y0 + 1, seed), d = unitNoise (x0 + 1, y0 + 1, seed);
    // A bilinear blend of the four corner values with smoothed weights, so the result stays within
    // -1..1.
    return juce::jmap (fy, juce::jmap (fx, a, b), juce::jmap (fx, c, d));
}

juce::uint8 clampByte (float v)
{
    // Rounds to the nearest value and clamps: -3.2 gives 0 and 260.4 gives 255.
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v));
}
} // namespace

void fillEnamel (juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, juce::uint32 seed, float grain, int scale)
{
    // Cloud sizes are in picture units, multiplied by the pixel scale so a 2x image shows the same
    // mottling as a 1x one.
    const float cloudX = 37.0f * (float) scale, cloudY = 29.0f * (float) scale;
    const float fineCloudX = 9.0f * (float) scale, fineCloudY = 11.0f * (float) scale;

    // The area is clipped to the image first, so a rectangle partly outside fills only its inside
    // part.
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData data (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                  juce::Image::BitmapData::readWrite);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // Noise uses absolute positions while the bitmap data is indexed relative to the area,
            // so separate fills with the same seed line up where they meet.
            const int px = area.getX() + x, py = area.getY() + y;
            // Fine grain plus two octaves of slow cloudiness, and a gentle fall-off of the
            // light from the top of the panel to the bottom.
            const float fine = unitNoise (px, py, seed) * grain;
            // With grain 2.2 the fine part reaches ±2.2 levels and the cloud ±2.42 (1.0 × 2.2 ×
            // 1.1), about ±4.6 levels in all.
            const float cloud = (latticeNoise ((float) px / cloudX, (float) py / cloudY, seed + 1) * 0.7f
                                 + latticeNoise ((float) px / fineCloudX, (float) py / fineCloudY, seed + 2) * 0.3f)
                              * grain * 1.1f;
            // 1.025 at the top row falls to 0.975 at the bottom, a 5% spread centred on the given
            // colour.
            const float light = 1.0f + 0.05f * (0.5f - (float) py / (float) image.getHeight());
            const float shift = fine + cloud;

            // Blue shifts 10% more than red and green; alpha is copied from the colour unchanged.
            data.setPixelColour (x, y, juce::Colour (clampByte ((float) colour.getRed() * light + shift),
                                                     clampByte ((float) colour.getGreen() * light + shift),
                                                     clampByte ((float) colour.getBlue() * light + shift * 1.1f),
                                                     colour.getAlpha()));
        }
    }
}

juce::Path textPath (const juce::Font& font, const juce::String& text, float extraTracking)
{
    juce::GlyphArrangement glyphs;
    // The line starts at x 0 with its baseline at y 0; callers move the path afterwards.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    // Open up the spacing letter by letter, as engravers do for small capitals.
    if (extraTracking != 0.0f)
        for (int i = 1; i < glyphs.getNumGlyphs(); ++i)
            glyphs.moveRangeOfGlyphs (i, glyphs.getNumGlyphs() - i, extraTracking, 0.0f);

    juce::Path path;
    glyphs.createPath (path);
    return path;
}

namespace
{
    thread_local CaptionRecorder* activeRecorder = nullptr;
}

CaptionRecorder::CaptionRecorder()
{
    // Only one recorder may be alive per thread at a time.
    jassert (activeRecorder == nullptr);
    activeRecorder = this;
}

CaptionRecorder::~CaptionRecorder()
{
    // Clears the pointer outright, so drawCaption stops recording once this recorder is gone.
    activeRecorder = nullptr;
}

juce::Rectangle<float> drawCaption (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                                    juce::Point<float> inkCentre, juce::Colour colour, Lettering style,
                                    float extraTracking)
{
    auto path = textPath (font, text, extraTracking);
    // These are the ink's bounds, not the font's line box, so centring ignores ascenders and
    // descenders the text does not have.
    const auto ink = path.getBounds();

    // Whole-pixel baseline and pen position keep the stems on the pixel grid: the grid of the
    // image, which has `scale` pixels per unit of the picture.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Offsets are rounded in physical pixels: at scale 2, an offset of 3.3 becomes round(6.6) / 2
    // = 3.5.
    const float dx = std::round ((inkCentre.x - ink.getCentreX()) * scale) / scale;
    const float dy = std::round ((inkCentre.y - ink.getCentreY()) * scale) / scale;
    path.applyTransform (juce::AffineTransform::translation (dx, dy));

    if (style == Lettering::engraved)
    {
        // A dark copy 0.6 up and a faint light copy 0.8 down sit under the main fill and make the
        // letters look cut into the surface.
        g.setColour (Palette::engraveShade.withAlpha (0.55f));
        g.fillPath (path, juce::AffineTransform::translation (0.0f, -0.6f));
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.fillPath (path, juce::AffineTransform::translation (0.0f, 0.8f));
    }

    g.setColour (colour);
    g.fillPath (path);

    if (activeRecorder != nullptr)
        activeRecorder->captions.push_back ({ text, path.getBounds() });

    return path.getBounds();
}

juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    // Angle 0 points straight up and angles grow clockwise on screen: pi / 2 gives a point
    // `radius` to the right of centre.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void drawTick (juce::Graphics& g, juce::Point<float> centre, float angle, float r0, float r1,
               float thickness, juce::Colour colour)
{
    g.setColour (colour);
    g.drawLine (juce::Line<float> (polar (centre, r0, angle), polar (centre, r1, angle)), thickness);
}

void drawDiscShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float alpha)
{
    // Concentric rings of falling opacity: a blur without a convolution, exact and repeatable.
    const int rings = 8;

    // The largest ring is drawn first; the smaller rings overlap it and build up opacity towards
    // the middle.
    for (int i = rings; i > 0; --i)
    {
        const float t = (float) i / (float) rings;
        const float r = radius + spread * t;
        // Each ring gets alpha × 0.2 × (1 − t/2): the outermost (t = 1) gets a tenth of alpha and
        // the innermost (t = 1/8) about 0.19 of it.
        g.setColour (juce::Colours::black.withAlpha (alpha / (float) rings * 1.6f * (1.0f - t * 0.5f)));
        // Each ring is shifted right by a quarter of the spread and down by 0.45 of it, so the
        // shadow falls towards the lower right.
        g.fillEllipse (centre.x + spread * 0.25f - r, centre.y + spread * 0.45f - r, r * 2.0f, r * 2.0f);
    }
}

void drawBakeliteKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float capRatio)
{
    const auto disc = [centre] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };

    drawDiscShadow (g, centre, radius, radius * 0.28f, 0.85f);

    // Skirt: a dark flank lit from the upper left.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4541), centre.x - radius * 0.7f, centre.y - radius,
                                             juce::Colour (0xff060505), centre.x + radius * 0.5f, centre.y + radius, false));
    g.fillEllipse (disc (radius));

    // Rim highlight and the dark edge where it meets the panel.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (disc (radius - 0.4f), 0.8f);
    {
        juce::Path rim;
        rim.addCentredArc (centre.x, centre.y, radius - 1.2f, radius - 1.2f, 0.0f,
                           -juce::MathConstants<float>::pi * 0.62f, juce::MathConstants<float>::pi * 0.12f, true);
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.strokePath (rim, juce::PathStrokeType (1.0f));
    }

    // Raised cap, glossy, with the light pooled towards the window.
    const float cap = radius * capRatio;
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The cap's shadow is 0.9 larger than the cap and offset down and to the right.
    g.fillEllipse (disc (cap + 0.9f).translated (0.4f, 0.9f));

    juce::ColourGradient capFill (juce::Colour (0xff3b3735), centre.x - cap * 0.45f, centre.y - cap * 0.55f,
                                  Palette::bakelite, centre.x + cap * 0.6f, centre.y + cap * 0.8f, true);
    // A stop at 45% darkens the body between the lit spot and the edge colour.
    capFill.addColour (0.45, juce::Colour (0xff211e1d));
    g.setGradientFill (capFill);
    g.fillEllipse (disc (cap));

    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawEllipse (disc (cap - 0.5f), 0.7f);

    // A soft window reflection on the cap.
    const auto sheen = juce::Rectangle<float> (cap * 0.95f, cap * 0.55f)
                           .withCentre ({ centre.x - cap * 0.28f, centre.y - cap * 0.5f });
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.20f), sheen.getCentreX(), sheen.getY(),
                                             juce::Colours::white.withAlpha (0.0f), sheen.getCentreX(), sheen.getBottom(), false));
    g.fillEllipse (sheen);
}

void drawPointer (juce::Graphics& g, juce::Point<float> centre, float angle, float r0, float r1, float width)
{
    const juce::Line<float> line (polar (centre, r0, angle), polar (centre, r1, angle));

    // The pointer is an inlaid line, so its shadow falls with the room's light, not with the knob.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The shadow uses the fixed offset (0.5, 0.9) at every angle and is one unit wider than the
    // pointer.
    g.drawLine (juce::Line<float> (line.getStart().translated (0.5f, 0.9f), line.getEnd().translated (0.5f, 0.9f)),
                width + 1.0f);

    g.setColour (Palette::pointer);
    g.drawLine (line, width);

    // A thin sheen along the lit edge of the inlay.
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // A highlight dot slightly wider than the line, just inside its outer end.
    g.fillEllipse (juce::Rectangle<float> (width * 1.1f, width * 1.1f).withCentre (polar (centre, r1 - width * 0.4f, angle)));
}

void drawJewelLamp (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour glass, bool lit, float glowRadius)
{
    const auto disc = [centre] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };
    const float glassRadius = radius * 0.70f;
    // The glow spread is zero unless glowRadius exceeds radius, and then no glow is drawn.
    const float glowSpread = juce::jmax (0.0f, glowRadius - radius);

    if (lit && glowSpread > 0.0f)
    {
        // The glow spills over the bezel onto the panel, fading out towards its edge.
        for (int i = 6; i > 0; --i)
        {
            const float t = (float) i / 6.0f;
            g.setColour (glass.withAlpha (0.08f * (1.0f - t * 0.75f)));
            // Six rings from the outer edge inwards, with alpha rising from 0.02 at the outside to
            // 0.07 at the inside, so the glow builds up towards the bezel.
            g.fillEllipse (disc (radius + glowSpread * t));
        }
    }

    // The shadow spread is the glow spread raised to at least 1, then capped at 30% of the radius;
    // the cap wins even when 0.3 × radius is under 1.
    drawDiscShadow (g, centre, radius, juce::jmin (radius * 0.3f, juce::jmax (1.0f, glowSpread)), 0.7f);

    // Chrome bezel.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9ecee), centre.x - radius * 0.5f, centre.y - radius,
                                             juce::Colour (0xff3a3f44), centre.x + radius * 0.4f, centre.y + radius, false));
    g.fillEllipse (disc (radius));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2e32), centre.x, centre.y - radius * 0.8f,
                                             juce::Colour (0xffc9ced2), centre.x, centre.y + radius * 0.8f, false));
    // An inner disc at 84% with the gradient reversed gives the bezel its bevel.
    g.fillEllipse (disc (radius * 0.84f));
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    // A dark seat 0.8 wider than the glass.
    g.fillEllipse (disc (glassRadius + 0.8f));

    // The glass: a deep tint when dark, a hot centre when lit.
    if (lit)
    {
        juce::ColourGradient fill (glass.brighter (0.9f).withSaturation (glass.getSaturation() * 0.5f),
                                   centre.x - glassRadius * 0.2f, centre.y - glassRadius * 0.25f,
                                   glass.darker (0.35f), centre.x + glassRadius, centre.y + glassRadius, true);
        fill.addColour (0.45, glass);
        g.setGradientFill (fill);
    }
    else
    {
        juce::ColourGradient fill (glass.darker (1.6f).withMultipliedSaturation (0.8f), centre.x, centre.y - glassRadius * 0.2f,
                                   glass.darker (4.0f), centre.x + glassRadius, centre.y + glassRadius, true);
        g.setGradientFill (fill);
    }
    g.fillEllipse (disc (glassRadius));

    // Facet lines of the cut jewel, faint.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.18f : 0.07f));
    for (int i = 0; i < 6; ++i)
    {
        // Six facets 60 degrees apart, turned by 0.26 radians, each running from 35% to 92% of the
        // glass radius.
        const float a = juce::MathConstants<float>::twoPi * (float) i / 6.0f + 0.26f;
        g.drawLine (juce::Line<float> (polar (centre, glassRadius * 0.35f, a), polar (centre, glassRadius * 0.92f, a)), 0.5f);
    }

    // Specular spot of the window.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.85f : 0.45f));
    g.fillEllipse (juce::Rectangle<float> (glassRadius * 0.55f, glassRadius * 0.38f)
                       .withCentre ({ centre.x - glassRadius * 0.32f, centre.y - glassRadius * 0.42f }));
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    const auto disc = [centre] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillEllipse (disc (radius + 0.8f).translated (0.5f, 0.8f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd9dcde), centre.x - radius * 0.6f, centre.y - radius,
                                             juce::Colour (0xff5a6066), centre.x + radius * 0.5f, centre.y + radius, false));
    g.fillEllipse (disc (radius));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (disc (radius - 0.3f), 0.6f);

    // The slot is a diameter through the centre at slotAngle, reaching 80% of the radius on each
    // side.
    const juce::Line<float> slot (polar (centre, radius * 0.8f, slotAngle), polar (centre, radius * 0.8f, slotAngle + juce::MathConstants<float>::pi));
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawLine (juce::Line<float> (slot.getStart().translated (0.0f, 0.7f), slot.getEnd().translated (0.0f, 0.7f)), 1.0f);
    g.setColour (juce::Colour (0xff23272a));
    g.drawLine (slot, 1.2f);
}

void drawGroove (juce::Graphics& g, const juce::Path& path)
{
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    // A light stroke one unit below, then the dark stroke on the path itself.
    g.strokePath (path, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (Palette::engraveShade.withAlpha (0.55f));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void drawButtonPlate (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed)
{
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The plate's shadow sits one unit below it.
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f), corner);

    const auto face = area.reduced (0.5f);
    // Pressed faces run from dark to lighter and released ones from light to dark, which reverses
    // the apparent light.
    g.setGradientFill (juce::ColourGradient (pressed ? juce::Colour (0xff1f2326) : juce::Colour (0xff4a5157), 0.0f, face.getY(),
                                             pressed ? juce::Colour (0xff2b3034) : juce::Colour (0xff24282c), 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, corner);

    g.setColour (juce::Colours::white.withAlpha (pressed ? 0.05f : 0.22f));
    // The inner highlight almost vanishes when the button is pressed.
    g.drawRoundedRectangle (face.reduced (0.5f), corner, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (area, corner, 0.8f);
}

void drawLightPanel (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawRoundedRectangle (area.reduced (1.5f), corner - 1.0f, 1.0f);
    g.setColour (juce::Colour (0xff3c4a56));
    g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);
}
} // namespace SkinDrawing
