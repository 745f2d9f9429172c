/*
 * Places a numbered badge beside each editor control and draws the badges over a picture of the
 * editor. Each badge's position comes from the control's rectangle in EditorLayout plus a
 * hand-tuned offset from one of its edges. The list is built once, and a badge's number is its
 * position in it plus one. mismatches compares that list against the layout in both directions,
 * and draw scales the editor picture and paints the badges in list order.
 */
#include "tools/manual/EditorCallouts.h"
#include "editor/EditorLayout.h"

namespace EditorCallouts
{
namespace
{
    using Rect = EditorLayout::Rect;

    // Looks the control up by component name in the shared layout table and returns its rectangle
    // in editor pixels.
    const Rect& boundsOf (const char* name)
    {
        return EditorLayout::findControl (name)->bounds;
    }

    // Where a badge goes relative to its control: beside it, over the plain faceplate, so that
    // it covers neither the knob nor its scale.
    enum class Side { left, right, above, below, centre };

    // Picks a point on the named control's rectangle and then shifts it; for example, a control at
    // x 100, y 50, 40 wide and 20 high, with Side::below and dy 12, gives (120, 82).
    juce::Point<float> beside (const char* name, Side side, float dx = 0.0f, float dy = 0.0f)
    {
        const auto& b = boundsOf (name);
        juce::Point<float> p;

        switch (side)
        {
            case Side::left:   p = { (float) b.x, b.getCentreY() }; break;
            case Side::right:  p = { (float) b.getRight(), b.getCentreY() }; break;
            case Side::above:  p = { b.getCentreX(), (float) b.y }; break;
            case Side::below:  p = { b.getCentreX(), (float) b.getBottom() }; break;
            case Side::centre: p = { b.getCentreX(), b.getCentreY() }; break;
        }

        // The offsets are applied after the edge point is chosen, so dx and dy are relative to
        // that edge rather than to the control's corner.
        return p.translated (dx, dy);
    }

    std::vector<Callout> makeCallouts()
    {
        // The order of these entries sets the badge numbers, so inserting or moving an entry
        // renumbers every later control that the manual refers to.
        return {
            // Top bar.
            { "aboutShowButton_",             beside ("aboutShowButton_", Side::below, 0.0f, 12.0f) },
            { "fileButton_",                  beside ("fileButton_", Side::below, 0.0f, 12.0f) },
            { "presetDecButton_",             beside ("presetDecButton_", Side::below, 0.0f, 12.0f) },
            { "presetMenu_",                  beside ("presetMenu_", Side::below, 0.0f, 17.0f) },
            { "presetIncButton_",             beside ("presetIncButton_", Side::below, 0.0f, 12.0f) },
            { "abButton_",                    beside ("abButton_", Side::below, 0.0f, 12.0f) },
            { "abCopyButton_",                beside ("abCopyButton_", Side::below, 0.0f, 12.0f) },
            { "bypassButton_",                beside ("bypassButton_", Side::below, 0.0f, 12.0f) },

            // Midrange section. Amount knobs have their badge off the top right of their scale,
            // the switches above their lamps, clear of the captions around them.
            { "meqLowFreqKnob_",              beside ("meqLowFreqKnob_", Side::left, 12.0f, -40.0f) },
            { "meqLowPeakKnob_",              beside ("meqLowPeakKnob_", Side::right, 12.0f, -30.0f) },
            { "meqMidFreqKnob_",              beside ("meqMidFreqKnob_", Side::left, -10.0f, -58.0f) },
            { "meqMidDipKnob_",               beside ("meqMidDipKnob_", Side::right, 12.0f, -30.0f) },
            { "meqHighFreqKnob_",             beside ("meqHighFreqKnob_", Side::left, 4.0f, -40.0f) },
            { "meqHighPeakKnob_",             beside ("meqHighPeakKnob_", Side::right, 12.0f, -30.0f) },
            { "meqOnButton_",                 beside ("meqOnButton_", Side::above, 0.0f, -14.0f) },

            // Input and output.
            { "inputVolKnob_",                beside ("inputVolKnob_", Side::left, -13.0f, -27.5f) },
            { "phaseOnButton_",               beside ("phaseOnButton_", Side::above, 0.0f, -13.0f) },
            { "saturationOnButton_",          beside ("saturationOnButton_", Side::left, -12.0f) },
            { "saturationAutoLevelOnButton_", beside ("saturationAutoLevelOnButton_", Side::right, 12.0f) },
            { "outputVolKnob_",               beside ("outputVolKnob_", Side::left, -13.0f, -27.5f) },

            // Program section.
            { "eqpLowFreqKnob_",              beside ("eqpLowFreqKnob_", Side::left, -9.0f, -45.0f) },
            { "eqpLowBoostKnob_",             beside ("eqpLowBoostKnob_", Side::right, 12.0f, -30.0f) },
            { "eqpLowAttenKnob_",             beside ("eqpLowAttenKnob_", Side::right, 12.0f, -30.0f) },
            { "eqpOnButton_",                 beside ("eqpOnButton_", Side::above, 0.0f, -14.0f) },
            { "eqpHighBoostFreqKnob_",        beside ("eqpHighBoostFreqKnob_", Side::left, 0.0f, -40.0f) },
            { "eqpHighBoostKnob_",            beside ("eqpHighBoostKnob_", Side::right, 12.0f, -30.0f) },
            { "eqpHighBoostBandwidthKnob_",   beside ("eqpHighBoostBandwidthKnob_", Side::right, 12.0f, -30.0f) },
            { "eqpHighAttenFreqKnob_",        beside ("eqpHighAttenFreqKnob_", Side::left, 0.0f, -40.0f) },
            { "eqpHighAttenKnob_",            beside ("eqpHighAttenKnob_", Side::right, 12.0f, -30.0f) },
        };
    }

