/*
 * Turns the editor's layout table and parameter table into drawing geometry. It looks up controls
 * by name, gives the pointer angle of each knob frame, fits the circle each selector's captions
 * stand on, and gives each continuous knob its style and radii. A missing name trips an assertion
 * in debug builds; knobStyle and selectorCaption then fall back to their first entry. Canvas pairs
 * an enlarged image with a Graphics already set up by drawAtScale, so painters draw in picture
 * coordinates.
 */
#include "tools/skin-painter/SkinGeometry.h"

#include <cmath>

namespace SkinGeometry
{
const EditorLayout::Control& control (const char* name)
{
    const auto* c = EditorLayout::findControl (name);
    jassert (c != nullptr);
    return *c;
}

juce::Point<float> centreOf (const char* name)
{
    return toFloat (control (name).bounds).getCentre();
}

float knobFrameAngle (int frame, int frames)
{
    // Spreads the frames evenly over the sweep. With 101 frames, frame 50 gives p = 0.5 and an
    // angle of 0 (straight up), and frame 0 gives -150 degrees. A single frame stays at -150
    // degrees.
    const float p = frames > 1 ? (float) frame / (float) (frames - 1) : 0.0f;
    return degrees (-knobSweepDegrees * 0.5f + knobSweepDegrees * p);
}

//==============================================================================
SelectorGeometry selectorGeometry (const EditorLayout::Selector& selector)
{
    // The captions stand on a circle around the knob: fit that circle (least squares on
    // x² + y² + D·x + E·y + F = 0) through the centres of the step areas.
    double s[3][4] = {};

    // Accumulates the augmented normal equations. Each step centre adds the row (x, y, 1) with
    // right side -(x²+y²), in the control's own coordinates. The system can only be solved with at
    // least three step centres that do not lie on one line.
    for (int i = 0; i < selector.steps; ++i)
    {
        const auto& a = selector.stepAreas[(size_t) i];
        const double x = a.getCentreX(), y = a.getCentreY();
        const double row[3] = { x, y, 1.0 };
        const double rhs = -(x * x + y * y);

        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
                s[r][c] += row[r] * row[c];
            s[r][3] += row[r] * rhs;
        }
    }

    // Gauss-Jordan on the 3 x 3 normal equations.
    for (int p = 0; p < 3; ++p)
    {
        // Partial pivoting: the row with the largest entry in column p is moved up, so the
        // division below is by the biggest available pivot.
        int best = p;
        for (int r = p + 1; r < 3; ++r)
            if (std::abs (s[r][p]) > std::abs (s[best][p]))
                best = r;
        std::swap (s[p], s[best]);

        for (int r = 0; r < 3; ++r)
        {
            if (r == p)
                continue;
            const double f = s[r][p] / s[p][p];
            for (int c = p; c < 4; ++c)
                s[r][c] -= f * s[p][c];
        }
    }

    // After the elimination the matrix is diagonal, so each unknown is its right side divided by
    // its pivot.
    const double d = s[0][3] / s[0][0], e = s[1][3] / s[1][1], f = s[2][3] / s[2][2];
    // The circle x²+y²+Dx+Ey+F=0 has centre (-D/2, -E/2) and radius sqrt(cx²+cy²-F). For example,
    // centre (50, 40) and radius 30 give F = 2500+1600-900 = 3200, and sqrt(2500+1600-3200) = 30.
    const double cx = -d / 2.0, cy = -e / 2.0;

    const auto& bounds = control (selector.name).bounds;
    SelectorGeometry geometry;
    // Adding the control's origin moves the fitted centre into editor pixels. The caption radius
    // and step angles stay independent of position.
    geometry.centre = { (float) (bounds.x + cx), (float) (bounds.y + cy) };
    geometry.captionRadius = (float) std::sqrt (cx * cx + cy * cy - f);

    // Starts far above any real distance, so the first step sets it. The body radius then becomes
    // nearest minus 7, clamped to 21..29: 40 gives 29 and 32 gives 25.
    float nearest = 1.0e9f;

    for (int i = 0; i < selector.steps; ++i)
    {
        const auto& a = selector.stepAreas[(size_t) i];
        const float dx = a.getCentreX() - (float) cx, dy = a.getCentreY() - (float) cy;
        // atan2 (dx, -dy) measures clockwise from straight up because y grows downward. A step
        // directly to the right of the centre gives pi/2, and one directly above gives 0.
        geometry.stepAngles[(size_t) i] = std::atan2 (dx, -dy);

        // Distance from the centre to the nearest point of the caption's area.
        const float nx = juce::jlimit ((float) a.x, (float) a.getRight(), (float) cx);
        const float ny = juce::jlimit ((float) a.y, (float) a.getBottom(), (float) cy);
        nearest = juce::jmin (nearest, std::hypot (nx - (float) cx, ny - (float) cy));
    }

