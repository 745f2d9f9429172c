// The built VST3 loaded through JUCE's VST3 hosting, as a DAW loads it. One source for both
// platforms: host_tests runs it against the Linux bundle this build makes, and windows/check.sh
// runs it under Wine as windows_module_tests against the cross-built Windows module. There the
// module and the folder of the scenario rendered by the Linux build are named at run time
// (TQ3_MODULE, TQ3_REFERENCE_FOLDER), since the program runs in Wine's file system.
#include "tests/host/RenderScenario.h"
#include "processor/ParameterTable.h"
#include "tools/vst3-host/PluginHost.h"
#include <gtest/gtest.h>
#include <cmath>
#include <iostream>

namespace
{
#if JUCE_WINDOWS
    juce::File fileFromEnvironment (const char* name)
    {
        const auto path = juce::SystemStats::getEnvironmentVariable (name, {});
        return path.isEmpty() ? juce::File() : juce::File (path);
    }

    // JUCE's VST3 hosting on Windows scans for files ending in .vst3 and loads them as DLLs, so
    // a host finds the module inside the bundle folder, under the 64-bit Windows architecture.
    juce::File moduleInBundle (const juce::File& folder)
    {
        return folder.getChildFile ("Contents").getChildFile ("x86_64-win")
                     .getChildFile (folder.getFileNameWithoutExtension() + ".vst3");
    }

    const juce::File bundle { fileFromEnvironment ("TQ3_MODULE") };
    const juce::File loadable { moduleInBundle (bundle) };
    const juce::File referenceFolder { fileFromEnvironment ("TQ3_REFERENCE_FOLDER") };

    // The DSP is the same code, but the Windows math library may round a coefficient
    // differently: the renders agree within this fraction of the peak rather than bit for bit.
    constexpr float renderTolerance = 1.0e-5f;
#else
    const juce::File bundle { juce::File (TQ3_VST3_BUNDLE).getLinkedTarget() };
    const juce::File loadable { bundle };
    const juce::File referenceFolder { TQ3_REFERENCE_FOLDER };

    constexpr float renderTolerance = 0.0f;
#endif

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

    constexpr int numOwnParameters = 22;
}

class BuiltVst3 : public ::testing::Test
{
protected:
    static void SetUpTestSuite()     { juceInit = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    static void TearDownTestSuite()  { juceInit.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE (bundle.isDirectory()) << "no VST3 bundle at \"" << bundle.getFullPathName() << "\"";
        ASSERT_TRUE (loadable.exists()) << loadable.getFullPathName();
        loaded = PluginHost::load (loadable, 44100.0, 512);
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

    // The processor's 22, then the two that JUCE's VST3 adapter adds: host bypass and program,
    // by the names the user manual gives them.
    ASSERT_EQ (params.size(), numOwnParameters + 2);
    EXPECT_EQ (params[numOwnParameters]->getName (100), "Bypass");
    EXPECT_EQ (params[numOwnParameters + 1]->getName (100), "Program");

    for (int i = 0; i < numOwnParameters; ++i)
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

    // And it stays selected once the audio path has seen the change.
    plugin().setCurrentProgram (9);
    processOneBlock();
    EXPECT_EQ (plugin().getCurrentProgram(), 9);
}

// The same scenario the processor renders driven directly (by the Linux build, in both cases).
TEST_F (BuiltVst3, RendersWhatTheProcessorRendersWithAutomation)
{
    ASSERT_TRUE (referenceFolder.isDirectory()) << "no reference renders in \"" << referenceFolder.getFullPathName() << "\"";

    for (auto& layout : RenderScenario::layouts)
    {
        SCOPED_TRACE (layout.name);
        auto fresh = PluginHost::load (loadable, RenderScenario::sampleRate, RenderScenario::blockSize);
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

        EXPECT_LE (worst, renderTolerance * peak) << "largest difference at sample " << worstIndex
                                                  << ": plug-in " << output[worstIndex] << ", processor " << expected[worstIndex];
        std::cout << "[          ] " << layout.name << ": peak " << peak << ", largest difference " << worst << std::endl;
    }
}

TEST_F (BuiltVst3, StateSavedByOneInstanceRestoresInAnother)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);

    // Values a document stores exactly: switches 0 or 1, selectors on a step, the rest with
    // five decimals.
    const float values[numOwnParameters] = { 1.0f, 0.75f, 0.0f, 1.0f, 0.0f, 0.5f, 0.3f, 0.7f, 0.25f, 0.75f, 1.0f,
                                             0.0f, 1.0f / 3.0f, 0.125f, 0.875f, 5.0f / 6.0f, 0.5f, 0.2f, 0.5f, 0.4f, 0.35f, 1.0f };

    plugin().setCurrentProgram (2);
    processOneBlock();

