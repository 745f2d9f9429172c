/*
 * Prints the markings around the knobs on the faceplate, using the geometry helpers' layout tables
 * and the drawing helpers' captions. A continuous knob gets ticks, then numbers or bandwidth
 * curves depending on its scale kind, then an engraved caption. Each selector gets a dot per
 * detent and a unit label. Every selector's step captions are shrunk to fit their step areas and
 * can be reported back, so the caller learns where their ink went. The methods draw straight into
 * the given Graphics and keep no state of their own.
 */
#include "tools/skin-painter/ScaleMarkings.h"

#include "tools/skin-painter/SkinDrawing.h"
#include "tools/skin-painter/SkinGeometry.h"

#include <cmath>

using namespace SkinDrawing;
using namespace SkinGeometry;

ScaleMarkings::ScaleMarkings (const SkinFonts& f) : fonts (f) {}

void ScaleMarkings::paintKnobScale (juce::Graphics& g, const char* name) const
{
    const auto& style = knobStyle (name);
    const auto radii = knobRadii (name);
    const auto c = centreOf (name);
    const auto ink = Palette::caption;

    const int majors = style.scale == ScaleKind::volume ? 9 : 11;
    const int minorsPerMajor = 2;
    // Two minor intervals per major: 11 majors give 21 ticks and 9 give 17, with the even-numbered
    // ticks long and heavier.
    const int ticks = (majors - 1) * minorsPerMajor + 1;

    for (int i = 0; i < ticks; ++i)
    {
        const float a = knobFrameAngle (i, ticks);
        const bool major = i % minorsPerMajor == 0;
        drawTick (g, c, a, radii.tickInner, major ? radii.tickMajor : radii.tickMinor, major ? 1.3f : 0.8f,
                  major ? ink : ink.withAlpha (0.75f));
    }

    const auto font = fonts.caption (style.scale == ScaleKind::volume ? 9.0f : 9.5f);

    // Each number stands a fixed gap beyond its tick, however wide it is in that direction.
    const auto drawNumber = [&] (const juce::String& text, float angle)
    {
        const auto size = textPath (font, text).getBounds();
        // This is the text box's half-extent along the radius at this angle. Straight up or down
        // it is half the height; straight left or right it is half the width. That keeps the 1.8
        // gap measured from the box's near side.
        const float extent = std::abs (std::sin (angle)) * size.getWidth() * 0.5f + std::abs (std::cos (angle)) * size.getHeight() * 0.5f;
        drawCaption (g, font, text, polar (c, radii.tickMajor + 1.8f + extent, angle), ink, Lettering::printed);
    };

    if (style.scale == ScaleKind::amount)
    {
        for (int i = 0; i < majors; ++i)
            drawNumber (juce::String (i), knobFrameAngle (i, majors));
    }
    else if (style.scale == ScaleKind::volume)
    {
        const char* labels[] = { "-20", "-10", "0", "+10", "+20" };
        for (int i = 0; i < 5; ++i)
            drawNumber (labels[i], knobFrameAngle (i, 5));
    }
    else
    {
        // Narrow and wide bell curves mark the two ends of the bandwidth travel.
        const auto drawBell = [&] (float angle, float halfWidth)
        {
            // The curve is centred on a point 1 unit inside the numbers' radius, with its ends h/2
            // below that point and its peak h/2 above.
            const auto p = polar (c, radii.numbers - 1.0f, angle);
            juce::Path bell;
            const float w = 7.0f, h = 6.0f;
            bell.startNewSubPath (p.x - w, p.y + h * 0.5f);
            for (int k = 0; k <= 24; ++k)
            {
                const float x = -w + 2.0f * w * (float) k / 24.0f;
                // A Gaussian with halfWidth as its spread, sampled at 25 points across 14 units;
                // 1.3 gives a narrow spike and 3.6 a broad hump.
                const float y = h * std::exp (-(x * x) / (2.0f * halfWidth * halfWidth));
                bell.lineTo (p.x + x, p.y + h * 0.5f - y);
            }
            g.setColour (ink);
            g.strokePath (bell, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        };

        // Each curve is moved four degrees off its end angle, the first backwards and the second
        // forwards.
        drawBell (knobFrameAngle (0, 2) - degrees (4.0f), 1.3f);
        drawBell (knobFrameAngle (1, 2) + degrees (4.0f), 3.6f);
    }

    // Captions go below the knob, except the input's, which has the saturation switches beneath it.
    const bool above = juce::String (name) == "inputVolKnob_";
    const float offset = style.scale == ScaleKind::volume ? 33.0f : 36.0f;
    // Volume knobs put the caption 33 units from the centre and others 36; a caption above the
    // knob goes one unit further.
    drawCaption (g, fonts.caption (10.0f), style.caption, { c.x, above ? c.y - offset - 1.0f : c.y + offset }, ink, Lettering::engraved, 0.9f);
}

void ScaleMarkings::paintSelectorMarks (juce::Graphics& g, const char* name) const
{
    const auto* selector = EditorLayout::findSelector (name);
    const auto geometry = selectorGeometry (*selector);
    const auto& steps = selectorSteps (name);

    // A dot on the panel for every detent, between the knob and its caption.
    for (int i = 0; i < selector->steps; ++i)
    {
        // Each dot sits 4 units outside the knob body, at its step's angle.
        const auto p = polar (geometry.centre, geometry.bodyRadius + 4.0f, geometry.stepAngles[(size_t) i]);
        g.setColour (Palette::caption);
        g.fillEllipse (juce::Rectangle<float> (2.6f, 2.6f).withCentre (p));
    }

    // The unit stands in the widest gap of the caption ring, facing away from the steps.
    float first = geometry.stepAngles[0], last = geometry.stepAngles[(size_t) selector->steps - 1];
    // This points opposite the middle of the step arc. With steps from -2.4 to 2.4 radians the
    // middle is 0, which is straight up in polar's terms, and adding pi puts the unit straight
    // below the centre.
    float gapMiddle = (first + last) * 0.5f + pi;
    const auto unitAt = polar (geometry.centre, geometry.captionRadius - 4.0f, gapMiddle);
    drawCaption (g, fonts.caption (9.5f), steps.unit, unitAt, Palette::captionDim, Lettering::printed, 0.4f);
}

void ScaleMarkings::paintStepCaptions (juce::Graphics& g, std::vector<StepCaption>* placed) const
{
    for (const auto& selector : EditorLayout::selectors)
    {
        const auto& steps = selectorSteps (selector.name);
        const auto& bounds = control (selector.name).bounds;

        for (int i = 0; i < selector.steps; ++i)
        {
            // Step areas are stored relative to the control, so they are moved into the editor's
            // coordinates before drawing.
            const auto area = toFloat (selector.stepAreas[(size_t) i].translated (bounds.x, bounds.y));
            const juce::String caption (steps.captions[(size_t) i]);

            // One size for all captions; a caption whose area is too small is set smaller.
            auto height = 11.0f;
            // The height shrinks in half-unit steps until the ink fits with a 1-unit margin. The
            // loop stops before testing 7, so 7 is used even if it still does not fit.
            while (height > 7.0f)
            {
                const auto ink = textPath (fonts.caption (height), caption).getBounds();
                if (ink.getWidth() <= area.getWidth() - 1.0f && ink.getHeight() <= area.getHeight() - 1.0f)
                    break;
                height -= 0.5f;
            }

            const auto ink = drawCaption (g, fonts.caption (height), caption, area.getCentre(), Palette::caption, Lettering::engraved);

            if (placed != nullptr)
                placed->push_back ({ selector.name, i, caption, ink.translated ((float) -bounds.x, (float) -bounds.y) });
        }
    }
}
