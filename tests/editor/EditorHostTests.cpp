#include "tools/vst3-host/PluginHost.h"

#include <gtest/gtest.h>

namespace
{
const juce::File bundle { juce::File (TQ3_VST3_BUNDLE).getLinkedTarget() };

/** What the plug-in tells its host about parameter changes. */
struct EditCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override   { ++edits; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    int edits = 0;
};

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void processOneBlock (juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
}
} // namespace

TEST (HostedEditor, OpensAt800By450AndTakesAutomationWithoutSendingItBack)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();
    auto loaded = PluginHost::load (bundle, 44100.0, 256);
    ASSERT_TRUE (loaded) << loaded.error;
    auto& plugin = *loaded.instance;

    EditCounter host;
    plugin.addListener (&host);

    // The host asks for the plug-in's view and sizes its frame to it; no window is put on the
    // desktop.
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 450);
    settle (200);
    const int editsAtOpening = host.edits;

    // Automation as a host plays it back: values written by the host, handed over with the next
    // audio block, while the editor's refresh keeps running.
    const auto& params = plugin.getParameters();
    const std::pair<int, float> automation[] = { { 8, 0.6f }, { 0, 0.0f }, { 15, 0.5f }, { 20, 0.8f } };

    for (auto [index, value] : automation)
    {
        params[index]->setValue (value);
        processOneBlock (plugin);
        settle (120);
    }

    for (auto [index, value] : automation)
        EXPECT_NEAR (params[index]->getValue(), value, 1e-6f) << params[index]->getName (64);

    EXPECT_EQ (host.edits, editsAtOpening);

    editor.reset();
    settle (100);
    EXPECT_EQ (plugin.getActiveEditor(), nullptr);
    plugin.removeListener (&host);
}
