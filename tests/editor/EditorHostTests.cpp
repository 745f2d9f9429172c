#include "tools/vst3-host/PluginHost.h"

#include "tests/DesktopNames.h"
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

namespace
{
/** What a host hears of one parameter: "[" a gesture begins, "v" a value, "]" it ends. */
struct GestureLog : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override              { heard += "v"; }
    void parameterGestureChanged (int, bool starting) override   { heard += starting ? "[" : "]"; }
    juce::String heard;
};

/** Moves the pointer of the display the test runs on and clicks or drags, as a person would. */
bool pointer (const juce::StringArray& arguments)
{
    juce::ChildProcess xdotool;
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    return xdotool.start (command) && xdotool.waitForProcessToFinish (5000) && xdotool.getExitCode() == 0;
}
} // namespace

// The editor in a real window of the host, clicked and dragged with the display's pointer: the
// host records each change as a gesture, begin, values, end, on the parameter of that control.
TEST (HostedEditor, PointerChangesReachTheHostAsGestures)
{
    ASSERT_TRUE (DesktopNames::named);
    juce::ScopedJuceInitialiser_GUI gui;
    auto loaded = PluginHost::load (bundle, 44100.0, 256);
    ASSERT_TRUE (loaded) << loaded.error;
    auto& plugin = *loaded.instance;
    const auto& params = plugin.getParameters();

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (100, 100);
    editor->addToDesktop (0);
    editor->setVisible (true);
    settle (600);
    ASSERT_NE (editor->getPeer(), nullptr);

    const auto origin = editor->getScreenPosition();
    auto moveTo = [&] (int x, int y) { return pointer ({ "mousemove", "--sync", juce::String (origin.x + x), juce::String (origin.y + y) }); };
    auto click = [&] (int x, int y) { return moveTo (x, y) && pointer ({ "click", "1" }); };

    struct Case
    {
        const char* what;
        int parameter;
        std::function<bool()> act;
    };

    const Case cases[] = {
        { "click on the polarity switch", 21, [&] { return click (146, 258); } },
        { "click on the 700 Hz caption of the low frequency", 5, [&] { return click (106, 145); } },
        { "drag on the mid dip", 8, [&] { return moveTo (463, 110) && pointer ({ "mousedown", "1" }) && moveTo (463, 95)
                                                 && moveTo (463, 70) && pointer ({ "mouseup", "1" }); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GestureLog log;
        params[c.parameter]->addListener (&log);
        const float before = params[c.parameter]->getValue();

        ASSERT_TRUE (c.act());
        settle (400);
        params[c.parameter]->removeListener (&log);

        EXPECT_NE (params[c.parameter]->getValue(), before);
        EXPECT_TRUE (log.heard.startsWith ("[v") && log.heard.endsWith ("v]")) << log.heard;
        EXPECT_EQ (log.heard.removeCharacters ("v"), "[]") << log.heard;
    }

    editor.reset();
    settle (100);
}
