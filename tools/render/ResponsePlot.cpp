/*
 * Turns a measured frequency response into either a picture or CSV text. describe reads the
 * control values once and builds a Description: a title, the sample rate, markers at the selected
 * EQ frequencies and a footer line of switches and volumes. draw lays out a log-frequency,
 * linear-decibel plot inside fixed margins, takes its vertical range from decibelRange so the
 * curve fits, and places the Description's markers and texts around it. csv writes the same points
 * as two columns without drawing anything.
 */
#include "tools/render/ResponsePlot.h"
#include "tools/render/ParameterValueParser.h"
#include <algorithm>
#include <cmath>

namespace
{
    using P = ParameterTable;

    // Plot area inside the picture.
    constexpr int leftMargin = 64, rightMargin = 24, topMargin = 92, bottomMargin = 62;

    // The range always shown, and the step it widens by.
    constexpr double minimumSpan = 12.0;
    // The axis starts at ±12 dB and widens outward in 6 dB steps, which keeps every level line on
    // a multiple of 6 and always puts 0 dB on the grid.
    constexpr double gridStep = 6.0;

    // Colours: a light background, a dark curve, a warm colour for the steps.
    const juce::Colour background (0xfff7f5f0);
    const juce::Colour plotBackground (0xffffffff);
    const juce::Colour majorGrid (0xffc9c4b8);
    const juce::Colour minorGrid (0xffe8e4da);
    const juce::Colour zeroLine (0xff7d7668);
    const juce::Colour ink (0xff2b2823);
    const juce::Colour faintInk (0xff6d675c);
    const juce::Colour curve (0xff1c4e80);
    const juce::Colour marker (0xffc0562b);

    // The frequencies that get a strong line and a label; each of them also lies on the 1..9 grid
    // drawn first.
    constexpr double labelledFrequencies[] = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };

    juce::String frequencyText (double f)
    {
        // From 1 kHz up the value is shown in kilohertz, with one decimal only below 10 kHz and
        // off a round thousand, so 1500 shows as 1.5k; lower values are whole hertz.
        if (f >= 1000.0)
            return juce::String (f / 1000.0, f < 10000.0 && std::fmod (f, 1000.0) != 0.0 ? 1 : 0) + "k";

        return juce::String ((int) std::lround (f));
    }

    // A switch value counts as on when it is above zero.
    bool on (float value)   { return value > 0.0f; }

    juce::String decibelText (float volume)
    {
        // Maps a 0..1 volume linearly onto -20..+20 dB: 0.5 gives 0.0 dB and 0.75 gives +10.0 dB.
        const double db = volume * 40.0f - 20.0f;
        return (db > 0.0 ? "+" : "") + juce::String (db, 1) + " dB";
    }
}

ResponsePlot::Description ResponsePlot::describe (const FrequencyResponse::Values& values, const juce::String& title, double sampleRate)
{
    Description description;
    description.title = title;
    description.sampleRate = sampleRate;

    // values is indexed by the ParameterTable index.
    auto value = [&] (int index) { return values[(size_t) index]; };

    auto step = [&] (int selector)
    {
        return juce::String (ParameterTable::valueText (selector, value (selector)));
    };

    // A marker's label uses the table's text for the selector's current value, and its frequency
    // is parsed back out of that same text.
    auto add = [&] (int selector, const juce::String& what)
    {
        const auto caption = step (selector);
        description.markers.push_back ({ ParameterValueParser::captionFrequency (caption), what + " " + caption });
    };

    // Markers appear only for sections that are switched on, and only for bands whose amount is
    // above zero.
    if (on (value (P::meqOn)))
    {
        if (value (P::meqLowPeak) > 0.0f)   add (P::meqLowFreq, "low peak");
        if (value (P::meqMidDip) > 0.0f)    add (P::meqMidFreq, "mid dip");
        if (value (P::meqHighPeak) > 0.0f)  add (P::meqHighFreq, "high peak");
    }

    if (on (value (P::eqpOn)))
    {
        const bool boost = value (P::eqpLowBoost) > 0.0f, atten = value (P::eqpLowAtten) > 0.0f;

        // Low boost and low attenuation share one frequency control, so they give one marker whose
        // label names whichever of them is active.
        if (boost || atten)
            add (P::eqpLowFreq, boost && atten ? "low boost/atten" : boost ? "low boost" : "low atten");

        if (value (P::eqpHighBoost) > 0.0f)  add (P::eqpHighBoostFreq, "high boost");
        if (value (P::eqpHighAtten) > 0.0f)  add (P::eqpHighAttenFreq, "high atten");
    }

    juce::StringArray footer;

    // A bypass value of zero or below is listed as bypassed.
    if (! on (value (P::bypass)))
        footer.add ("bypassed");

    footer.add ("midrange " + juce::String (on (value (P::meqOn)) ? "on" : "off"));
    footer.add ("program " + juce::String (on (value (P::eqpOn)) ? "on" : "off"));
    footer.add ("input " + decibelText (value (P::inputVol)));
    footer.add ("output " + decibelText (value (P::outputVol)));

    if (on (value (P::saturationAutoLevelOn)))
        footer.add ("auto level on");

    if (on (value (P::phaseOn)))
        footer.add ("polarity inverted");

    // Saturation is only named in the footer; the curve shows the linear path.
    footer.add (on (value (P::saturationOn)) ? "saturation on (not drawn)" : "saturation off");
    description.footer = footer.joinIntoString ("  |  ");
    return description;
}