    for (int i = 0; i < numOwnParameters; ++i)
        params[i]->setValueNotifyingHost (values[i]);

    processOneBlock();
    juce::MemoryBlock state;
    plugin().getStateInformation (state);
    const auto saved = pluginStateDocument (plugin());
    ASSERT_TRUE (saved.contains ("activePreset=\"2\""));

    auto other = PluginHost::load (loadable, 44100.0, 256);
    ASSERT_TRUE (other) << other.error;

    // The fresh instance starts from the defaults, so a restore that does nothing fails below.
    ASSERT_FLOAT_EQ (other.instance->getParameters()[1]->getValue(), 0.5f);

    other.instance->setStateInformation (state.getData(), (int) state.getSize());
    other.instance->prepareToPlay (44100.0, 256);
    processOneBlock (*other.instance);

    // Every slot, channel, path and selection comes back: the restored instance saves the same
    // document and the same host state, and the host sees the restored program's values.
    EXPECT_EQ (pluginStateDocument (*other.instance), saved);
    EXPECT_EQ (other.instance->getCurrentProgram(), 2);

    for (int i = 0; i < numOwnParameters; ++i)
        EXPECT_NEAR (other.instance->getParameters()[i]->getValue(), values[i], 1e-6f) << rows[i].name;

    juce::MemoryBlock again;
    other.instance->getStateInformation (again);
    EXPECT_EQ (again, state);
}

// The six switches are two-state parameters: a value a host writes between 0 and 1 reads back
// as 1 (on, as it plays) at once and after the state goes round, so that a host finds what it
// set when it restores a session.
TEST_F (BuiltVst3, SwitchesReadBackWhatTheHostSetBeforeAndAfterAStateRoundTrip)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);

    for (int i = 0; i < numOwnParameters; ++i)
    {
        if (ParameterTable::row (i).kind != ParameterTable::Kind::switchKind)
            continue;

        SCOPED_TRACE (rows[i].name);
        params[i]->setValueNotifyingHost (0.228f);
        processOneBlock();
        EXPECT_EQ (params[i]->getValue(), 1.0f);

        juce::MemoryBlock state;
        plugin().getStateInformation (state);
        params[i]->setValueNotifyingHost (0.0f);
        processOneBlock();
        plugin().setStateInformation (state.getData(), (int) state.getSize());
        processOneBlock();
        EXPECT_EQ (params[i]->getValue(), 1.0f);
    }
}

// A validator's randomised round trip, repeated: every parameter set to a random value, the
// state saved, every parameter moved elsewhere, the state restored, into this instance and into
// a fresh one. Each value comes back to what the host read before saving, within the five
// decimals a document keeps.
TEST_F (BuiltVst3, RandomisedStateRoundTripsRestoreWhatTheHostRead)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);
    auto fresh = PluginHost::load (loadable, 44100.0, 256);
    ASSERT_TRUE (fresh) << fresh.error;

    for (int repeat = 0; repeat < 6; ++repeat)
    {
        juce::Random random (1000 + repeat);
        std::vector<float> read ((size_t) numOwnParameters);

        // Selectors get one of their steps, as a validator gives a stepped parameter; switches
        // any value at all.
        const auto randomValue = [&] (int i)
        {
            const int steps = ParameterTable::stepCount (i);
            return steps > 0 ? (float) random.nextInt (steps) / (float) (steps - 1) : random.nextFloat();
        };

        for (int i = 0; i < numOwnParameters; ++i)
            params[i]->setValueNotifyingHost (randomValue (i));

        processOneBlock();

        for (int i = 0; i < numOwnParameters; ++i)
            read[(size_t) i] = params[i]->getValue();

        juce::MemoryBlock state;
        plugin().getStateInformation (state);

        for (int i = 0; i < numOwnParameters; ++i)
            params[i]->setValueNotifyingHost (randomValue (i));

        processOneBlock();

        for (auto* instance : { &plugin(), fresh.instance.get() })
        {
            instance->setStateInformation (state.getData(), (int) state.getSize());
            processOneBlock (*instance);

            for (int i = 0; i < numOwnParameters; ++i)
                EXPECT_NEAR (instance->getParameters()[i]->getValue(), read[(size_t) i], 1.0e-5f)
                    << rows[i].name << " repeat " << repeat;
        }
    }
}

#if JUCE_WINDOWS
// The module's editor in a real window of the desktop. On Linux the host-level editor tests
// (tests/editor) open the bundle's editor in a window.
TEST_F (BuiltVst3, EditorOpensAtItsFixedSize)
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

