/*
 * Tests the processor's parameter interface as a host drives it. The tests cover the fresh table
 * of ids, defaults and default texts, how indices and values outside range are handled, and the
 * exact text each value shows. The selector sweep checks that a selector's shown text, its filter
 * model, and its preset encoding all land on the same step for any value between 0 and 1. Every
 * test builds its own fresh processor, so no state carries over between tests. Last come the
 * processor's fixed identity answers and a check that every control has its own caption.
 */
#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

// The index-based parameter calls used throughout are deprecated in JUCE, so that warning is
// silenced until the matching end macro at the bottom of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // One expected row: the parameter's id, its normalised default in 0 to 1, and the text shown
    // at that default.
    struct ParameterRow
    {
        const char* id;
        float defaultValue;
        const char* defaultText;
    };

    // The host's view of a fresh instance, index by index.
    const ParameterRow expectedRows[] = {
        { "bypass", 1.0f, "On" },            { "inputVol", 0.5f, "0.00db" },
        { "saturationOn", 0.0f, "Off" },     { "saturationAutoLevelOn", 0.0f, "Off" },
        { "meqOn", 1.0f, "On" },             { "meqLowFreq", 0.0f, "200 Hz" },
        { "meqLowPeak", 0.0f, "0.00" },      { "meqMidFreq", 0.0f, "0.2 kHz" },
        { "meqMidDip", 0.0f, "0.00" },       { "meqHighFreq", 0.0f, "1.5 kHz" },
        { "meqHighPeak", 0.0f, "0.00" },     { "eqpOn", 1.0f, "On" },
        { "eqpLowFreq", 0.0f, "20 Hz" },     { "eqpLowBoost", 0.0f, "0.00" },
        { "eqpLowAtten", 0.0f, "0.00" },     { "eqpHighBoostFreq", 0.0f, "3 kHz" },
        { "eqpHighBoost", 0.0f, "0.00" },    { "eqpHighBoostBandwidth", 0.5f, "5.00" },
        { "eqpHighAttenFreq", 0.0f, "5 kHz" }, { "eqpHighAtten", 0.0f, "0.00" },
        { "outputVol", 0.5f, "0.00db" },     { "phaseOn", 0.0f, "Off" },
    };
}

TEST (ParameterTable, FreshInstanceShowsTheTable)
{
    ARO_TQ3AudioProcessor p;
    // This is an assert and not an expect, so a wrong count stops the test before the loop reads
    // past the 22 rows of expectedRows.
    ASSERT_EQ (p.getNumParameters(), 22);

    for (int i = 0; i < 22; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (p.getParameterName (i), expectedRows[i].id);
        // Exact float equality is used here because every default in the table is 0, 0.5 or 1, and
        // these are exact in binary.
        EXPECT_EQ (p.getParameterDefaultValue (i), expectedRows[i].defaultValue);
        EXPECT_EQ (p.getParameter (i), expectedRows[i].defaultValue);
        EXPECT_EQ (p.getParameterText (i), expectedRows[i].defaultText);
    }
}

