/*
 * Draws measured frequency responses as print images. A family picture has one panel per selector
 * step, with each knob setting as a curve shaded from light to dark blue. A thumbnail shows one
 * curve. Both use Axes to map log frequency across and dB upward, drawGrid for paper, grid lines
 * and labels, and drawCurve for clipped strokes. rangeOf picks one dB range for all curves in a
 * picture, so every panel of a family shares a scale, and drawFamily lays the panels out with
 * columnsFor under a legend strip.
 */
#include "tools/manual/ResponseFamilyPlot.h"
#include <cmath>

namespace
{
    // Print colours: white paper, grey grid, the curves from a pale to a deep blue.
    const juce::Colour paper (0xffffffff);
    const juce::Colour frame (0xff9a968c);
    const juce::Colour majorGrid (0xffd3cfc5);
    const juce::Colour minorGrid (0xffeeebe4);
    const juce::Colour zeroLine (0xff7d7668);
    const juce::Colour ink (0xff2b2823);
    const juce::Colour faintInk (0xff6d675c);
    const juce::Colour stepMark (0xffc0562b);
    const juce::Colour lightCurve (0xffbcd0e6);
    const juce::Colour darkCurve (0xff0d2f5c);

    // The dB axis grows in these steps, and grid lines fall every 6 dB from its bottom.
    constexpr double gridStep = 6.0;
    // Both ends start here, so every plot spans at least −6 to +6 dB.
    constexpr double minimumSpan = 6.0;

    // Below this a point is silence (a section that cancels itself); it does not widen the axis.
    constexpr double silenceDecibels = -120.0;

    constexpr double labelledFrequencies[] = { 20, 100, 1000, 10000 };

    juce::String frequencyText (double f)
    {
        // Rounds kilohertz to whole numbers: 10000 → "10k", 1000 → "1k", 100 → "100".
        return f >= 1000.0 ? juce::String ((int) std::lround (f / 1000.0)) + "k" : juce::String ((int) std::lround (f));
    }

    struct Axes
    {
        juce::Rectangle<float> area;
        juce::Range<double> range;

        float x (double f) const
        {
            const double low = std::log (FrequencyResponse::lowestFrequency);
            const double span = std::log (FrequencyResponse::highestFrequency) - low;
            // Logarithmic between the response's lowest and highest frequencies, so every decade
            // gets the same width.
            return area.getX() + (float) ((std::log (f) - low) / span) * area.getWidth();
        }

        float y (double db) const
        {
            // Linear in dB and flipped, so range.getStart() lands on the bottom edge and higher
            // levels sit higher.
            return area.getBottom() - (float) ((db - range.getStart()) / range.getLength()) * area.getHeight();
        }
    };

    /** Grid, frame and axis labels of one plot area. */
    void drawGrid (juce::Graphics& g, const Axes& axes, float fontHeight, bool labelLevels)
    {
        g.setColour (paper);
        g.fillRect (axes.area);

        // Draws lines at 1 to 9 times each decade from 10 Hz to 10 kHz, skipping any outside the
        // measured span. The line at 1 times the decade is major.
        for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
            for (int m = 1; m <= 9; ++m)
            {
                const double f = decade * m;

                if (f < FrequencyResponse::lowestFrequency || f > FrequencyResponse::highestFrequency)
                    continue;

                g.setColour (m == 1 ? majorGrid : minorGrid);
                g.drawVerticalLine ((int) std::lround (axes.x (f)), axes.area.getY(), axes.area.getBottom());
            }

        g.setFont (juce::Font (fontHeight));

        for (double f : labelledFrequencies)
        {
            const float x = axes.x (f);
            g.setColour (faintInk);
            g.drawText (frequencyText (f), juce::Rectangle<float> (x - fontHeight * 2.0f, axes.area.getBottom() + fontHeight * 0.2f,
                                                                   fontHeight * 4.0f, fontHeight * 1.2f),
                        juce::Justification::centred);
        }

        // Steps up from the bottom by 6 dB, with a tiny tolerance so the top line survives
        // rounding. rangeOf keeps both ends on multiples of 6, so 0 dB falls on a line and gets
        // the zero colour.
        for (double db = axes.range.getStart(); db <= axes.range.getEnd() + 1.0e-9; db += gridStep)
        {
            const float y = axes.y (db);
            g.setColour (std::abs (db) < 1.0e-9 ? zeroLine : majorGrid);
            g.drawHorizontalLine ((int) std::lround (y), axes.area.getX(), axes.area.getRight());

            if (labelLevels)
            {
                g.setColour (faintInk);
                // Positive levels get a "+" sign; zero and negative levels do not.
                g.drawText ((db > 0 ? "+" : "") + juce::String ((int) db),
                            juce::Rectangle<float> (axes.area.getX() - fontHeight * 3.2f, y - fontHeight * 0.6f, fontHeight * 2.9f, fontHeight * 1.2f),
                            juce::Justification::centredRight);
            }
        }
    }

