#include "RenderScenario.h"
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

    // Lets the message loop run, so the host side hears what the plug-in announced.
    static void settle()   { juce::MessageManager::getInstance()->runDispatchLoopUntil (200); }

    // A host hands queued parameter and program changes to the plug-in with the next audio block.
    static void processOneBlock (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        instance.processBlock (buffer, midi);
        settle();
    }

    void processOneBlock()   { processOneBlock (plugin()); }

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

TEST_F (BuiltVst3, RendersWhatTheProcessorRendersWithAutomation)
{
    for (auto& layout : RenderScenario::layouts)
    {
        SCOPED_TRACE (layout.name);
        auto fresh = PluginHost::load (bundle, RenderScenario::sampleRate, RenderScenario::blockSize);
        ASSERT_TRUE (fresh) << fresh.error;
        auto& p = *fresh.instance;
        ASSERT_TRUE (PluginHost::requestLayout (p, layout.ins, layout.outs));
        p.prepareToPlay (RenderScenario::sampleRate, RenderScenario::blockSize);

        juce::Array<float> output;
        juce::MidiBuffer midi;
        const auto& params = p.getParameters();

        RenderScenario::render (layout,
                                [&] (int index, float value) { params[index]->setValueNotifyingHost (value); },
                                [&] (juce::AudioBuffer<float>& buffer) { p.processBlock (buffer, midi); },
                                output);
        p.releaseResources();

        juce::MemoryBlock reference;
        ASSERT_TRUE (juce::File (TQ3_REFERENCE_FOLDER).getChildFile (RenderScenario::fileName (layout)).loadFileAsData (reference));
        ASSERT_EQ (reference.getSize(), (size_t) output.size() * sizeof (float));
        auto* expected = static_cast<const float*> (reference.getData());

        float peak = 0.0f;

        for (int i = 0; i < output.size(); ++i)
        {
            ASSERT_EQ (output[i], expected[i]) << "sample " << i;
            peak = juce::jmax (peak, std::abs (output[i]));
        }

        EXPECT_GT (peak, 0.1f);   // the scenario is audible, not silence
    }
}

namespace
{
    // The plug-in's own state document inside the state a JUCE host saves for a VST3.
    juce::String pluginStateDocument (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock hostState;
        instance.getStateInformation (hostState);
        auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

        if (hostXml == nullptr || hostXml->getChildByName ("IComponent") == nullptr)
            return {};

        juce::MemoryBlock chunk;
        chunk.fromBase64Encoding (hostXml->getChildByName ("IComponent")->getAllSubText());
        auto document = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        return document != nullptr ? document->toString() : juce::String();
    }
}

TEST_F (BuiltVst3, StateSavedByOneInstanceRestoresInAnother)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);

    // Values a document stores exactly: switches 0 or 1, selectors on a step, the rest with
    // five decimals.
    const float values[22] = { 1.0f, 0.75f, 0.0f, 1.0f, 0.0f, 0.5f, 0.3f, 0.7f, 0.25f, 0.75f, 1.0f,
                               0.0f, 1.0f / 3.0f, 0.125f, 0.875f, 5.0f / 6.0f, 0.5f, 0.2f, 0.5f, 0.4f, 0.35f, 1.0f };

    plugin().setCurrentProgram (2);
    processOneBlock();

    for (int i = 0; i < 22; ++i)
        params[i]->setValueNotifyingHost (values[i]);

    processOneBlock();
    juce::MemoryBlock state;
    plugin().getStateInformation (state);
    const auto saved = pluginStateDocument (plugin());
    ASSERT_TRUE (saved.contains ("activePreset=\"2\""));

    auto other = PluginHost::load (bundle, 44100.0, 256);
    ASSERT_TRUE (other) << other.error;
    other.instance->setStateInformation (state.getData(), (int) state.getSize());
    other.instance->prepareToPlay (44100.0, 256);
    processOneBlock (*other.instance);

    // Every slot, channel, path and selection comes back: the restored instance saves the same
    // document, and the host sees the restored program's values.
    EXPECT_EQ (pluginStateDocument (*other.instance), saved);
    EXPECT_EQ (other.instance->getCurrentProgram(), 2);

    for (int i = 0; i < 22; ++i)
        EXPECT_NEAR (other.instance->getParameters()[i]->getValue(), values[i], 1e-6f) << i;
}

TEST_F (BuiltVst3, ProgramsAreListedAndSelectable)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);
    params[8]->setValueNotifyingHost (0.3f);   // slot 0
    processOneBlock();

    plugin().setCurrentProgram (7);
    processOneBlock();
    EXPECT_EQ (plugin().getCurrentProgram(), 7);
    EXPECT_TRUE (pluginStateDocument (plugin()).contains ("activePreset=\"7\""));

    plugin().setCurrentProgram (0);
    processOneBlock();
    const auto document = pluginStateDocument (plugin());
    EXPECT_TRUE (document.contains ("activePreset=\"0\""));
    EXPECT_TRUE (document.contains ("<Value property=\"meqMidDip\" type=\"number\">0.30000</Value>"));
}
