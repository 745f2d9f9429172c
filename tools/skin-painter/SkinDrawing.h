#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    The drawing vocabulary of the skin: the enamel, the lettering, the bakelite knobs, the jewel
    lamps and the screws, shared by every picture so that they all look like one unit.

    Angles are in radians, measured clockwise from straight up, as a knob's pointer turns.
    Everything here is deterministic: the enamel grain comes from an integer hash, not a random
    number generator, so the same call paints the same pixels every time.
*/
namespace SkinDrawing
{
namespace Palette
{
    const juce::Colour enamel       { 0xff3c4a56 };  // blue-grey faceplate
    const juce::Colour caption      { 0xffeae2cb };  // cream lettering
    const juce::Colour captionDim   { 0xffb9b29d };
    const juce::Colour engraveShade { 0xff10161b };  // the shadow side of a groove
    const juce::Colour topBar       { 0xff1d2125 };
    const juce::Colour display      { 0xffe4d9b3 };  // back-lit preset display
    const juce::Colour bakelite     { 0xff171514 };
    const juce::Colour pointer      { 0xfff6f3ea };
    const juce::Colour amberLamp    { 0xffffa91c };
    const juce::Colour redLamp      { 0xffff3b24 };
    const juce::Colour greenLamp    { 0xff61e05a };
    const juce::Colour paper        { 0xffebe4d2 };  // about panel and prompts
    const juce::Colour ink          { 0xff2b2b2b };
}

/**
    Fills a rectangle of an image with a grained enamel of the given colour. The image holds
    `scale` pixels per unit of the picture: the grain is one pixel fine at every scale, and the
    slow cloudiness keeps its size on the picture.
*/
void fillEnamel (juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, juce::uint32 seed, float grain, int scale);

/** The outline of a line of text whose baseline starts at the origin. */
juce::Path textPath (const juce::Font& font, const juce::String& text, float extraTracking = 0.0f);

enum class Lettering
{
    printed,   // flat ink
    engraved   // light fill with a dark groove edge above and a faint highlight below
};

/**
    Draws a caption so that its ink is centred on a point, snapped to whole pixels of the image
    being drawn on so that small lettering stays crisp. Returns the bounds of the ink as drawn.
*/
juce::Rectangle<float> drawCaption (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                                    juce::Point<float> inkCentre, juce::Colour colour,
                                    Lettering style = Lettering::engraved, float extraTracking = 0.0f);

/**
    While one of these exists, every caption drawCaption prints on this thread is noted here
    with its ink bounds, so that a program can list the words the skin carries.
*/
struct CaptionRecorder
{
    struct Caption
    {
        juce::String text;
        juce::Rectangle<float> ink;
    };

    CaptionRecorder();
    ~CaptionRecorder();

    std::vector<Caption> captions;

    JUCE_DECLARE_NON_COPYABLE (CaptionRecorder)
};

/** A point at a radius and angle from a centre. */
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle);

/** A straight tick from radius r0 to r1 along an angle. */
void drawTick (juce::Graphics& g, juce::Point<float> centre, float angle, float r0, float r1,
               float thickness, juce::Colour colour);

/** A soft shadow under a disc, thrown down and to the right by the room's light. */
void drawDiscShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float alpha);

/** A dark bakelite knob: skirt of radius r, raised cap, fixed light from the upper left. */
void drawBakeliteKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float capRatio);

/** The knob's white pointer line and its shadow and sheen; the only part that turns. */
void drawPointer (juce::Graphics& g, juce::Point<float> centre, float angle, float r0, float r1, float width);

/**
    A jewel lamp: chrome bezel of outer radius r and a coloured glass, dark or glowing. A lit
    lamp's glow spreads onto the panel up to glowRadius, which keeps it inside a small frame.
*/
void drawJewelLamp (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour glass, bool lit, float glowRadius);

/** A slotted panel screw. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

/** A groove cut into the enamel, as used for section borders. */
void drawGroove (juce::Graphics& g, const juce::Path& path);

/** A dark bevelled push-button plate, raised or pressed in. */
void drawButtonPlate (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool pressed);

/** A light panel with rounded corners and a thin bevel, transparent outside its corners. */
void drawLightPanel (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour top, juce::Colour bottom);
} // namespace SkinDrawing
