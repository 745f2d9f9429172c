/*
 * Paints the editor's faceplate as one picture at a chosen scale. The enamel goes down first, then
 * the top bar, the engraved rules and the corner screws, then each section's scales and captions,
 * and the selectors' step captions last so they lie over the rest. Positions come from the
 * controls' bounds and the selector geometry, looked up by component name, so the artwork follows
 * the editor's layout. stepCaptions draws the same captions into a throwaway picture only to learn
 * where they land.
 */
#include "tools/skin-painter/BackgroundPainter.h"

#include "tools/skin-painter/SkinDrawing.h"
#include "tools/skin-painter/SkinGeometry.h"

using namespace SkinDrawing;
using namespace SkinGeometry;

// markings is built from the same fonts, so the scales and step captions share the lettering of
// the other captions.
BackgroundPainter::BackgroundPainter (const SkinFonts& f, int pixelsPerUnit)
    : fonts (f), scale (pixelsPerUnit), markings (f)
{
}

juce::Image BackgroundPainter::paint (bool withStepCaptions) const
{
    Canvas canvas (EditorLayout::editorWidth, EditorLayout::editorHeight, true, scale);
    // The enamel covers the whole picture first, so the top bar's shadow and every engraving after
    // it are drawn onto it rather than onto transparency.
    fillEnamel (canvas.image, canvas.image.getBounds(), Palette::enamel, 7, 2.2f, scale);

    auto& g = canvas.g;
    paintTopBar (g);

    // The two halves of the panel, parted by an engraved rule, with a screw in each corner.
    {
        // The horizontal rule at y 205.5 spans 14 to 786 and parts the upper half from the lower.
        // The vertical one runs from 214 to 438 and divides the lower half. The .5 coordinates put
        // each line's centre in the middle of a pixel row or column.
        juce::Path rule;
        rule.startNewSubPath (14.0f, 205.5f);
        rule.lineTo (786.0f, 205.5f);
        rule.startNewSubPath (167.5f, 214.0f);
        rule.lineTo (167.5f, 438.0f);
        drawGroove (g, rule);
    }

    // One screw at each corner of the faceplate, 11 pixels in from the side edges, at y 45 and y
    // 439.
    drawScrew (g, { 11.0f, 45.0f }, 4.5f, 0.5f);
    drawScrew (g, { 789.0f, 45.0f }, 4.5f, 2.1f);
    drawScrew (g, { 11.0f, 439.0f }, 4.5f, 1.2f);
    drawScrew (g, { 789.0f, 439.0f }, 4.5f, 2.7f);

    paintMidrangeSection (g);
    paintInputOutputSection (g);
    paintProgramSection (g);

    // Leaving the captions out shows what they cover. stepCaptions makes the same call only to
    // measure them.
    if (withStepCaptions)
        markings.paintStepCaptions (g, nullptr);

    return canvas.image;
}

std::vector<ScaleMarkings::StepCaption> BackgroundPainter::stepCaptions() const
{
    // The drawing is discarded, and only the list that paintStepCaptions fills through its pointer
    // is returned. This scratch picture is not scaled, so the rectangles are in editor pixels.
    auto scratch = blankImage (EditorLayout::editorWidth, EditorLayout::editorHeight, true);
    juce::Graphics g (scratch);
    std::vector<ScaleMarkings::StepCaption> placed;
    markings.paintStepCaptions (g, &placed);
    return placed;
}

