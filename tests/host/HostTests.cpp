#include "tools/vst3-host/PluginHost.h"
#include <gtest/gtest.h>

namespace
{
    const juce::File bundle { juce::File (TQ3_VST3_BUNDLE).getLinkedTarget() };

    struct Row
    {
        const char* name;
        float defaultValue;
        const char* text;
    };

    const Row rows[] = {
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

class BuiltVst3 : public ::testing::Test
{
protected:
    static void SetUpTestSuite()     { juceInit = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    static void TearDownTestSuite()  { juceInit.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();
        loaded = PluginHost::load (bundle, 44100.0, 512);
        ASSERT_TRUE (loaded) << loaded.error;
    }

    juce::AudioPluginInstance& plugin() { return *loaded.instance; }

    static inline std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInit;
    PluginHost::Loaded loaded;
};

TEST_F (BuiltVst3, Identity)
{
    const auto& d = loaded.description;
    EXPECT_EQ (d.name, "ARO-TQ3");
    EXPECT_EQ (d.manufacturerName, "Brinta");
    EXPECT_EQ (d.version, "1.0.5");
    EXPECT_EQ (d.category, "Fx|EQ");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (plugin().getName(), "ARO-TQ3");
    EXPECT_FALSE (plugin().acceptsMidi());
    EXPECT_FALSE (plugin().producesMidi());
    EXPECT_EQ (plugin().getLatencySamples(), 0);
    EXPECT_EQ (plugin().getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (plugin().hasEditor());
}

TEST_F (BuiltVst3, ParametersWithNamesDefaultsAndTexts)
{
    const auto& params = plugin().getParameters();

    // The processor's 22, then the two that JUCE's VST3 adapter adds: host bypass and program.
    ASSERT_EQ (params.size(), 24);

    for (int i = 0; i < 22; ++i)
    {
        SCOPED_TRACE (rows[i].name);
        auto* p = params[i];
        EXPECT_EQ (p->getName (100), rows[i].name);
        EXPECT_FLOAT_EQ (p->getDefaultValue(), rows[i].defaultValue);
        EXPECT_FLOAT_EQ (p->getValue(), rows[i].defaultValue);
        EXPECT_EQ (p->getCurrentValueAsText(), rows[i].text);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
    }

    // A value set through the host reaches the processor and comes back as its text.
    params[1]->setValueNotifyingHost (0.75f);
    EXPECT_FLOAT_EQ (params[1]->getValue(), 0.75f);
    EXPECT_EQ (params[1]->getCurrentValueAsText(), "10.00db");
}

TEST_F (BuiltVst3, TwelveProgramsNamedInit)
{
    ASSERT_EQ (plugin().getNumPrograms(), 12);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin().getProgramName (i), "Init") << i;

    plugin().setCurrentProgram (4);
    EXPECT_EQ (plugin().getCurrentProgram(), 4);
}

TEST_F (BuiltVst3, BusLayouts)
{
    EXPECT_EQ (plugin().getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin().getTotalNumOutputChannels(), 2);

    EXPECT_TRUE (PluginHost::requestLayout (plugin(), 1, 2));
    EXPECT_TRUE (PluginHost::requestLayout (plugin(), 1, 1));
    EXPECT_TRUE (PluginHost::requestLayout (plugin(), 2, 2));

    EXPECT_FALSE (PluginHost::requestLayout (plugin(), 6, 6));
    EXPECT_FALSE (PluginHost::requestLayout (plugin(), 2, 1));
}

TEST_F (BuiltVst3, ProcessedBlockComesBackUnchanged)
{
    constexpr int n = 512;
    plugin().prepareToPlay (44100.0, n);

    juce::AudioBuffer<float> buffer (2, n), original (2, n);
    juce::Random random (7);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            original.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

    buffer.makeCopyOf (original);
    juce::MidiBuffer midi;
    plugin().processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            ASSERT_EQ (buffer.getSample (c, i), original.getSample (c, i)) << c << ":" << i;

    plugin().releaseResources();
}
