/*
 * Builds the manual's measured figures. Each Family names a frequency selector to step through and
 * a knob to sweep. valuesFor turns one step and knob setting into a full parameter set, and
 * measure spreads every step and setting pair of the chosen families over worker threads into
 * curves[step][setting]. draw turns one Measured into panels, one per selector step, under a
 * legend from legendOf. Separate paths measure a factory preset's response and the harmonics a 1
 * kHz sine gains in the saturation stage, and extreme and extremeFrequency read the largest lift
 * or cut of a curve.
 */
#include "tools/manual/ManualFigures.h"

#include "tools/render/ParameterValueParser.h"

#include <atomic>
#include <complex>
#include <thread>

namespace ManualFigures
{
namespace
{
    using P = ParameterTable;

    // One block size for every measurement; the response does not depend on it.
    constexpr int blockSize = 512;

    /** The section a family does not show is switched off, so each family shows one section. */
    const std::vector<Family> familyList = {
        { "midrange-low-peak",   P::meqLowFreq,       P::meqLowPeak,  { { P::eqpOn, 0.0f } }, {} },
        { "midrange-mid-dip",    P::meqMidFreq,       P::meqMidDip,   { { P::eqpOn, 0.0f } }, {} },
        { "midrange-high-peak",  P::meqHighFreq,      P::meqHighPeak, { { P::eqpOn, 0.0f } }, {} },
        { "program-low-boost",   P::eqpLowFreq,       P::eqpLowBoost, { { P::meqOn, 0.0f } }, {} },
        { "program-low-atten",   P::eqpLowFreq,       P::eqpLowAtten, { { P::meqOn, 0.0f } }, {} },
        { "program-low-boost-and-atten", P::eqpLowFreq, P::eqpLowAtten,
          { { P::meqOn, 0.0f }, { P::eqpLowBoost, 1.0f } }, { P::eqpLowBoost } },
        { "program-high-boost",  P::eqpHighBoostFreq, P::eqpHighBoost, { { P::meqOn, 0.0f } }, { P::eqpHighBoostBandwidth } },
        { "program-bandwidth",   P::eqpHighBoostFreq, P::eqpHighBoostBandwidth,
          { { P::meqOn, 0.0f }, { P::eqpHighBoost, 0.8f } }, { P::eqpHighBoost } },
        { "program-high-atten",  P::eqpHighAttenFreq, P::eqpHighAtten, { { P::meqOn, 0.0f } }, {} },
    };

