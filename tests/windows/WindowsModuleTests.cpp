// The 64-bit Windows module loaded through JUCE's VST3 hosting, as a Windows DAW loads it.
// Run under Wine by windows/check.sh, which names the module (TQ3_MODULE) and the folder of the
// scenario rendered by the Linux build (TQ3_REFERENCE_FOLDER).
#include "tests/host/RenderScenario.h"
#include "tools/vst3-host/PluginHost.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
    juce::File fileFromEnvironment (const char* name)
    {
        const auto path = juce::SystemStats::getEnvironmentVariable (name, {});
        return path.isEmpty() ? juce::File() : juce::File (path);
    }

    struct ParameterRow
    {
        const char* name;
        float defaultValue;
    };

    // Host names and defaults of the processor's own parameters, in index order.
    const ParameterRow parameterRows[] = {
        { "bypass", 1.0f },           { "inputVol", 0.5f },     { "saturationOn", 0.0f },
        { "saturationAutoLevelOn", 0.0f }, { "meqOn", 1.0f },   { "meqLowFreq", 0.0f },
        { "meqLowPeak", 0.0f },       { "meqMidFreq", 0.0f },   { "meqMidDip", 0.0f },
        { "meqHighFreq", 0.0f },      { "meqHighPeak", 0.0f },  { "eqpOn", 1.0f },
        { "eqpLowFreq", 0.0f },       { "eqpLowBoost", 0.0f },  { "eqpLowAtten", 0.0f },
        { "eqpHighBoostFreq", 0.0f }, { "eqpHighBoost", 0.0f }, { "eqpHighBoostBandwidth", 0.5f },
        { "eqpHighAttenFreq", 0.0f }, { "eqpHighAtten", 0.0f }, { "outputVol", 0.5f },
        { "phaseOn", 0.0f },
    };

    constexpr int numOwnParameters = 22;

    // JUCE's VST3 hosting on Windows scans for files ending in .vst3 and loads them as DLLs, so
    // a host finds the module inside the bundle folder, under the 64-bit Windows architecture.
    juce::File moduleInBundle (const juce::File& bundle)
    {
        return bundle.getChildFile ("Contents").getChildFile ("x86_64-win")
                     .getChildFile (bundle.getFileNameWithoutExtension() + ".vst3");
    }
}

class WindowsModule : public ::testing::Test
{
protected:
    static void SetUpTestSuite()     { juceInit = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    static void TearDownTestSuite()  { juceInit.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE (bundle.isDirectory()) << "TQ3_MODULE names no VST3 bundle: " << bundle.getFullPathName();
        ASSERT_TRUE (module.existsAsFile()) << module.getFullPathName();
        loaded = PluginHost::load (module, 44100.0, 512);
        ASSERT_TRUE (loaded) << loaded.error;
    }

    juce::AudioPluginInstance& plugin() { return *loaded.instance; }

    // Lets the message loop run, so the host side hears what the plug-in announced.
    static void settle()   { juce::MessageManager::getInstance()->runDispatchLoopUntil (200); }

    // Queued parameter and program changes reach the plug-in with the next audio block.
    static void processOneBlock (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        instance.processBlock (buffer, midi);
        settle();
    }

    static inline std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInit;
    const juce::File bundle { fileFromEnvironment ("TQ3_MODULE") };
    const juce::File module { moduleInBundle (bundle) };
    PluginHost::Loaded loaded;
};

TEST_F (WindowsModule, NameVendorVersionAndCategory)
{
    const auto& d = loaded.description;
    EXPECT_EQ (d.name, "ARO-TQ3");
    EXPECT_EQ (d.manufacturerName, "Brinta");
    EXPECT_EQ (d.version, "1.0.5");
    EXPECT_EQ (d.category, "Fx|EQ");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (plugin().getName(), "ARO-TQ3");
    EXPECT_TRUE (plugin().hasEditor());
}

TEST_F (WindowsModule, TwentyTwoParametersWithNamesAndDefaults)
{
    const auto& params = plugin().getParameters();

    // JUCE's VST3 adapter adds its host bypass and program parameters after the processor's own.
    ASSERT_EQ (params.size(), numOwnParameters + 2);

    for (int i = 0; i < numOwnParameters; ++i)
    {
        SCOPED_TRACE (parameterRows[i].name);
        EXPECT_EQ (params[i]->getName (100), parameterRows[i].name);
        EXPECT_FLOAT_EQ (params[i]->getDefaultValue(), parameterRows[i].defaultValue);
        EXPECT_FLOAT_EQ (params[i]->getValue(), parameterRows[i].defaultValue);
    }

    // Value texts come from the same table on Windows: a gain of +10 dB.
    params[1]->setValueNotifyingHost (0.75f);
    EXPECT_EQ (params[1]->getCurrentValueAsText(), "10.00db");
}

TEST_F (WindowsModule, TwelvePrograms)
{
    ASSERT_EQ (plugin().getNumPrograms(), 12);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin().getProgramName (i), "Init") << i;

