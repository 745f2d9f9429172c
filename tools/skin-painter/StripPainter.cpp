/*
 * Paints the film strips of the editor's knobs, selectors and buttons. Each frame's backdrop is
 * cut from a background already painted at the target scale, so the strip matches it pixel for
 * pixel. Knobs and selectors share paintTurningStrip, which paints a fixed body once and copies it
 * into every frame with that frame's pointer. Buttons stack an off face above an on face, each
 * over a resampled copy of the panel under the control. Sizes and places are in editor pixels and
 * are multiplied by the scale only to cut and allocate images; the drawing itself runs in editor
 * units after drawAtScale.
 */
#include "tools/skin-painter/StripPainter.h"

#include "tools/skin-painter/SkinDrawing.h"
#include "tools/skin-painter/SkinGeometry.h"

#include <functional>

using namespace SkinDrawing;
using namespace SkinGeometry;

namespace
{
/**
    A strip of a turning knob: the background under the knob's frame, the knob body painted once
    on top, and then one frame per pointer position, each a copy of that body plus its pointer.
    The frame area is in editor pixels; the background and the strip have `scale` pixels to each.
*/
juce::Image paintTurningStrip (const juce::Image& background, juce::Rectangle<int> frameArea, int frames, int scale,
                               const std::function<void (juce::Graphics&)>& paintBody,
                               const std::function<void (juce::Graphics&, int)>& paintPointer)
{
    // Editor pixels become image pixels here; a 60 x 60 frame of a 101-frame knob at scale 2 gives
    // a strip of 120 x 12120.
    const int width = frameArea.getWidth() * scale, frameHeight = frameArea.getHeight() * scale;

    auto body = blankImage (width, frameHeight, false);
    {
        // The cut-out is drawn before drawAtScale so it lands one to one in image pixels, and the
        // body goes on top in editor units. The scope ends this Graphics before the body is copied
        // into the frames.
        juce::Graphics g (body);
        g.drawImageAt (background.getClippedImage (frameArea * scale), 0, 0);
        drawAtScale (g, scale);
        paintBody (g);
    }

    auto strip = blankImage (width, frameHeight * frames, false);
    juce::Graphics g (strip);

    // Each frame saves and restores its state so the origin shifts do not add up, and the clip
    // keeps a pointer from spilling into the next frame.
    for (int frame = 0; frame < frames; ++frame)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (0, frame * frameHeight);
        g.reduceClipRegion (0, 0, width, frameHeight);
        g.drawImageAt (body, 0, 0);
        drawAtScale (g, scale);
        paintPointer (g, frame);
    }

    return strip;
}
} // namespace

StripPainter::StripPainter (const SkinFonts& f, const juce::Image& backgroundImage, int pixelsPerUnit)
    : fonts (f), background (backgroundImage), scale (pixelsPerUnit)
{
}

juce::Image StripPainter::paintKnobStrip (const char* role, int width, int height, int frames) const
{
    const auto* c = EditorLayout::findControlByImage (role);
    const auto radii = knobRadii (c->name);
    // The centre is relative to the control's top-left corner, which is the frame's origin.
    const juce::Point<float> centre ((float) c->bounds.width * 0.5f, (float) c->bounds.height * 0.5f);

    return paintTurningStrip (background, toInt (c->bounds).withSize (width, height / frames), frames, scale,
                              [&] (juce::Graphics& g) { drawBakeliteKnob (g, centre, radii.body, radii.cap); },
                              [&] (juce::Graphics& g, int frame)
                              {
                                  // The pointer runs from 28 % of the body radius to 1.5 editor
                                  // pixels inside its rim, 2 pixels wide, at the angle
                                  // knobFrameAngle gives for this frame.
                                  drawPointer (g, centre, knobFrameAngle (frame, frames), radii.body * 0.28f, radii.body - 1.5f, 2.0f);
                              });
}