    // One unit of work: an index into both `which` and the results, plus a selector step and a
    // knob setting. measure lists every combination before any thread starts, so workers only pick
    // indices.
    struct Job
    {
        size_t family;
        int step;
        int setting;
    };
}

const std::vector<Family>& families()
{
    return familyList;
}

// Compares against each family's picture name in list order and returns a pointer into the
// namespace-scope list, so the pointer stays valid for the life of the program.
const Family* findFamily (const juce::String& file)
{
    for (const auto& f : familyList)
        if (file == f.file)
            return &f;

    return nullptr;
}

FrequencyResponse::Values valuesFor (const Family& family, int step, int setting)
{
    // Every parameter starts at its default, then the family's fixed overrides apply, and only
    // then are the selector and knob set, so those two win if `fixed` also names them.
    FrequencyResponse::Values values {};

    for (int i = 0; i < P::numParameters; ++i)
        values[(size_t) i] = P::defaultValue (i);

    for (const auto& [index, value] : family.fixed)
        values[(size_t) index] = value;

    // The stepped knobs hold exactly k / (n - 1); the amounts are shown as value x 10.
    const int steps = P::stepCount (family.selector);
    // With four steps, step 2 gives 2 / 3 ≈ 0.667. This assumes the selector has at least two
    // steps.
    values[(size_t) family.selector] = (float) step / (float) (steps - 1);
    // knobSettings is 11, so setting 4 gives 4 / 10 = 0.4.
    values[(size_t) family.knob] = (float) setting / (float) (knobSettings - 1);
    return values;
}

std::vector<Measured> measure (const std::vector<const Family*>& which, int threads)
{
    // One result per requested family, in the same order, so a job's family index addresses both
    // `which` and results.
    std::vector<Measured> results (which.size());
    std::vector<Job> jobs;

    for (size_t f = 0; f < which.size(); ++f)
    {
        const int steps = P::stepCount (which[f]->selector);
        results[f].family = which[f];
        // Every slot is sized before the workers start, so they only assign into existing elements
        // and never resize a shared vector.
        results[f].curves.assign ((size_t) steps, std::vector<ResponseFamilyPlot::Curve> ((size_t) knobSettings));

        for (int step = 0; step < steps; ++step)
            for (int setting = 0; setting < knobSettings; ++setting)
                jobs.push_back ({ f, step, setting });
    }

    // Every job writes its own slot, so the workers share nothing but the job counter.
    std::atomic<size_t> next { 0 };

    auto work = [&]
    {
        // fetch_add returns the previous count, so each index from 0 to jobs.size() - 1 is handed
        // out exactly once. The first index past the end stops that worker.
        for (size_t j; (j = next.fetch_add (1)) < jobs.size();)
        {
            const auto& job = jobs[j];
            const auto values = valuesFor (*which[job.family], job.step, job.setting);
            results[job.family].curves[(size_t) job.step][(size_t) job.setting]
                = FrequencyResponse::measure (values, sampleRate, blockSize);
        }
    };

    std::vector<std::thread> workers;

    // Starts threads - 1 extra workers. A count of zero or less still gets one worker, the calling
    // thread.
    for (int t = 1; t < juce::jmax (1, threads); ++t)
        workers.emplace_back (work);

    // The calling thread takes jobs too, then waits for every worker, so results is only returned
    // once all slots are written.
    work();

    for (auto& w : workers)
        w.join();

    return results;
}

juce::Image draw (const Measured& measured)
{
    const auto& family = *measured.family;
    std::vector<ResponseFamilyPlot::Panel> panels;

    for (size_t step = 0; step < measured.curves.size(); ++step)
    {
        ResponseFamilyPlot::Panel panel;
        // The panel title is the selector's own text for that step. The dashed step mark is
        // whatever frequency captionFrequency reads from that text, and the plot draws the mark
        // only when it is above zero.
        panel.title = P::selectorText (family.selector, (int) step);
        panel.stepFrequency = ParameterValueParser::captionFrequency (panel.title);
        panel.curves = measured.curves[step];
        panels.push_back (std::move (panel));
    }

    return ResponseFamilyPlot::drawFamily (panels, legendOf (family));
}

juce::String legendOf (const Family& family)
{
    juce::String legend (P::caption (family.knob));
    juce::StringArray notes;

    // The setting of a noted amount as the panel marks it, 0 to 10.
    const auto values = valuesFor (family, 0, 0);

    for (int index : family.noted)
        notes.add (juce::String (P::caption (index)) + " at "
                   + juce::String (juce::roundToInt (values[(size_t) index] * P::amountScale)));

    // With no noted amounts the legend is the knob's caption alone.
    if (! notes.isEmpty())
        legend << "  (" << notes.joinIntoString (", ") << ")";

    return legend;
}

juce::String thumbnailName (const FactoryPresets::Preset& preset)
{
    // Lowercases first, then turns every space into a hyphen. Every other character, including any
    // in the folder name, passes through unchanged.
    return ("preset-" + juce::String (preset.folder) + "-" + preset.name).toLowerCase().replaceCharacter (' ', '-');
}

ResponseFamilyPlot::Curve measurePreset (const FactoryPresets::Preset& preset, juce::String& error)
{
    // A fresh processor per preset, so nothing carries over from the previous measurement.
    ARO_TQ3AudioProcessor processor;

    // When the preset cannot be applied, an empty curve is returned and the reason is left in
    // `error` as apply reports it.
    if (! FactoryPresets::apply (preset, processor, error))
        return {};

    return FrequencyResponse::measure (FrequencyResponse::valuesOf (processor), sampleRate, blockSize);
}

namespace
{
    /** The amplitude of one frequency in a block that holds a whole number of its periods. */
    double amplitudeAt (const std::vector<float>& x, double frequency)
    {
        // Correlates the block with a complex exponential at exactly that frequency, which gives
        // one DFT bin. Over a whole number of periods, the other harmonics contribute nothing to
        // it.
        std::complex<double> sum;

        for (size_t n = 0; n < x.size(); ++n)
            sum += (double) x[n] * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * frequency * (double) n / sampleRate);

