#pragma once

#include "tools/render/FrequencyResponse.h"
#include <juce_graphics/juce_graphics.h>

/** Draws a measured magnitude response on a log frequency axis, with the frequency steps the
    setting selects marked on it, or writes it as a two-column CSV table. */
class ResponsePlot
{
public:
    static constexpr int width = 1000;
    static constexpr int height = 560;

    /** A selected frequency step of a control that is doing something. */
    struct Marker
    {
        double frequency;
        juce::String label;   // e.g. "mid dip 1.5 kHz"
    };

    /** What the plot says about the setting. */
    struct Description
    {
        juce::String title;                 // e.g. the preset name
        double sampleRate = 48000.0;
        std::vector<Marker> markers;
        juce::String footer;                // the switches and volumes, one line
    };

    /** The markers and the footer of a setting. Steps of controls at zero, or of a section that
        is switched off, are not marked. */
    static Description describe (const FrequencyResponse::Values& values, const juce::String& title, double sampleRate);

    /** The picture. */
    static juce::Image draw (const std::vector<FrequencyResponse::Point>& points, const Description& description);

    /** The CSV text: a header, then one "frequency,dB" line per point. */
    static juce::String csv (const std::vector<FrequencyResponse::Point>& points);

    /** Where the plot sits in the picture: 20 Hz at its left edge, 20 kHz at its right, the
        decibel range from bottom to top, both axes linear in log frequency and in dB. */
    static juce::Rectangle<float> plotArea();

    /** The lowest and highest dB shown: at least -12 to +12, widened in 6 dB steps to hold the curve. */
    static juce::Range<double> decibelRange (const std::vector<FrequencyResponse::Point>& points);
};