void BackgroundPainter::paintTopBar (juce::Graphics& g) const
{
    const float bar = (float) EditorLayout::topBarHeight;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b3035), 0.0f, 0.0f,
                                             Palette::topBar, 0.0f, bar, false));
    g.fillRect (0.0f, 0.0f, 800.0f, bar);

    // Fine horizontal brushing, one line per row of pixels at every scale.
    const float row = 1.0f / (float) scale;

    // y counts pixel rows of the scaled picture, topBarHeight × scale of them, and each strip is
    // 1/scale editor pixels high. The shade is (y × 37) mod 7 over 7: rows 0 to 4 give 0, 2/7,
    // 4/7, 6/7 and 1/7. Neighbouring rows therefore differ, the pattern repeats every 7 rows, and
    // the alpha stays between 0.012 and about 0.027.
    for (int y = 0; y < EditorLayout::topBarHeight * scale; ++y)
    {
        const float shade = (float) ((y * 37) % 7) / 7.0f;
        g.setColour (juce::Colours::white.withAlpha (0.012f + 0.018f * shade));
        g.fillRect (juce::Rectangle<float> (0.0f, (float) y * row, 800.0f, row));
    }

    // The bar's lower edge and the shadow it throws on the faceplate.
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    // A one-pixel light line on the bar's last row, then a 6-pixel shadow below it that fades from
    // 45% black to clear.
    g.fillRect (0.0f, bar - 1.0f, 800.0f, 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), 0.0f, bar,
                                             juce::Colours::transparentBlack, 0.0f, bar + 6.0f, false));
    g.fillRect (0.0f, bar, 800.0f, 6.0f);

    // The maker's badge under the invisible about button.
    {
        // The badge follows the about button's bounds, shrunk by half a pixel so its anti-aliased
        // edge stays inside them.
        const auto badge = toFloat (control ("aboutShowButton_").bounds).reduced (0.5f);
        const auto c = badge.getCentre();
        drawDiscShadow (g, c, badge.getWidth() * 0.5f, 2.0f, 0.6f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9edf0), badge.getX(), badge.getY(),
                                                 juce::Colour (0xff4d545a), badge.getRight(), badge.getBottom(), false));
        g.fillEllipse (badge);
        // The bronze disc is inset 2.2 pixels, which leaves a metal ring of the same width at any
        // badge size. A thin dark line is drawn between ring and disc.
        const auto inner = badge.reduced (2.2f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb07a2a), inner.getX(), inner.getY(),
                                                 juce::Colour (0xff6d4512), inner.getRight(), inner.getBottom(), false));
        g.fillEllipse (inner);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.drawEllipse (inner, 0.8f);
        drawCaption (g, SkinFonts::make (fonts.serifBold, 18.0f), "B", c, Palette::caption, Lettering::printed);
    }

    // Small captions between the buttons.
    drawCaption (g, fonts.caption (9.0f), "PRESET", { 157.5f, 16.5f }, Palette::captionDim, Lettering::printed, 0.8f);

    // The back-lit display behind the preset name.
    {
        // The field has fixed coordinates and is not taken from a control. It is built in layers:
        // a dark border one pixel wider, the display's vertical gradient, a shadow over its top 4
        // pixels, then a faint light outline 1.5 pixels out.
        const auto field = juce::Rectangle<float> (224.5f, 3.5f, 261.0f, 24.0f);
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        g.fillRoundedRectangle (field.expanded (1.0f), 3.5f);
        g.setGradientFill (juce::ColourGradient (Palette::display.brighter (0.08f), 0.0f, field.getY(),
                                                 Palette::display.darker (0.12f), 0.0f, field.getBottom(), false));
        g.fillRoundedRectangle (field, 3.0f);

        // Inner shadow along the top: the glass sits behind the panel.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.28f), 0.0f, field.getY(),
                                                 juce::Colours::transparentBlack, 0.0f, field.getY() + 4.0f, false));
        g.fillRoundedRectangle (field, 3.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (field.expanded (1.5f), 4.0f, 0.8f);
    }

    // A and B either side of the switch.
    const auto ab = toFloat (control ("abButton_").bounds);
    // A and B sit 6 and 7 pixels outside the switch's left and right edges, a pixel above its
    // centre line.
    drawCaption (g, fonts.caption (11.0f), "A", { ab.getX() - 6.0f, ab.getCentreY() - 1.0f }, Palette::caption, Lettering::printed);
    drawCaption (g, fonts.caption (11.0f), "B", { ab.getRight() + 7.0f, ab.getCentreY() - 1.0f }, Palette::caption, Lettering::printed);
    drawCaption (g, fonts.caption (9.0f), "COMPARE", { 562.0f, 16.5f }, Palette::captionDim, Lettering::printed, 0.8f);
}

void BackgroundPainter::paintMidrangeSection (juce::Graphics& g) const
{
    // The continuous knobs get a scale. The three frequency selectors get step marks and a caption
    // under each.
    for (auto* knob : { "meqLowPeakKnob_", "meqMidDipKnob_", "meqHighPeakKnob_" })
        markings.paintKnobScale (g, knob);

    for (auto* name : { "meqLowFreqKnob_", "meqMidFreqKnob_", "meqHighFreqKnob_" })
    {
        markings.paintSelectorMarks (g, name);
        const auto geometry = selectorGeometry (name);
        // The caption sits 14 pixels past the selector's caption radius but never lower than y
        // 188, which keeps it above the rule at 205.5. For example, a centre at y 120 with radius
        // 50 gives 184; with radius 60 it would give 194 and is held at 188.
        const float y = juce::jmin (geometry.centre.y + geometry.captionRadius + 14.0f, 188.0f);
        drawCaption (g, fonts.caption (10.0f), selectorCaption (name), { geometry.centre.x, y }, Palette::caption, Lettering::engraved, 0.9f);
    }

    // The section's switch and name, below the middle selector.
    const auto sw = toFloat (control ("meqOnButton_").bounds);
    // The section's name goes under its switch and the word IN to the switch's right.
    drawCaption (g, fonts.caption (10.0f), "MIDRANGE", { sw.getCentreX(), sw.getBottom() + 9.0f }, Palette::caption, Lettering::engraved, 1.2f);
    drawCaption (g, fonts.caption (8.0f), "IN", { sw.getRight() + 8.0f, sw.getCentreY() }, Palette::captionDim, Lettering::printed, 0.5f);
}