TEST (ParameterTable, OutOfRangeIndicesChangeNothing)
{
    ARO_TQ3AudioProcessor p;
    // The flag is cleared first, so the later check sees only what the out-of-range calls did.
    p.parametersChanged = false;

    // The indices are just below range, just above it, far above it, and the most negative int.
    for (int index : { -1, 22, 1000, std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE (index);
        p.setParameter (index, 1.0f);
        EXPECT_EQ (p.getParameter (index), 0.0f);
        EXPECT_EQ (p.getParameterName (index), juce::String());
        EXPECT_EQ (p.getParameterDefaultValue (index), 0.0f);
        EXPECT_EQ (p.getParameterText (index), juce::String());
    }

    EXPECT_FALSE (p.parametersChanged.load());

    // Every real slot must still hold its default, so no out-of-range write landed on a valid
    // index.
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ (p.getParameter (i), expectedRows[i].defaultValue) << i;
}

// Values from outside are held to what a parameter can hold: what is not a finite number reads
// as 0, anything else is held to 0 ... 1.
TEST (ParameterTable, ValuesAreHeldToTheRangeAndRaiseTheFlag)
{
    ARO_TQ3AudioProcessor p;
    p.parametersChanged = false;

    // 1.7 is held to 1.0, the top of the gain, which reads +20 dB. The gain text follows -20 +
    // 40·v, so 0.5 reads 0 dB and 0.25 reads -10 dB.
    p.setParameter (1, 1.7f);
    EXPECT_TRUE (p.parametersChanged.load());
    EXPECT_EQ (p.getParameter (1), 1.0f);
    EXPECT_EQ (p.getParameterText (1), "20.00db");

    // -0.25 is held to 0, the bottom of an amount.
    p.setParameter (6, -0.25f);
    EXPECT_EQ (p.getParameter (6), 0.0f);
    EXPECT_EQ (p.getParameterText (6), "0.00");
}

namespace
{
struct TextCase
{
    int index;
    float value;
    const char* text;
};

// Readable case names in test listings.
void PrintTo (const TextCase& c, std::ostream* out)
{
    *out << ParameterTable::id (c.index) << "=" << c.value << " -> \"" << c.text << "\"";
}
} // namespace

// An empty fixture, so every TextCase instantiation runs the one test body below.
class ValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P (ValueText, MatchesTheRule)
{
    ARO_TQ3AudioProcessor p;
    const auto c = GetParam();
    // Each case starts from a fresh processor, so it sets one value on top of the defaults only.
    p.setParameter (c.index, c.value);
    EXPECT_EQ (p.getParameterText (c.index), c.text) << "index " << c.index << " value " << c.value;
}

// A NaN reads as 0, so a switch shows Off and a selector shows its first step.
static const float notANumber = std::numeric_limits<float>::quiet_NaN();

// A switch shows On for any value above 0, even 0.0001. Zero, negative zero and negatives all show
// Off.
INSTANTIATE_TEST_SUITE_P (Switches, ValueText, ::testing::Values (
    TextCase { 21, 0.0f, "Off" }, TextCase { 21, 1.0f, "On" }, TextCase { 21, 0.0001f, "On" },
    TextCase { 21, -0.5f, "Off" }, TextCase { 21, -0.0f, "Off" }, TextCase { 0, notANumber, "Off" }));

// Amounts show 10·v to two decimals, so 0.1234 gives 1.234, shown as "1.23".
INSTANTIATE_TEST_SUITE_P (GainsAndAmounts, ValueText, ::testing::Values (
    TextCase { 1, 0.5f, "0.00db" }, TextCase { 1, 0.0f, "-20.00db" }, TextCase { 20, 1.0f, "20.00db" },
    TextCase { 20, 0.25f, "-10.00db" }, TextCase { 13, 0.5f, "5.00" }, TextCase { 13, 1.0f, "10.00" },
    TextCase { 17, 0.1234f, "1.23" }));

// Every selector at its steps, and between them: a value between two steps shows the step the
// filter models play and a preset stores, the next one up.
INSTANTIATE_TEST_SUITE_P (Selectors, ValueText, ::testing::Values (
    TextCase { 5, 0.0f, "200 Hz" }, TextCase { 5, 0.001f, "300 Hz" }, TextCase { 5, 0.25f, "300 Hz" },
    TextCase { 5, 0.2501f, "500 Hz" }, TextCase { 5, 0.75f, "700 Hz" }, TextCase { 5, 0.7501f, "1000 Hz" },
    TextCase { 5, -1.0f, "200 Hz" }, TextCase { 5, 1.5f, "1000 Hz" }, TextCase { 5, notANumber, "200 Hz" },
    TextCase { 7, 0.0f, "0.2 kHz" }, TextCase { 7, 0.05f, "0.3 kHz" }, TextCase { 7, 0.1f, "0.3 kHz" },
    TextCase { 7, 0.1001f, "0.5 kHz" }, TextCase { 7, 0.5f, "1.5 kHz" }, TextCase { 7, 0.9f, "5 kHz" },
    TextCase { 7, 0.95f, "7 kHz" }, TextCase { 7, 1.0f, "7 kHz" },
    TextCase { 9, 0.0f, "1.5 kHz" }, TextCase { 9, 0.5f, "3 kHz" }, TextCase { 9, 0.6f, "4 kHz" }, TextCase { 9, 1.0f, "5 kHz" },
    TextCase { 12, 0.0f, "20 Hz" }, TextCase { 12, 1.0f / 3.0f, "30 Hz" }, TextCase { 12, 0.3334f, "60 Hz" },
    TextCase { 12, 2.0f / 3.0f, "60 Hz" }, TextCase { 12, 0.67f, "100 Hz" }, TextCase { 12, 1.0f, "100 Hz" },
    TextCase { 15, 0.0f, "3 kHz" }, TextCase { 15, 0.1f, "4 kHz" }, TextCase { 15, 1.0f / 6.0f, "4 kHz" },
    TextCase { 15, 0.17f, "5 kHz" }, TextCase { 15, 1.0f / 3.0f, "5 kHz" }, TextCase { 15, 0.5f, "8 kHz" },
    TextCase { 15, 2.0f / 3.0f, "10 kHz" }, TextCase { 15, 5.0f / 6.0f, "12 kHz" }, TextCase { 15, 0.84f, "16 kHz" },
    TextCase { 15, 1.0f, "16 kHz" },
    TextCase { 18, 0.0f, "5 kHz" }, TextCase { 18, 0.25f, "10 kHz" }, TextCase { 18, 0.5f, "10 kHz" },
    TextCase { 18, 0.5001f, "20 kHz" }, TextCase { 18, 1.0f, "20 kHz" }));

// These are the fixed answers a host queries: no MIDI, no tail, no latency, and one stereo bus
// each way. The channel names are 1-based, so channel 1 reads "2".
TEST (Identity, ProcessorOverrides)
{
    ARO_TQ3AudioProcessor p;
    EXPECT_EQ (p.getName(), "ARO-TQ3");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.silenceInProducesSilenceOut());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_TRUE (p.hasEditor());
    EXPECT_FALSE (p.supportsDoublePrecisionProcessing());
    EXPECT_EQ (p.getInputChannelName (0), "1");
    EXPECT_EQ (p.getOutputChannelName (1), "2");
    EXPECT_TRUE (p.isInputChannelStereoPair (0));
    EXPECT_TRUE (p.isOutputChannelStereoPair (1));
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
}


