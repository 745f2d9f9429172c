#pragma once

#include "tools/render/FrequencyResponse.h"
#include <juce_graphics/juce_graphics.h>

/**
    Draws measured responses for print: a family (one small panel per frequency step, each with
    one curve per knob setting from 0 to 10, darker as the knob turns up) or a single curve as a
    thumbnail. Panels share one decibel range so that they can be compared at a glance.
*/
class ResponseFamilyPlot
{
public:
    using Curve = std::vector<FrequencyResponse::Point>;

    /** One panel: the curves in knob order and the frequency of the selected step. */
    struct Panel
    {
        juce::String title;          // the step as the plug-in shows it, e.g. "1.5 kHz"
        double stepFrequency = 0.0;  // marked with a dashed line; 0 for none
        std::vector<Curve> curves;   // curves[k] is knob setting k
    };

    /** The width of every family picture; panels are laid out in rows inside it. */
    static constexpr int familyWidth = 2000;

    /** The size of a thumbnail. */
    static constexpr int thumbnailWidth = 720, thumbnailHeight = 340;

    /** A grid of panels under a legend that names the knob and its settings. */
    static juce::Image drawFamily (const std::vector<Panel>& panels, const juce::String& knobLabel);

    /** One curve, with a light grid and a few labels. */
    static juce::Image drawThumbnail (const Curve& curve);

    /** The decibel range that holds every curve, in whole 6 dB steps and at least -6 to +6. */
    static juce::Range<double> rangeOf (const std::vector<const Curve*>& curves);

    /** The colour of knob setting k of n (0 light, n - 1 dark). */
    static juce::Colour curveColour (int k, int n);

    /** Columns of the grid for a number of panels. */
    static int columnsFor (int panels);
};