    // Badge: a white number on a strong orange disc with a dark rim, readable on the dark panel.
    const juce::Colour badgeFill (0xffe2561d);
    const juce::Colour badgeRim (0xff1a1a1a);
    const juce::Colour badgeText (0xffffffff);
}

// Built on the first call only, from the layout bounds as they are at that moment; every later
// call returns the same list.
const std::vector<Callout>& callouts()
{
    static const auto list = makeCallouts();
    return list;
}

// Linear search that returns the first match; for example, "fileButton_" is the second entry and
// gets 2.
int numberOf (const juce::String& control)
{
    const auto& list = callouts();

    for (size_t i = 0; i < list.size(); ++i)
        if (control == list[i].control)
            return (int) i + 1;

    return 0;
}

juce::StringArray mismatches()
{
    juce::StringArray wrong;

    // First pass: for every control in the layout, counts how many badges name it.
    for (const auto& c : EditorLayout::controls)
    {
        int badges = 0;

        for (const auto& callout : callouts())
            badges += juce::String (callout.control) == c.name ? 1 : 0;

        // A hidden control must have no badge and a visible one exactly one, so both a missing
        // badge and a duplicate are reported.
        if (badges != (c.hidden ? 0 : 1))
            wrong.add (c.name);
    }

    // Second pass: a badge whose name matches no layout control is reported too.
    for (const auto& callout : callouts())
        if (EditorLayout::findControl (callout.control) == nullptr)
            wrong.add (callout.control);

    return wrong;
}

juce::Image draw (const juce::Image& editor, float scale)
{
    // The output size is rounded to whole pixels; for example, a 600 by 400 editor at scale 2
    // gives 1200 by 800.
    const int width = (int) std::lround ((float) editor.getWidth() * scale);
    const int height = (int) std::lround ((float) editor.getHeight() * scale);

    // An RGB image has no alpha, so the cleared background is opaque before the editor is
    // resampled onto it.
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (editor, 0, 0, width, height, 0, 0, editor.getWidth(), editor.getHeight());

    // At scale 2 the disc radius is 19 pixels and the bold number is 23.75 pixels high.
    const float r = badgeRadius * scale;
    g.setFont (juce::Font (r * 1.25f, juce::Font::bold));

    for (const auto& callout : callouts())
    {
        // Badge positions are stored in editor pixels, so they are scaled by the same factor as
        // the picture.
        const auto centre = callout.at * scale;
        const auto disc = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);

        // The layers are painted back to front: a translucent shadow shifted down and enlarged,
        // then the larger dark rim, then the fill. Each layer covers the middle of the one before
        // it, so only rings of the earlier layers stay visible.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillEllipse (disc.translated (0.0f, 0.12f * r).expanded (0.15f * r));
        g.setColour (badgeRim);
        g.fillEllipse (disc.expanded (0.12f * r));
        g.setColour (badgeFill);
        g.fillEllipse (disc);
        g.setColour (badgeText);
        // The number is nudged up by 2 % of the radius inside the disc.
        g.drawText (juce::String (numberOf (callout.control)), disc.translated (0.0f, -0.02f * r), juce::Justification::centred, false);
    }

    return image;
}
} // namespace EditorCallouts