void BackgroundPainter::paintInputOutputSection (juce::Graphics& g) const
{
    markings.paintKnobScale (g, "inputVolKnob_");
    markings.paintKnobScale (g, "outputVolKnob_");

    const auto sat = toFloat (control ("saturationOnButton_").bounds);
    const auto autoLevel = toFloat (control ("saturationAutoLevelOnButton_").bounds);
    // SATURATION is centred over both switches, from the on switch's left edge to the auto-level
    // switch's right edge, and 5.5 pixels above the on switch.
    drawCaption (g, fonts.caption (9.0f), "SATURATION", { (sat.getX() + autoLevel.getRight()) * 0.5f, sat.getY() - 5.5f },
                 Palette::caption, Lettering::engraved, 0.7f);
    drawCaption (g, fonts.caption (8.0f), "ON", { sat.getCentreX(), sat.getBottom() + 6.0f }, Palette::captionDim, Lettering::printed, 0.5f);
    drawCaption (g, fonts.caption (8.0f), "AUTO", { autoLevel.getCentreX(), autoLevel.getBottom() + 6.0f }, Palette::captionDim, Lettering::printed, 0.5f);

    const auto phase = toFloat (control ("phaseOnButton_").bounds);
    drawCaption (g, fonts.caption (9.0f), "PHASE", { phase.getCentreX(), phase.getBottom() + 8.0f }, Palette::caption, Lettering::engraved, 0.7f);
}

void BackgroundPainter::paintProgramSection (juce::Graphics& g) const
{
    for (auto* knob : { "eqpLowBoostKnob_", "eqpLowAttenKnob_", "eqpHighBoostKnob_", "eqpHighBoostBandwidthKnob_", "eqpHighAttenKnob_" })
        markings.paintKnobScale (g, knob);

    for (auto* name : { "eqpLowFreqKnob_", "eqpHighBoostFreqKnob_", "eqpHighAttenFreqKnob_" })
    {
        markings.paintSelectorMarks (g, name);
        const auto geometry = selectorGeometry (name);
        // Unlike the midrange captions, these are placed from the body radius, 24 pixels below the
        // knob, with no lower limit.
        drawCaption (g, fonts.caption (10.0f), selectorCaption (name), { geometry.centre.x, geometry.centre.y + geometry.bodyRadius + 24.0f },
                     Palette::caption, Lettering::engraved, 0.9f);
    }

    // The product's name plate in the middle of the lower half.
    const float cx = 400.0f;
    // x 400 is the midpoint of the 14 to 786 rule. The three lines stack at y 236, 266 and 292,
    // and a short groove runs 60 pixels either side of the centre under them.
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 11.0f), "BRINTA", { cx, 236.0f }, Palette::captionDim, Lettering::engraved, 4.0f);
    drawCaption (g, SkinFonts::make (fonts.serifCondensedBold, 36.0f), "ARO-TQ3", { cx, 266.0f }, Palette::caption, Lettering::engraved, 1.0f);
    drawCaption (g, fonts.caption (9.0f), "PASSIVE TUBE EQUALIZER", { cx, 292.0f }, Palette::captionDim, Lettering::printed, 1.6f);

    {
        juce::Path rules;
        rules.startNewSubPath (cx - 60.0f, 303.5f);
        rules.lineTo (cx + 60.0f, 303.5f);
        drawGroove (g, rules);
    }

    const auto sw = toFloat (control ("eqpOnButton_").bounds);
    // As in the midrange section, the name goes under the switch and IN to its right.
    drawCaption (g, fonts.caption (10.0f), "PROGRAM", { sw.getCentreX(), sw.getBottom() + 10.0f }, Palette::caption, Lettering::engraved, 1.2f);
    drawCaption (g, fonts.caption (8.0f), "IN", { sw.getRight() + 9.0f, sw.getCentreY() }, Palette::captionDim, Lettering::printed, 0.5f);
}
