#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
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
    ASSERT_EQ (p.getNumParameters(), 22);

    for (int i = 0; i < 22; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (p.getParameterName (i), expectedRows[i].id);
        EXPECT_EQ (p.getParameterDefaultValue (i), expectedRows[i].defaultValue);
        EXPECT_EQ (p.getParameter (i), expectedRows[i].defaultValue);
        EXPECT_EQ (p.getParameterText (i), expectedRows[i].defaultText);
    }
}

TEST (ParameterTable, OutOfRangeIndicesChangeNothing)
{
    ARO_TQ3AudioProcessor p;
    p.parametersChanged = false;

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

    for (int i = 0; i < 22; ++i)
        EXPECT_EQ (p.getParameter (i), expectedRows[i].defaultValue) << i;
}

TEST (ParameterTable, ValuesAreStoredUnclampedAndRaiseTheFlag)
{
    ARO_TQ3AudioProcessor p;
    p.parametersChanged = false;

    p.setParameter (1, 1.7f);
    EXPECT_TRUE (p.parametersChanged.load());
    EXPECT_EQ (p.getParameter (1), 1.7f);
    EXPECT_EQ (p.getParameterText (1), "48.00db");

    p.setParameter (6, -0.25f);
    EXPECT_EQ (p.getParameter (6), -0.25f);
    EXPECT_EQ (p.getParameterText (6), "-2.50");
}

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

class ValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P (ValueText, MatchesTheRule)
{
    ARO_TQ3AudioProcessor p;
    const auto c = GetParam();
    p.setParameter (c.index, c.value);
    EXPECT_EQ (p.getParameterText (c.index), c.text) << "index " << c.index << " value " << c.value;
}

static const float notANumber = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P (Switches, ValueText, ::testing::Values (
    TextCase { 21, 0.0f, "Off" }, TextCase { 21, 1.0f, "On" }, TextCase { 21, 0.0001f, "On" },
    TextCase { 21, -0.5f, "On" }, TextCase { 21, -0.0f, "Off" }, TextCase { 0, notANumber, "On" }));

INSTANTIATE_TEST_SUITE_P (GainsAndAmounts, ValueText, ::testing::Values (
    TextCase { 1, 0.5f, "0.00db" }, TextCase { 1, 0.0f, "-20.00db" }, TextCase { 20, 1.0f, "20.00db" },
    TextCase { 20, 0.25f, "-10.00db" }, TextCase { 13, 0.5f, "5.00" }, TextCase { 13, 1.0f, "10.00" },
    TextCase { 17, 0.1234f, "1.23" }));

// Interval edges of every selector, including the bounds compared in double precision: the float
// nearest to such a bound lies on one side of it, and the text must follow the double bound.
INSTANTIATE_TEST_SUITE_P (Selectors, ValueText, ::testing::Values (
    TextCase { 5, 0.75f, "700 Hz" }, TextCase { 5, 0.874f, "700 Hz" }, TextCase { 5, 0.875f, "1000 Hz" },
    TextCase { 5, 0.124f, "200 Hz" }, TextCase { 5, 0.125f, "300 Hz" }, TextCase { 5, -1.0f, "200 Hz" },
    TextCase { 5, 1.5f, "1000 Hz" }, TextCase { 5, notANumber, "1000 Hz" },
    TextCase { 7, 0.0499f, "0.2 kHz" }, TextCase { 7, 0.05f, "0.3 kHz" }, TextCase { 7, 0.449f, "1 kHz" },
    TextCase { 7, 0.5f, "1.5 kHz" }, TextCase { 7, 0.9499f, "5 kHz" }, TextCase { 7, 0.95f, "7 kHz" },
    TextCase { 7, notANumber, "7 kHz" },
    TextCase { 9, 0.0f, "1.5 kHz" }, TextCase { 9, 0.5f, "3 kHz" }, TextCase { 9, 1.0f, "5 kHz" },
    TextCase { 12, 0.166667f, "20 Hz" }, TextCase { 12, 1.0f / 3.0f, "30 Hz" }, TextCase { 12, 0.5f, "60 Hz" },
    TextCase { 12, 0.833f, "60 Hz" }, TextCase { 12, 0.833334f, "100 Hz" },
    TextCase { 15, 0.0833333f, "3 kHz" }, TextCase { 15, 0.1f, "4 kHz" }, TextCase { 15, 0.25f, "5 kHz" },
    TextCase { 15, 0.3333f, "5 kHz" }, TextCase { 15, 0.416667f, "8 kHz" }, TextCase { 15, 0.5f, "8 kHz" },
    TextCase { 15, 2.0f / 3.0f, "10 kHz" }, TextCase { 15, 0.75f, "10 kHz" }, TextCase { 15, 5.0f / 6.0f, "12 kHz" },
    TextCase { 15, 0.91666f, "16 kHz" }, TextCase { 15, notANumber, "16 kHz" },
    TextCase { 18, 0.2499f, "5 kHz" }, TextCase { 18, 0.25f, "10 kHz" }, TextCase { 18, 0.75f, "20 kHz" }));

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

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