juce::Image StripPainter::paintSelectorStrip (const char* role, int width, int height, int frames) const
{
    const auto* c = EditorLayout::findControlByImage (role);
    const auto* selector = EditorLayout::findSelector (c->name);
    const auto geometry = selectorGeometry (*selector);
    // The knob area is stored relative to its control, so it is moved into editor coordinates, and
    // the geometry's centre is then made relative to that area.
    const auto area = selector->knobArea.translated (c->bounds.x, c->bounds.y);
    const auto centre = geometry.centre - juce::Point<float> ((float) area.x, (float) area.y);

    return paintTurningStrip (background, toInt (area).withSize (width, height / frames), frames, scale,
                              [&] (juce::Graphics& g) { drawBakeliteKnob (g, centre, geometry.bodyRadius, 0.72f); },
                              [&] (juce::Graphics& g, int frame)
                              {
                                  // Frame n shows step n, so frames must not exceed the number of
                                  // step angles.
                                  drawPointer (g, centre, geometry.stepAngles[(size_t) frame], geometry.bodyRadius * 0.2f,
                                               geometry.bodyRadius - 1.5f, 2.6f);
                              });
}

juce::Image StripPainter::paintButtonStrip (const char* role, int width, int height) const
{
    const auto* c = EditorLayout::findControlByImage (role);

    // The copy button's second face has no control of its own; it takes the first face's place.
    if (c == nullptr && juce::String (role) == "abCopyBToAImage")
        c = EditorLayout::findControl ("abCopyButton_");

    jassert (c != nullptr);
    // The height covers both faces; a 40-pixel strip at scale 2 has faces 20 editor pixels, or 40
    // image pixels, high.
    const int frameHeight = height / 2;
    const int pixelWidth = width * scale, pixelFrameHeight = frameHeight * scale;
    auto strip = blankImage (pixelWidth, height * scale, false);
    juce::Graphics g (strip);

    // Each face carries the panel behind its control. Where the control is a pixel wider or
    // narrower than the frame it stretches the frame, so the panel is squeezed to the frame here
    // and comes out in place on screen.
    const auto panel = background.getClippedImage (toInt (c->bounds) * scale);

    for (int state = 0; state < 2; ++state)
    {
        juce::Graphics::ScopedSaveState save (g);
        // The origin and clip are in image pixels because drawAtScale has not yet been applied.
        g.setOrigin (0, state * pixelFrameHeight);
        g.reduceClipRegion (0, 0, pixelWidth, pixelFrameHeight);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (panel, { 0.0f, 0.0f, (float) pixelWidth, (float) pixelFrameHeight });

        drawAtScale (g, scale);
        paintControlFace (g, role, { 0.0f, 0.0f, (float) width, (float) frameHeight }, state == 1);
    }

    return strip;
}