// The bundle as the setup program installed it, loaded for the first time by a user: the plug-in
// puts its presets and its manual into the user's documents folder, on a thread of its own and
// the manual last. packaging/windows/check-setup.sh asks for this check (TQ3_EXPECT_FIRST_USE)
// and then compares what arrived with what the plug-in carries; the module of the build folder
// carries no manual, so windows/check.sh leaves it out.
TEST_F (BuiltVst3, FirstLoadPutsThePresetsAndTheManualIntoTheDocumentsFolder)
{
    if (juce::SystemStats::getEnvironmentVariable ("TQ3_EXPECT_FIRST_USE", {}) != "1")
        GTEST_SKIP() << "for the installed bundle only (TQ3_EXPECT_FIRST_USE=1)";

    const auto brinta = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Brinta");
    const auto manual = brinta.getChildFile ("User Manuals").getChildFile ("ARO-TQ3 Manual.pdf");
    const auto init = brinta.getChildFile ("Presets").getChildFile ("ARO-TQ3").getChildFile ("Init.atqp");

    for (int i = 0; i < 1000 && ! manual.existsAsFile(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    EXPECT_TRUE (init.existsAsFile()) << init.getFullPathName();
    EXPECT_TRUE (manual.existsAsFile()) << manual.getFullPathName();
    EXPECT_GT (manual.getSize(), 0);
}
#else
// The rest runs against the Linux bundle only: the Windows run under Wine keeps to the checks
// above, which are where the platforms can differ (loading, rounding, state bytes, the window).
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

// The host's own bypass lets the audio through as the power switch does: with a mono input, both
// outputs carry it.
TEST_F (BuiltVst3, TheHostsBypassPassesAMonoInputToBothOutputs)
{
    ASSERT_TRUE (PluginHost::requestLayout (plugin(), 1, 2));
    auto* hostBypass = plugin().getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);
    plugin().prepareToPlay (44100.0, 256);

    for (const float bypassed : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (bypassed > 0.0f ? "the host's bypass" : "playing");
        hostBypass->setValueNotifyingHost (bypassed);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int block = 0; block < 4; ++block)
        {
            for (int i = 0; i < 256; ++i)
            {
                buffer.setSample (0, i, 0.5f * std::sin (0.03f * (float) (block * 256 + i)));
                buffer.setSample (1, i, 0.0f);
            }

            plugin().processBlock (buffer, midi);
        }

        EXPECT_GT (buffer.getMagnitude (1, 0, 256), 0.1f);

        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << i;
    }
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

namespace
{
    // The value of parameter `index` in the active channel of program `slot`, as a saved state
    // document holds it: the slot's "Preset" element, its active channel, the "Value" of that id.
    juce::String storedText (const juce::String& document, int slot, int index)
    {
        auto xml = juce::parseXML (document);

        if (xml == nullptr)
            return {};

        auto* properties = xml->getChildByName ("Properties");
        auto* preset = properties != nullptr ? properties->getChildElement (slot) : nullptr;

        if (preset == nullptr)
            return {};

        auto* channel = preset->getChildElement (preset->getIntAttribute ("activeChannel"));
        auto* value = channel != nullptr ? channel->getChildElement (index) : nullptr;
        return value != nullptr ? value->getAllSubText() : juce::String();
    }
}

// A host that selects a program and then changes a parameter before the next audio block: the
// change belongs to that program, in the instance and in what it saves.
TEST_F (BuiltVst3, AChangeAfterAProgramChangeLandsInThatProgram)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);
    params[1]->setValueNotifyingHost (0.7f);   // program 1 sounds different from program 4
    processOneBlock();

    plugin().setCurrentProgram (3);
    params[1]->setValueNotifyingHost (0.8f);
    params[8]->setValueNotifyingHost (0.25f);
    processOneBlock();
    processOneBlock();

    EXPECT_EQ (plugin().getCurrentProgram(), 3);
    EXPECT_FLOAT_EQ (params[1]->getValue(), 0.8f);
    EXPECT_EQ (params[1]->getCurrentValueAsText(), "12.00db");

    const auto saved = pluginStateDocument (plugin());
    EXPECT_EQ (storedText (saved, 3, 1), "0.80000");
    EXPECT_EQ (storedText (saved, 3, 8), "0.25000");
    EXPECT_EQ (storedText (saved, 0, 1), "0.70000");

    // Saved and restored in a fresh instance.
    juce::MemoryBlock state;
    plugin().getStateInformation (state);
    auto other = PluginHost::load (loadable, 44100.0, 256);
    ASSERT_TRUE (other) << other.error;
    other.instance->setStateInformation (state.getData(), (int) state.getSize());
    processOneBlock (*other.instance);
    EXPECT_EQ (other.instance->getCurrentProgram(), 3);
    EXPECT_FLOAT_EQ (other.instance->getParameters()[1]->getValue(), 0.8f);
    EXPECT_EQ (storedText (pluginStateDocument (*other.instance), 3, 1), "0.80000");
}