namespace
{
    // The analog polynomials the model for a selector computes with that selector at `v`.
    std::vector<double> modelPolynomials (int index, float v)
    {
        // Both arrays start at zero, so for an index the switch below does not name, both calls
        // return twelve zeros and compare equal.
        double den[6] = {}, num[6] = {};
        // The model is taken by value and gets a fixed sample rate and amount, so two calls differ
        // only in the selector position v.
        auto midrange = [&] (auto model)
        {
            model.setSampleRate (88200.0f);
            model.setAmount (0.6f);
            model.setPosition (v);
            model.computeAnalogPolynomials (den, num);
        };

        // The equaliser's amounts are fixed, so its polynomials depend only on the one frequency
        // selector being tested.
        ProgramEqualiser program;
        program.setSampleRate (88200.0f);
        program.setLowBoost (0.5f);
        program.setLowAtten (0.3f);
        program.setHighBoost (0.7f);
        program.setHighAtten (0.4f);

        switch (index)
        {
            case ParameterTable::meqLowFreq:       midrange (MidrangeLowPeak()); break;
            case ParameterTable::meqMidFreq:       midrange (MidrangeMidDip()); break;
            case ParameterTable::meqHighFreq:      midrange (MidrangeHighPeak()); break;
            case ParameterTable::eqpLowFreq:       program.setLowFreq (v); program.computeAnalogPolynomials (den, num); break;
            case ParameterTable::eqpHighBoostFreq: program.setHighBoostFreq (v); program.computeAnalogPolynomials (den, num); break;
            case ParameterTable::eqpHighAttenFreq: program.setHighAttenFreq (v); program.computeAnalogPolynomials (den, num); break;
            default: break;
        }

        // den and then num are joined into one 12-element vector, so one equality compares both
        // polynomials exactly.
        std::vector<double> result (den, den + 6);
        result.insert (result.end(), num, num + 6);
        return result;
    }
}

