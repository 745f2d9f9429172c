#pragma once

#include "tools/manual/ResponseFamilyPlot.h"
#include "tools/render/FactoryPresets.h"

/**
    The manual's measured figures: the response families of every knob over every step of its
    frequency selector, and a response thumbnail per factory preset. Every curve is the
    processor's own impulse response at 48 kHz (FrequencyResponse, as aro-tq3-render --response
    measures it), so the pictures are what the plug-in does, not a drawing of it.
*/
namespace ManualFigures
{
/** The rate every figure is measured at. */
inline constexpr double sampleRate = 48000.0;

/** The knob settings of a family: 0 to 10 in whole steps. */
inline constexpr int knobSettings = 11;

/** One family: a knob swept from 0 to 10 at every step of a frequency selector, the other
    controls at their defaults except for `fixed` (normalised values). */
struct Family
{
    const char* file;                            // picture name without ".png"
    int selector;                                // parameter index of the frequency selector
    int knob;                                    // parameter index of the knob that is swept
    std::vector<std::pair<int, float>> fixed;
    std::vector<int> noted;                      // amounts the legend names with their setting
};

/** The legend of a family: the swept knob's caption, and the noted amounts with their settings
    as the panel marks them ("LOW ATTEN  (LOW BOOST at 10)"). */
juce::String legendOf (const Family& family);

const std::vector<Family>& families();

/** The family of that picture name, or nullptr. */
const Family* findFamily (const juce::String& file);

/** The values of knob setting `setting` (0 to 10) at selector step `step`. */
FrequencyResponse::Values valuesFor (const Family& family, int step, int setting);

/** What was measured for one family: curves[step][setting]. */
struct Measured
{
    const Family* family = nullptr;
    std::vector<std::vector<ResponseFamilyPlot::Curve>> curves;
};

/** Measures the families on `threads` threads. */
std::vector<Measured> measure (const std::vector<const Family*>& which, int threads);

/** The picture of a measured family. */
juce::Image draw (const Measured& measured);

/** The file name (without ".png") of a factory preset's thumbnail: "preset-drums-kick-punch". */
juce::String thumbnailName (const FactoryPresets::Preset& preset);

/** The response of a factory preset's linear path. */
ResponseFamilyPlot::Curve measurePreset (const FactoryPresets::Preset& preset, juce::String& error);

/** What the saturation stage does to a 1 kHz sine at one INPUT setting, AUTO on. */
struct SaturationPoint
{
    double inputDb;       // the INPUT setting
    double peakDbfs;      // the sine's peak as it reaches the saturation stage
    double secondDb;      // second harmonic against the fundamental
    double thirdDb;       // third harmonic against the fundamental
    double levelDb;       // output level change against the input, fundamental only
};

/** Runs a sine of `sinePeakDbfs` through the processor with the saturation and AUTO on, at each
    INPUT setting (dB), and measures the harmonics it adds. */
std::vector<SaturationPoint> measureSaturation (double sinePeakDbfs, const std::vector<double>& inputSettings);

/** The largest lift (or, when `cut`, the deepest cut) of a curve in dB. */
double extreme (const ResponseFamilyPlot::Curve& curve, bool cut);

/** The frequency at which a curve's extreme lies. */
double extremeFrequency (const ResponseFamilyPlot::Curve& curve, bool cut);
} // namespace ManualFigures