    void drawCurve (juce::Graphics& g, const Axes& axes, const ResponseFamilyPlot::Curve& curve, juce::Colour colour, float thickness)
    {
        juce::Path path;

        for (size_t i = 0; i < curve.size(); ++i)
        {
            const auto& p = curve[i];
            // Levels outside the area are pinned 2 px beyond its edge, so a deep notch draws as a
            // line leaving the frame. The clip below hides the overshoot.
            const juce::Point<float> at (axes.x (p.frequency),
                                         juce::jlimit (axes.area.getY() - 2.0f, axes.area.getBottom() + 2.0f, axes.y (p.decibels)));

            if (i == 0)
                path.startNewSubPath (at);
            else
                path.lineTo (at);
        }

        // Restores the clip region when the function returns, so later drawing is not clipped to
        // this panel.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (axes.area.toNearestInt());
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

juce::Colour ResponseFamilyPlot::curveColour (int k, int n)
{
    // k runs from 0 (light) to n − 1 (dark), so setting 5 of 11 is halfway. A lone curve gets the
    // dark colour.
    return lightCurve.interpolatedWith (darkCurve, n > 1 ? (float) k / (float) (n - 1) : 1.0f);
}

int ResponseFamilyPlot::columnsFor (int panels)
{
    // One row up to four panels, as wide as the mid dip's rows of four, so that a family of
    // four does not take half a page; more go in rows of three or four.
    if (panels <= 4)
        return panels;

    // Five or six panels take three columns in two rows, seven or eight take four in two rows, and
    // nine take four in three rows.
    return panels <= 6 ? 3 : 4;
}

juce::Range<double> ResponseFamilyPlot::rangeOf (const std::vector<const Curve*>& curves)
{
    // Each end grows in whole 6 dB steps until it covers every point, with 0.05 dB of slack. A
    // peak of +12.04 dB keeps the top at 12, while +13.1 dB raises it to 18. An empty list gives
    // ±6.
    double low = -minimumSpan, high = minimumSpan;

    for (const auto* curve : curves)
        for (const auto& p : *curve)
        {
            if (p.decibels < silenceDecibels)
                continue;

            while (p.decibels > high + 0.05) high += gridStep;
            while (p.decibels < low - 0.05)  low -= gridStep;
        }

    return { low, high };
}

juce::Image ResponseFamilyPlot::drawFamily (const std::vector<Panel>& panels, const juce::String& knobLabel)
{
    const int count = (int) panels.size();
    const int columns = juce::jmax (1, columnsFor (count));
    // Rounds up, so a partly filled last row still gets its height.
    const int rows = (count + columns - 1) / columns;

    const float font = 30.0f;
    const float legendHeight = 70.0f;
    const float panelWidth = (float) familyWidth / (float) columns;
    // Flatter panels in rows of three or four: every step stays readable, and a family takes
    // little more than a third of a page.
    const float panelHeight = panelWidth * (columns <= 2 ? 0.52f : 0.58f);
    const int height = (int) std::ceil (legendHeight + panelHeight * (float) rows);

    std::vector<const Curve*> all;

    for (const auto& panel : panels)
        for (const auto& curve : panel.curves)
            all.push_back (&curve);

    const auto range = rangeOf (all);

    juce::Image image (juce::Image::RGB, familyWidth, height, true);
    juce::Graphics g (image);
    g.fillAll (paper);

    // Legend: the knob's name and a strip of its settings' colours.
    {
        // The swatch count comes from the first panel, so every panel is taken to hold the same
        // settings.
        const int settings = panels.empty() ? 0 : (int) panels.front().curves.size();
        g.setColour (ink);
        g.setFont (juce::Font (font, juce::Font::bold));
        // The label is measured first so the colour strip starts just after it.
        const float labelWidth = g.getCurrentFont().getStringWidthFloat (knobLabel) + 24.0f;
        g.drawText (knobLabel, juce::Rectangle<float> (110.0f, 12.0f, labelWidth, 46.0f), juce::Justification::centredLeft);

        const float swatch = 64.0f;
        float x = 110.0f + labelWidth;
        g.setFont (juce::Font (font));

        for (int k = 0; k < settings; ++k)
        {
            g.setColour (curveColour (k, settings));
            g.fillRect (juce::Rectangle<float> (x, 30.0f, swatch - 8.0f, 10.0f));
            g.setColour (faintInk);
            g.drawText (juce::String (k), juce::Rectangle<float> (x, 38.0f, swatch - 8.0f, 30.0f), juce::Justification::centred);
            x += swatch;
        }

        g.setColour (faintInk);
        g.drawText ("dB against Hz, at 48 kHz", juce::Rectangle<float> (x + 20.0f, 12.0f, (float) familyWidth - x - 40.0f, 46.0f),
                    juce::Justification::centredRight);
    }

    for (int i = 0; i < count; ++i)
    {
        const auto& panel = panels[(size_t) i];
        // Panels fill row by row: with three columns, panel 4 sits in row 1, column 1.
        const float left = panelWidth * (float) (i % columns);
        const float top = legendHeight + panelHeight * (float) (i / columns);

        Axes axes;
        axes.range = range;
        // Margins scale with the font: on the left for level labels, at the top for the title, at
        // the bottom for frequency labels.
        axes.area = juce::Rectangle<float> (left + font * 3.4f, top + font * 1.6f,
                                            panelWidth - font * 3.4f - font * 0.8f, panelHeight - font * 1.6f - font * 1.8f);

        drawGrid (g, axes, font * 0.85f, true);

        if (panel.stepFrequency > 0.0)
        {
            const float x = axes.x (panel.stepFrequency);
            const float dashes[] = { 10.0f, 8.0f };
            g.setColour (stepMark.withAlpha (0.85f));
            g.drawDashedLine (juce::Line<float> (x, axes.area.getY(), x, axes.area.getBottom()), dashes, 2, 2.5f);
        }

        for (size_t k = 0; k < panel.curves.size(); ++k)
            drawCurve (g, axes, panel.curves[k], curveColour ((int) k, (int) panel.curves.size()), 3.2f);

        // The frame is drawn after the curves so it covers their ends at the edges.
        g.setColour (frame);
        g.drawRect (axes.area, 1.5f);

        g.setColour (ink);
        g.setFont (juce::Font (font, juce::Font::bold));
        g.drawText (panel.title, juce::Rectangle<float> (axes.area.getX(), top, axes.area.getWidth(), font * 1.5f),
                    juce::Justification::centred);
    }

    return image;
}

juce::Image ResponseFamilyPlot::drawThumbnail (const Curve& curve)
{
    juce::Image image (juce::Image::RGB, thumbnailWidth, thumbnailHeight, true);
    juce::Graphics g (image);
    g.fillAll (paper);

    // Larger lettering than the families: a thumbnail is printed at a quarter of their width.
    const float font = 38.0f;
    Axes axes;
    // A thumbnail takes its range from its one curve, so thumbnails can differ in scale from each
    // other.
    axes.range = rangeOf ({ &curve });
    axes.area = juce::Rectangle<float> (font * 2.6f, font * 0.5f, (float) thumbnailWidth - font * 2.6f - font * 0.8f,
                                        (float) thumbnailHeight - font * 0.5f - font * 1.5f);

    drawGrid (g, axes, font, true);
    drawCurve (g, axes, curve, darkCurve, 4.0f);
    g.setColour (frame);
    g.drawRect (axes.area, 1.5f);
    return image;
}
