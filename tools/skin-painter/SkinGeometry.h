#pragma once

#include "editor/EditorLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Where things go on the skin, derived from the editor's layout table and the parameter table:
    the controls' rectangles, the circle each selector's captions stand on, the knob families'
    radii and scale kinds, and the angle of every knob frame. Every panel painter reads it, so
    the art follows the layout wherever it is drawn.
*/
namespace SkinGeometry
{
constexpr float pi = juce::MathConstants<float>::pi;

inline float degrees (float d) { return d * pi / 180.0f; }

inline juce::Rectangle<float> toFloat (EditorLayout::Rect r)
{
    return { (float) r.x, (float) r.y, (float) r.width, (float) r.height };
}

inline juce::Rectangle<int> toInt (EditorLayout::Rect r)
{
    return { r.x, r.y, r.width, r.height };
}

/** The layout entry of a control; the name must be in the table. */
const EditorLayout::Control& control (const char* name);

/** The centre of a control's bounds, in editor pixels. */
juce::Point<float> centreOf (const char* name);

/** The knob travel: frame 0 at -150 degrees from straight up, the last frame at +150. */
constexpr float knobSweepDegrees = 300.0f;

/** The pointer angle of a knob frame, radians clockwise from straight up. */
float knobFrameAngle (int frame, int frames);

//==============================================================================
/** Where a selector's knob sits and where each of its steps points, from the step areas alone. */
struct SelectorGeometry
{
    juce::Point<float> centre;   // editor pixels
    float captionRadius = 0.0f;
    float bodyRadius = 0.0f;
    std::array<float, EditorLayout::maxSelectorSteps> stepAngles {};
};

SelectorGeometry selectorGeometry (const EditorLayout::Selector& selector);
SelectorGeometry selectorGeometry (const char* name);

/** The caption printed below a selector ("LOW FREQUENCY", ...). */
const char* selectorCaption (const char* name);

/** The steps of the parameter a selector is bound to, as printed around it, and their unit. */
const ParameterTable::Selector& selectorSteps (const char* name);

//==============================================================================
enum class ScaleKind { amount, volume, bandwidth };

/** How a continuous knob's scale is printed: its kind and the caption under (or over) it. */
struct KnobStyle
{
    const char* name;
    ScaleKind scale;
    const char* caption;
};

const KnobStyle& knobStyle (const char* name);

/** Radii of a knob family, from the size of its frame. */
struct KnobRadii
{
    float body, cap, tickInner, tickMajor, tickMinor, numbers;
};

KnobRadii knobRadii (const char* name);

//==============================================================================
/** A cleared image to paint a picture into. */
juce::Image blankImage (int width, int height, bool alpha);

/**
    From here on, draws in a picture's own coordinates on an image `scale` times its size: the
    same strokes, fonts and shapes at `scale` times the pixels. At scale 1 the Graphics is left
    untouched, so a 1x picture comes out exactly as it always has.
*/
void drawAtScale (juce::Graphics& g, int scale);

/**
    A picture being painted at a pixel density: a cleared image of `scale` times the picture's
    width and height, and a Graphics on it that draws in the picture's own coordinates.
*/
struct Canvas
{
    Canvas (int width, int height, bool alpha, int scale);

    const juce::Rectangle<float> area;   // the picture's bounds in its own coordinates
    juce::Image image;
    juce::Graphics g;

    JUCE_DECLARE_NON_COPYABLE (Canvas)
};
} // namespace SkinGeometry