void StripPainter::paintControlFace (juce::Graphics& g, const char* roleName, juce::Rectangle<float> frame, bool on) const
{
    const juce::String role (roleName);
    const auto c = frame.getCentre();
    // When on, captions and arrows drop one editor pixel so the face reads as pressed.
    const float press = on ? 1.0f : 0.0f;

    // Fills a triangle whose flat side is 0.45 × size behind the centre and whose tip is 0.6 ×
    // size ahead; s mirrors it for left. Size 8 pointing right gives a base at x − 3.6, a tip at x
    // + 4.8 and a height of ±4.8.
    const auto arrow = [&] (juce::Point<float> centre, float size, bool right)
    {
        juce::Path p;
        const float s = right ? 1.0f : -1.0f;
        p.addTriangle (centre.x - s * size * 0.45f, centre.y - size * 0.6f,
                       centre.x - s * size * 0.45f, centre.y + size * 0.6f,
                       centre.x + s * size * 0.6f, centre.y);
        g.setColour (Palette::caption.withAlpha (on ? 0.75f : 1.0f));
        g.fillPath (p);
    };

    // A role matched by none of these branches gets no face, only the panel.
    if (role == "fileButtonImage")
    {
        drawButtonPlate (g, frame.reduced (4.0f, 5.0f), 3.0f, on);
        drawCaption (g, fonts.caption (11.0f), "FILE", { c.x - 6.0f, c.y + press }, Palette::caption, Lettering::printed, 1.2f);
        juce::Path tri;
        tri.addTriangle (c.x + 14.0f, c.y - 2.0f + press, c.x + 22.0f, c.y - 2.0f + press, c.x + 18.0f, c.y + 2.5f + press);
        g.setColour (Palette::caption);
        g.fillPath (tri);
    }
    else if (role == "presetDecButtonImage" || role == "presetIncButtonImage")
    {
        const bool right = role == "presetIncButtonImage";
        drawButtonPlate (g, frame.reduced (4.0f, 5.0f), 3.0f, on);
        arrow ({ c.x, c.y + press }, 8.0f, right);
    }
    else if (role == "abCopyAToBImage" || role == "abCopyBToAImage")
    {
        const bool aToB = role == "abCopyAToBImage";
        drawButtonPlate (g, frame.reduced (4.0f, 5.0f), 3.0f, on);
        const auto font = fonts.caption (11.0f);
        drawCaption (g, font, aToB ? "A" : "B", { c.x - 16.0f, c.y + press }, Palette::caption, Lettering::printed);
        drawCaption (g, font, aToB ? "B" : "A", { c.x + 16.0f, c.y + press }, Palette::caption, Lettering::printed);
        arrow ({ c.x, c.y + press }, 7.0f, true);
    }
    else if (role == "bypassButtonImage")
    {
        // The plate is always drawn released; only the lamp shows the state.
        drawButtonPlate (g, frame.reduced (3.0f, 5.0f), 3.0f, false);
        drawJewelLamp (g, { c.x - 9.0f, c.y }, 7.0f, Palette::redLamp, on, 9.5f);

        // The power symbol: a broken ring with a bar through its gap.
        const juce::Point<float> p (c.x + 11.0f, c.y);
        juce::Path ring;
        // Arc angles run clockwise from twelve o'clock, so 40° to 320° leaves an 80° gap at the
        // top. The bar is drawn through that gap.
        ring.addCentredArc (p.x, p.y, 5.5f, 5.5f, 0.0f, degrees (40.0f), degrees (320.0f), true);
        g.setColour (Palette::caption);
        g.strokePath (ring, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.drawLine (p.x, p.y - 7.5f, p.x, p.y - 1.0f, 1.6f);
    }
    else if (role == "abButtonImage")
    {
        // A slide switch: a dark slot and a chrome slider that sits at A or at B.
        const auto slot = juce::Rectangle<float> (4.0f, 7.0f, frame.getWidth() - 8.0f, 12.0f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.fillRoundedRectangle (slot, 6.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (slot.expanded (0.5f), 6.5f, 0.8f);

        // The 18-pixel slider sits 1 pixel inside the slot's left end when off and inside its
        // right end when on.
        const float x = on ? slot.getRight() - 19.0f : slot.getX() + 1.0f;
        const auto knob = juce::Rectangle<float> (x, slot.getY() - 3.0f, 18.0f, slot.getHeight() + 6.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (knob.translated (0.5f, 1.2f), 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeef1f3), 0.0f, knob.getY(),
                                                 juce::Colour (0xff6b7278), 0.0f, knob.getBottom(), false));
        g.fillRoundedRectangle (knob, 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        for (int i = -1; i <= 1; ++i)
            g.drawLine (knob.getCentreX() + (float) i * 3.5f, knob.getY() + 4.0f, knob.getCentreX() + (float) i * 3.5f, knob.getBottom() - 4.0f, 1.0f);
    }
    else if (role == "phaseOnButtonImage")
    {
        const juce::Point<float> p (c.x, c.y - 1.0f);
        drawJewelLamp (g, p, 14.0f, Palette::amberLamp, on, 16.5f);

        // Polarity: a ring crossed by a slash.
        g.setColour (on ? juce::Colour (0xff3a1c00).withAlpha (0.9f) : Palette::caption.withAlpha (0.85f));
        g.drawEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (p), 1.6f);
        g.drawLine (p.x - 6.0f, p.y + 6.0f, p.x + 6.0f, p.y - 6.0f, 1.6f);
    }
    else if (role == "saturationOnButtonImage" || role == "saturationAutoLevelOnButtonImage")
    {
        drawJewelLamp (g, c, 8.5f, role == "saturationOnButtonImage" ? Palette::amberLamp : Palette::greenLamp, on,
                       frame.getHeight() * 0.5f);
    }
    else if (role == "meqOnButtonImage" || role == "eqpOnButtonImage")
    {
        // The lamp's size is half the frame height less 1.5.
        drawJewelLamp (g, c, frame.getHeight() * 0.5f - 1.5f, Palette::amberLamp, on, frame.getHeight() * 0.5f);
    }
}