        // The factor 2 / N turns the bin's magnitude into the sine's peak. A sine of peak 0.5 over
        // 4800 samples sums to 1200, and 2 × 1200 / 4800 = 0.5.
        return 2.0 * std::abs (sum) / (double) x.size();
    }
}

std::vector<SaturationPoint> measureSaturation (double sinePeakDbfs, const std::vector<double>& inputSettings)
{
    // A 1 kHz sine: 48 samples a period, so 4800 samples hold exactly 100 of them. The first
    // half second lets every ramp and filter settle.
    constexpr double frequency = 1000.0;
    constexpr int settle = 24000, measured = 4800;
    // Peak dBFS to linear gain: −6 dBFS gives about 0.501.
    const double amplitude = juce::Decibels::decibelsToGain (sinePeakDbfs);

    std::vector<SaturationPoint> points;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (double inputDb : inputSettings)
    {
        // A new processor per INPUT setting, so no filter or ramp state leaks from one setting
        // into the next.
        ARO_TQ3AudioProcessor processor;
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        // One input and one output channel, matching the one-channel buffer below.
        processor.setBusesLayout (mono);
        processor.setNonRealtime (true);
        processor.setParameter (P::saturationOn, 1.0f);
        processor.setParameter (P::saturationAutoLevelOn, 1.0f);
        // Maps the INPUT setting in dB linearly onto the normalised range: −20 dB → 0, 0 dB → 0.5,
        // +20 dB → 1.
        processor.setParameter (P::inputVol, (float) ((inputDb + 20.0) / 40.0));
        // Prepared after the parameters are set, so playback starts from those values.
        processor.prepareToPlay (sampleRate, blockSize);

        std::vector<float> output;
        juce::AudioBuffer<float> buffer (1, blockSize);
        juce::MidiBuffer midi;

        // 28800 samples is not a multiple of 512, so the loop runs 57 blocks. The test below keeps
        // exactly the 4800 samples after the settling time.
        for (int start = 0; start < settle + measured; start += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (0, i, (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (start + i) / sampleRate)));

            // Processing happens in place, so from here on the buffer holds the output.
            processor.processBlock (buffer, midi);

            for (int i = 0; i < blockSize; ++i)
                if (start + i >= settle && start + i < settle + measured)
                    output.push_back (buffer.getSample (0, i));
        }

        const double fundamental = amplitudeAt (output, frequency);
        // Harmonics are measured against the output's own fundamental. The −200 dB floor keeps a
        // zero ratio finite.
        auto relative = [&] (int harmonic) { return juce::Decibels::gainToDecibels (amplitudeAt (output, frequency * harmonic) / fundamental, -200.0); };
        // The peak reaching the stage is the sine's level plus INPUT: a −12 dBFS sine at +6 dB
        // arrives at −6 dBFS. The last field compares the fundamental out with the sine's peak in,
        // so 0 dB means the same level.
        points.push_back ({ inputDb, sinePeakDbfs + inputDb, relative (2), relative (3),
                            juce::Decibels::gainToDecibels (fundamental / amplitude) });
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    return points;
}

double extreme (const ResponseFamilyPlot::Curve& curve, bool cut)
{
    // Starting at 0 dB means a curve that never goes past 0 dB in the asked direction, or an empty
    // one, returns 0.
    double result = 0.0;

    for (const auto& p : curve)
        result = cut ? juce::jmin (result, p.decibels) : juce::jmax (result, p.decibels);

    return result;
}

double extremeFrequency (const ResponseFamilyPlot::Curve& curve, bool cut)
{
    double value = 0.0, frequency = 0.0;

    for (const auto& p : curve)
        if (cut ? p.decibels < value : p.decibels > value)
        {
            value = p.decibels;
            frequency = p.frequency;
        }

    return frequency;
}
} // namespace ManualFigures