// A selector value between two steps, as a host may send it: the step its text shows is the step
// the filter model plays and the step a preset stores.
TEST (ParameterTable, SelectorsShowWhatPlaysAndWhatIsSaved)
{
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        // A step count of 0 marks a parameter with no steps, and it is skipped.
        const int steps = ParameterTable::stepCount (index);

        if (steps == 0)
            continue;

        std::vector<float> values;

        // 1001 even values from 0 to 1 are used. Each step's own value and the floats just above
        // and below it are added next, since those are where rounding to a step can split.
        for (int i = 0; i <= 1000; ++i)
            values.push_back ((float) i / 1000.0f);

        for (int k = 0; k < steps; ++k)
        {
            const float at = ParameterTable::stepValue (index, k);
            // nextafter toward 2 and toward -1 gives the neighbouring float up and down. At 0 or 1
            // one neighbour falls outside range and is dropped below.
            values.insert (values.end(), { at, std::nextafter (at, 2.0f), std::nextafter (at, -1.0f) });
        }

        // Values outside 0 to 1 never get this far: every entrance clamps them.
        values.erase (std::remove_if (values.begin(), values.end(), [] (float v) { return v < 0.0f || v > 1.0f; }), values.end());

        {
        }

        for (float v : values)
        {
            // stepOf picks the step a value belongs to, and stepValue gives that step's exact
            // value. For example, index 5 at 0.2501 falls past the step at 0.25 and moves up to
            // the 500 Hz step.
            const int step = ParameterTable::stepOf (index, v);
            const float played = ParameterTable::stepValue (index, step);
            SCOPED_TRACE (juce::String (ParameterTable::id (index)) + " at " + juce::String (v, 9));

            // Four views must agree: the shown text, the model's polynomials, the stored step
            // number, and the value decoded back, which equals the step's exact value.
            EXPECT_EQ (ParameterTable::valueText (index, v), ParameterTable::selectorText (index, step));
            EXPECT_EQ (modelPolynomials (index, v), modelPolynomials (index, played));
            EXPECT_EQ (PatchDocument::encode (index, v), juce::String (step));
            EXPECT_EQ (PatchDocument::decode (index, PatchDocument::encode (index, v)), played);
        }
    }
}

// The names people read (menus, the manual) tell every control apart, although the panel prints
// some captions twice.
TEST (ParameterTable, CaptionsNameEveryControlOnce)
{
    // A linear count over the captions seen so far is enough for 22 entries.
    std::vector<std::string> seen;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const std::string caption = ParameterTable::caption (i);
        EXPECT_FALSE (caption.empty()) << ParameterTable::id (i);
        // Each caption is counted before it is pushed, so a count of 0 means no earlier control
        // used it.
        EXPECT_EQ (std::count (seen.begin(), seen.end(), caption), 0) << caption;
        seen.push_back (caption);
    }

    EXPECT_STREQ (ParameterTable::caption (ParameterTable::inputVol), "INPUT");
    // One past the last index gives an empty caption instead of failing.
    EXPECT_STREQ (ParameterTable::caption (ParameterTable::numParameters), "");
}

// Ends the warning suppression begun at the top of this file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