juce::Rectangle<float> ResponsePlot::plotArea()
{
    // The picture minus its four margins; the top margin leaves room for the title and three rows
    // of marker labels.
    return { (float) leftMargin, (float) topMargin, (float) (width - leftMargin - rightMargin), (float) (height - topMargin - bottomMargin) };
}

juce::Range<double> ResponsePlot::decibelRange (const std::vector<FrequencyResponse::Point>& points)
{
    double low = -minimumSpan, high = minimumSpan;

    // Points from -25 to +14.3 dB widen the range to -30..+18: high steps 12→18, and low steps
    // -12→-18→-24→-30.
    for (const auto& p : points)
    {
        // Silence (a bypass with zero output, say) is not worth stretching the axis for.
        if (p.decibels < -120.0)
            continue;

        while (p.decibels > high) high += gridStep;
        while (p.decibels < low)  low -= gridStep;
    }

    return { low, high };
}

juce::Image ResponsePlot::draw (const std::vector<FrequencyResponse::Point>& points, const Description& description)
{
    // A cleared RGB image of the fixed width and height.
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);

    g.fillAll (background);

    const auto area = plotArea();

    const auto range = decibelRange (points);
    // Frequencies map logarithmically across the plot's width and decibels linearly up its height,
    // with the range's start at the bottom.
    const double logLow = std::log (FrequencyResponse::lowestFrequency);
    const double logSpan = std::log (FrequencyResponse::highestFrequency) - logLow;

    auto xOf = [&] (double f) { return area.getX() + (float) ((std::log (f) - logLow) / logSpan) * area.getWidth(); };
    auto yOf = [&] (double db) { return area.getBottom() - (float) ((db - range.getStart()) / range.getLength()) * area.getHeight(); };

    // Title and rate.
    g.setColour (ink);
    g.setFont (juce::Font (24.0f, juce::Font::bold));
    g.drawText (description.title, leftMargin, 12, width - leftMargin - rightMargin - 220, 30, juce::Justification::centredLeft);
    g.setFont (juce::Font (15.0f));
    g.setColour (faintInk);
    g.drawText ("magnitude, linear path, at " + juce::String (description.sampleRate / 1000.0, 1) + " kHz",
                width - rightMargin - 300, 16, 300, 24, juce::Justification::centredRight);

    g.setColour (plotBackground);
    g.fillRect (area);

    // Frequency grid: every 1-2-...-9 line, the round ones stronger and labelled.
    for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
    {
        for (int m = 1; m <= 9; ++m)
        {
            // Decades 10 to 10000 with multipliers 1..9 cover 10 Hz to 90 kHz; only the lines
            // between the lowest and highest measured frequency are drawn.
            const double f = decade * m;

            if (f < FrequencyResponse::lowestFrequency || f > FrequencyResponse::highestFrequency)
                continue;

            g.setColour (m == 1 ? majorGrid : minorGrid);
            g.drawVerticalLine ((int) std::lround (xOf (f)), area.getY(), area.getBottom());
        }
    }

    g.setFont (juce::Font (14.0f));

    for (double f : labelledFrequencies)
    {
        const float x = xOf (f);
        g.setColour (majorGrid);
        g.drawVerticalLine ((int) std::lround (x), area.getY(), area.getBottom());
        g.setColour (faintInk);
        // Labels are 60 px wide and centred on their line, but kept inside the picture at the
        // edges.
        const int left = juce::jlimit (0, width - 60, (int) x - 30);
        g.drawText (frequencyText (f), left, (int) area.getBottom() + 4, 60, 18, juce::Justification::centred);
    }

    g.drawText ("Hz", (int) area.getRight() - 40, (int) area.getBottom() + 22, 40, 18, juce::Justification::centredRight);

    // Level grid every 6 dB, 0 dB darker.
    for (double db = range.getStart(); db <= range.getEnd() + 1.0e-9; db += gridStep)
    {
        // The tolerance on the loop's end lets the last line be drawn despite rounding; since the
        // values are whole multiples of 6 the sums stay exact, so 0 dB is hit and drawn darker.
        const float y = yOf (db);
        g.setColour (std::abs (db) < 1.0e-9 ? zeroLine : majorGrid);
        g.drawHorizontalLine ((int) std::lround (y), area.getX(), area.getRight());
        g.setColour (faintInk);
        g.drawText ((db > 0 ? "+" : "") + juce::String ((int) db), 4, (int) y - 9, leftMargin - 10, 18, juce::Justification::centredRight);
    }

    g.drawText ("dB", 4, (int) area.getY() - 24, leftMargin - 10, 18, juce::Justification::centredRight);

    // Selected steps: dashed lines, labels staggered over three rows above the plot so that
    // neighbours do not overwrite each other.
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    const float labelRows[] = { area.getY() - 48.0f, area.getY() - 32.0f, area.getY() - 16.0f };
    float rowEnds[] = { -1.0e9f, -1.0e9f, -1.0e9f };

    auto markers = description.markers;
    // Sorted by frequency so that each label only has to be compared with the last label placed in
    // each row.
    std::sort (markers.begin(), markers.end(), [] (const Marker& a, const Marker& b) { return a.frequency < b.frequency; });

    for (const auto& m : markers)
    {
        // Markers outside the measured range get neither a line nor a label.
        if (m.frequency < FrequencyResponse::lowestFrequency || m.frequency > FrequencyResponse::highestFrequency)
            continue;

        const float x = xOf (m.frequency);
        const float dashes[] = { 5.0f, 4.0f };
        g.setColour (marker.withAlpha (0.8f));
        g.drawDashedLine (juce::Line<float> (x, area.getY(), x, area.getBottom()), dashes, 2, 1.5f);

        const float labelWidth = g.getCurrentFont().getStringWidthFloat (m.label) + 8.0f;
        auto left = juce::jlimit (0.0f, (float) width - labelWidth, x - labelWidth * 0.5f);
        int row = 0;

        // A label takes the first row whose last label ends at least 6 px before it; when all
        // three rows are taken it goes into the third row anyway.
        while (row < 2 && left < rowEnds[row] + 6.0f)
            ++row;

        rowEnds[row] = left + labelWidth;
        g.setColour (marker);
        g.drawText (m.label, juce::Rectangle<float> (left, labelRows[row], labelWidth, 16.0f), juce::Justification::centred);
    }

    // The curve, clipped to the plot.
    juce::Path path;
    bool started = false;

    for (const auto& p : points)
    {
        // Points beyond the range are clamped to the plot's top or bottom edge, so silence below
        // -120 dB, which decibelRange ignores, runs along the bottom.
        const juce::Point<float> at (xOf (p.frequency), juce::jlimit (area.getY(), area.getBottom(), yOf (p.decibels)));

        if (! started)
            path.startNewSubPath (at);
        else
            path.lineTo (at);

        started = true;
    }

    {
        // The clip region is restored after the curve, so the frame and footer drawn next are not
        // clipped to the plot.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area.toNearestInt());
        g.setColour (curve);
        g.strokePath (path, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (majorGrid);
    g.drawRect (area, 1.0f);

    // Footer: the switches and volumes behind the curve.
    g.setFont (juce::Font (14.0f));
    g.setColour (faintInk);
    g.drawText (description.footer, leftMargin, height - 24, width - leftMargin - rightMargin, 18, juce::Justification::centredLeft);

    return image;
}

juce::String ResponsePlot::csv (const std::vector<FrequencyResponse::Point>& points)
{
    juce::String text ("frequency_hz,magnitude_db\n");

    // After the header row, one row per point: frequency with three decimals and level with four.
    for (const auto& p : points)
        text << juce::String (p.frequency, 3) << "," << juce::String (p.decibels, 4) << "\n";

    return text;
}