// When the host changes the program, its own view of every parameter follows: its values and the
// texts it shows are those of what plays.
TEST_F (BuiltVst3, TheHostsViewFollowsAProgramChange)
{
    const auto& params = plugin().getParameters();
    plugin().prepareToPlay (44100.0, 256);

    const std::vector<std::pair<int, float>> programOne { { 1, 0.25f }, { 5, 0.75f }, { 8, 0.6f }, { 21, 1.0f } };
    const std::vector<std::pair<int, float>> programThree { { 1, 0.9f }, { 7, 0.3f }, { 16, 0.45f }, { 4, 0.0f } };

    for (auto [program, values] : { std::pair { 1, programOne }, std::pair { 3, programThree } })
    {
        plugin().setCurrentProgram (program);
        processOneBlock();

        for (auto [index, value] : values)
            params[index]->setValueNotifyingHost (value);

        processOneBlock();
    }

    for (auto [program, values] : { std::pair { 1, programOne }, std::pair { 3, programThree }, std::pair { 1, programOne } })
    {
        SCOPED_TRACE (program);
        plugin().setCurrentProgram (program);
        settle();

        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            float expected = ParameterTable::defaultValue (i);

            for (auto [index, value] : values)
                if (index == i)
                    expected = value;

            EXPECT_FLOAT_EQ (params[i]->getValue(), expected) << ParameterTable::id (i);
            EXPECT_EQ (params[i]->getCurrentValueAsText(), juce::String (ParameterTable::valueText (i, expected)))
                << ParameterTable::id (i);
        }

        // The audio path plays the same program: the processor saves it as the active one.
        processOneBlock();
        EXPECT_TRUE (pluginStateDocument (plugin()).contains ("activePreset=\"" + juce::String (program) + "\""));
    }
}

// Hosts ask for the text of any value, for automation lanes and readouts, and for the value of a
// text a user types. Neither sets anything.
TEST_F (BuiltVst3, TextsForAnyValueAndValuesForTexts)
{
    const auto& params = plugin().getParameters();

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        SCOPED_TRACE (ParameterTable::id (i));
        auto* p = params[i];
        const float before = p->getValue();

        for (float v : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            const auto text = p->getText (v, 100);
            EXPECT_EQ (text, juce::String (ParameterTable::valueText (i, v))) << v;

            // A switch's text says on or off, a selector's names a step: they read back as such.
            float expected = v;

            if (ParameterTable::row (i).kind == ParameterTable::Kind::switchKind)
                expected = v > 0.0f ? 1.0f : 0.0f;
            else if (ParameterTable::stepCount (i) > 0)
                expected = ParameterTable::stepValue (i, ParameterTable::stepOf (i, v));

            EXPECT_NEAR (p->getValueForText (text), expected, 1.0e-6f) << text;
        }

        EXPECT_EQ (p->getValue(), before);
    }

    EXPECT_EQ (params[ParameterTable::meqLowFreq]->getText (0.25f, 100), "300 Hz");
    EXPECT_NEAR (params[ParameterTable::inputVol]->getValueForText ("-6.00db"), 0.35f, 1.0e-6f);
    EXPECT_EQ (params[ParameterTable::phaseOn]->getValueForText ("On"), 1.0f);
}

// The six selectors reach the host as stepped controls; the others as continuous ones. The
// parameter numbers stay those that automation in saved projects refers to.
TEST_F (BuiltVst3, SelectorsAreSteppedAndParameterNumbersAreKept)
{
    const auto& params = plugin().getParameters();
    ASSERT_EQ (params.size(), ParameterTable::numParameters + 2);

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        SCOPED_TRACE (ParameterTable::id (i));
        const bool isSwitch = ParameterTable::row (i).kind == ParameterTable::Kind::switchKind;
        const int steps = isSwitch ? 2 : ParameterTable::stepCount (i);
        EXPECT_EQ (params[i]->isDiscrete(), steps > 0);

        if (steps > 0)
            EXPECT_EQ (params[i]->getNumSteps(), steps);

        // Earlier versions numbered parameter i by the hash of its index written out.
        const auto number = (juce::uint32) juce::String (i).hashCode();
        auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (params[i]);
        ASSERT_NE (hosted, nullptr);
        EXPECT_EQ (hosted->getParameterID(), juce::String (number));
    }

    const std::vector<int> stepCounts { ParameterTable::stepCount (ParameterTable::meqLowFreq),
                                        ParameterTable::stepCount (ParameterTable::meqMidFreq),
                                        ParameterTable::stepCount (ParameterTable::meqHighFreq),
                                        ParameterTable::stepCount (ParameterTable::eqpLowFreq),
                                        ParameterTable::stepCount (ParameterTable::eqpHighBoostFreq),
                                        ParameterTable::stepCount (ParameterTable::eqpHighAttenFreq) };
    EXPECT_EQ (stepCounts, (std::vector<int> { 5, 11, 5, 4, 7, 3 }));
}
#endif