    // Leave room between knob and captions for the step dots.
    geometry.bodyRadius = juce::jlimit (21.0f, 29.0f, nearest - 7.0f);
    return geometry;
}

SelectorGeometry selectorGeometry (const char* name)
{
    return selectorGeometry (*EditorLayout::findSelector (name));
}

namespace
{
struct SelectorText
{
    const char* name;
    const char* caption;
};

// The caption printed below each selector. Its step values and unit are the parameter's own.
constexpr std::array<SelectorText, 6> selectorTexts {{
    { "meqLowFreqKnob_",       "LOW FREQUENCY" },
    { "meqMidFreqKnob_",       "MID FREQUENCY" },
    { "meqHighFreqKnob_",      "HIGH FREQUENCY" },
    { "eqpLowFreqKnob_",       "LOW FREQUENCY" },
    { "eqpHighBoostFreqKnob_", "HIGH FREQUENCY" },
    { "eqpHighAttenFreqKnob_", "ATTEN SELECT" },
}};

constexpr std::array<KnobStyle, 10> knobStyles {{
    { "inputVolKnob_",              ScaleKind::volume,    "INPUT" },
    { "outputVolKnob_",             ScaleKind::volume,    "OUTPUT" },
    { "meqLowPeakKnob_",            ScaleKind::amount,    "PEAK" },
    { "meqMidDipKnob_",             ScaleKind::amount,    "DIP" },
    { "meqHighPeakKnob_",           ScaleKind::amount,    "PEAK" },
    { "eqpLowBoostKnob_",           ScaleKind::amount,    "BOOST" },
    { "eqpLowAttenKnob_",           ScaleKind::amount,    "ATTEN" },
    { "eqpHighBoostKnob_",          ScaleKind::amount,    "BOOST" },
    { "eqpHighBoostBandwidthKnob_", ScaleKind::bandwidth, "BANDWIDTH" },
    { "eqpHighAttenKnob_",          ScaleKind::amount,    "ATTEN" },
}};
} // namespace

const char* selectorCaption (const char* name)
{
    for (const auto& s : selectorTexts)
        if (juce::String (s.name) == name)
            return s.caption;

    // An unknown name asserts in debug builds and returns the first caption otherwise.
    jassertfalse;
    return selectorTexts[0].caption;
}

const ParameterTable::Selector& selectorSteps (const char* name)
{
    const auto* layout = EditorLayout::findControl (name);
    // This assert is the only check that the row has a selector entry before it is dereferenced.
    jassert (layout != nullptr && ParameterTable::stepCount (layout->parameterIndex) > 0);
    return *ParameterTable::row (layout->parameterIndex).selector;
}

//==============================================================================
const KnobStyle& knobStyle (const char* name)
{
    for (const auto& k : knobStyles)
        if (juce::String (k.name) == name)
            return k;

    jassertfalse;
    return knobStyles[0];
}

KnobRadii knobRadii (const char* name)
{
    // Volume knobs get the smaller set of radii, and amount and bandwidth knobs share the larger
    // one. The fields are, in order, body, cap, tickInner, tickMajor, tickMinor and numbers.
    if (knobStyle (name).scale == ScaleKind::volume)
        return { 14.5f, 0.76f, 17.0f, 20.5f, 19.0f, 26.0f };

    return { 17.5f, 0.77f, 20.0f, 23.5f, 22.0f, 28.5f };
}

juce::Image blankImage (int width, int height, bool alpha)
{
    // The image is created cleared, so an alpha image starts fully transparent and an RGB one
    // black.
    return juce::Image (alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true, juce::SoftwareImageType());
}

void drawAtScale (juce::Graphics& g, int scale)
{
    if (scale != 1)
        g.addTransform (juce::AffineTransform::scale ((float) scale));
}

// area stays in picture units while the image is scale times larger. g can be built from image
// here because members are initialised in declaration order, and drawAtScale then maps each
// picture unit to scale pixels.
Canvas::Canvas (int width, int height, bool alpha, int scale)
    : area (0.0f, 0.0f, (float) width, (float) height),
      image (blankImage (width * scale, height * scale, alpha)),
      g (image)
{
    drawAtScale (g, scale);
}
} // namespace SkinGeometry