    plugin().setCurrentProgram (9);
    processOneBlock (plugin());
    EXPECT_EQ (plugin().getCurrentProgram(), 9);
}

// The same scenario the Linux build renders with the processor driven directly. The DSP is the
// same code, but the Windows math library may round a coefficient differently, so the outputs
// are compared within 1e-5 of the peak rather than bit for bit.
TEST_F (WindowsModule, RendersWhatTheLinuxBuildRenders)
{
    const auto referenceFolder = fileFromEnvironment ("TQ3_REFERENCE_FOLDER");
    ASSERT_TRUE (referenceFolder.isDirectory()) << "TQ3_REFERENCE_FOLDER: " << referenceFolder.getFullPathName();

    for (auto& layout : RenderScenario::layouts)
    {
        SCOPED_TRACE (layout.name);
        auto fresh = PluginHost::load (module, RenderScenario::sampleRate, RenderScenario::blockSize);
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
        ASSERT_TRUE (referenceFolder.getChildFile (RenderScenario::fileName (layout)).loadFileAsData (reference));
        ASSERT_EQ (reference.getSize(), (size_t) output.size() * sizeof (float));
        auto* expected = static_cast<const float*> (reference.getData());

        float peak = 0.0f;
        for (int i = 0; i < output.size(); ++i)
            peak = juce::jmax (peak, std::abs (expected[i]));

        ASSERT_GT (peak, 0.1f);   // the scenario is audible, not silence

        float worst = 0.0f;
        int worstIndex = 0;

        for (int i = 0; i < output.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (output[i])) << "sample " << i;
            const auto difference = std::abs (output[i] - expected[i]);

            if (difference > worst)
            {
                worst = difference;
                worstIndex = i;
            }
        }

        EXPECT_LE (worst, 1.0e-5f * peak) << "largest difference at sample " << worstIndex
                                          << ": Windows " << output[worstIndex] << ", Linux " << expected[worstIndex];
        std::cout << "[          ] " << layout.name << ": peak " << peak << ", largest difference " << worst << std::endl;
    }
}

TEST_F (WindowsModule, StateSavedByOneInstanceRestoresInAFreshOne)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);

    // Values a document stores exactly: switches 0 or 1, selectors on a step, the rest with
    // five decimals.
    const float values[numOwnParameters] = { 0.0f, 0.75f, 1.0f, 1.0f, 0.0f, 0.5f, 0.3f, 0.7f, 0.25f, 0.75f, 1.0f,
                                             0.0f, 1.0f / 3.0f, 0.125f, 0.875f, 5.0f / 6.0f, 0.5f, 0.2f, 0.5f, 0.4f, 0.35f, 1.0f };

    plugin().setCurrentProgram (3);
    processOneBlock (plugin());

    for (int i = 0; i < numOwnParameters; ++i)
        params[i]->setValueNotifyingHost (values[i]);

    processOneBlock (plugin());
    juce::MemoryBlock state;
    plugin().getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto other = PluginHost::load (module, 44100.0, 256);
    ASSERT_TRUE (other) << other.error;

    // The fresh instance starts from the defaults, so a restore that does nothing fails below.
    ASSERT_FLOAT_EQ (other.instance->getParameters()[1]->getValue(), 0.5f);

    other.instance->setStateInformation (state.getData(), (int) state.getSize());
    other.instance->prepareToPlay (44100.0, 256);
    processOneBlock (*other.instance);

    EXPECT_EQ (other.instance->getCurrentProgram(), 3);

    for (int i = 0; i < numOwnParameters; ++i)
        EXPECT_NEAR (other.instance->getParameters()[i]->getValue(), values[i], 1e-6f) << parameterRows[i].name;

    // Saved again, the restored instance gives the same state back.
    juce::MemoryBlock again;
    other.instance->getStateInformation (again);
    EXPECT_EQ (again, state);
}

TEST_F (WindowsModule, EditorOpensAtItsFixedSize)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 450);

    // On the desktop, as a host shows it: the module's view is attached to a real window.
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    settle();
    ASSERT_NE (editor->getPeer(), nullptr);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 450);

    editor->setVisible (false);
    editor.reset();
    settle();
}
