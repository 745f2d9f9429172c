#pragma once

#include "tests/editor/XDisplayProbe.h"

#include "tools/vst3-host/PluginHost.h"

#include "tests/DesktopNames.h"
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>
#include <gtest/gtest.h>

/**
    The built VST3's editor in a real window of a host on the test's display, driven as a person
    drives it: the display's pointer and keyboard through xdotool, and what the window shows read
    back from the display.
*/
namespace HostedWindow
{
inline void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Runs xdotool with the arguments; true when it succeeded. A run that has not finished in five
    seconds (a "mousemove --sync" waiting on a busy display) is ended and made once more. */
inline bool xdotool (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);

    for (const int waitMs : { 5000, 10000 })
    {
        juce::ChildProcess process;

        if (! process.start (command))
            break;

        if (process.waitForProcessToFinish (waitMs))
        {
            if (process.getExitCode() == 0)
                return true;

            std::cerr << "failed: " << command.joinIntoString (" ") << ": " << process.readAllProcessOutput() << "\n";
            return false;
        }

        process.kill();
        std::cerr << "timed out after " << waitMs << " ms: " << command.joinIntoString (" ") << "\n";
    }

    return false;
}

/** Runs xdotool commands one after another on a thread of their own, after a wait: for when a
    menu's own event loop holds the test's thread until it is answered. */
inline std::future<bool> xdotoolLater (int delayMs, std::vector<juce::StringArray> commands)
{
    return std::async (std::launch::async,
                       [delayMs, commands]
                       {
                           std::this_thread::sleep_for (std::chrono::milliseconds (delayMs));

                           for (const auto& command : commands)
                           {
                               if (! xdotool (command))
                                   return false;

                               std::this_thread::sleep_for (std::chrono::milliseconds (150));
                           }

                           return true;
                       });
}

/** The number of pixels in which two pictures of one size differ by more than `tolerance` in a
    colour channel, within an area (the whole picture when empty); -1 when the sizes differ. */
inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> within = {}, int tolerance = 0)
{
    if (a.getBounds() != b.getBounds() || ! a.isValid())
        return -1;

    const auto area = within.isEmpty() ? a.getBounds() : within.getIntersection (a.getBounds());
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pa = a.getPixelAt (x, y), pb = b.getPixelAt (x, y);

            if (std::abs (pa.getRed() - pb.getRed()) > tolerance || std::abs (pa.getGreen() - pb.getGreen()) > tolerance
                || std::abs (pa.getBlue() - pb.getBlue()) > tolerance)
                ++count;
        }

    return count;
}

/** Writes a picture for a person to look at, into the folder TQ3_TEST_PICTURES names, if any. */
inline void keepPicture (const juce::Image& picture, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("TQ3_TEST_PICTURES", {});

    if (folder.isEmpty() || ! picture.isValid())
        return;

    const auto file = juce::File (folder).getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (picture, out);
}

/** A home folder of its own for a test (so that preferences and presets start empty), with
    XDG_CONFIG_HOME unset; the old values come back at the end. */
class TemporaryHome
{
public:
    TemporaryHome()
        : savedHome (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          savedConfig (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {})),
          hadConfig (std::getenv ("XDG_CONFIG_HOME") != nullptr)
    {
        root = juce::File::createTempFile ("tq3-hosted-home");
        root.createDirectory();
        ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);

        if (hadConfig)
            ::setenv ("XDG_CONFIG_HOME", savedConfig.toRawUTF8(), 1);

        root.deleteRecursively();
    }

    const juce::File& getRoot() const noexcept { return root; }

    /** The user's settings file of the plug-in in this home, and its preset folder. */
    juce::File settingsFile() const { return root.getChildFile (".config/Brinta/ARO-TQ3.settings"); }
    juce::File presetFolder() const { return root.getChildFile ("Documents/Brinta/Presets/ARO-TQ3"); }

    /** Writes the settings file with "Show Values" on or off. */
    void setShowValues (bool on) const
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText (
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"showValues\" val=\""
            + juce::String (on ? 1 : 0) + "\"/>\n</PROPERTIES>\n");
    }

private:
    juce::String savedHome, savedConfig;
    bool hadConfig;
    juce::File root;
};

/** The plug-in loaded by a host, with its editor in a window on the display. */
class Session
{
public:
    explicit Session (const juce::File& bundle) { loaded = PluginHost::load (bundle, 44100.0, 256); }

    ~Session() { closeEditor(); }

    bool isLoaded() const noexcept { return loaded.instance != nullptr; }
    const juce::String& getError() const noexcept { return loaded.error; }
    juce::AudioPluginInstance& plugin() { return *loaded.instance; }
    juce::AudioProcessorParameter& parameter (int index) { return *plugin().getParameters()[index]; }

    /** Opens the editor in a window at a fixed place on the screen and waits for it to draw. */
    bool openEditor()
    {
        editor.reset (plugin().createEditorIfNeeded());

        if (editor == nullptr)
            return false;

        editor->setTopLeftPosition (100, 100);
        editor->addToDesktop (0);
        editor->setVisible (true);
        settle (700);
        return editor->getPeer() != nullptr;
    }

    void closeEditor()
    {
        if (editor != nullptr)
        {
            editor.reset();
            settle (150);
        }
    }

    /** Where a point of the plug-in's editor is on the screen. */
    juce::Point<int> onScreen (juce::Point<int> inEditor) const { return editor->getScreenPosition() + inEditor; }

    bool moveTo (int x, int y)
    {
        const auto p = onScreen ({ x, y });

        // Waiting for a move to where the pointer already is would wait for ever.
        juce::ChildProcess where;

        if (where.start ("xdotool getmouselocation --shell")
            && where.readAllProcessOutput().contains ("X=" + juce::String (p.x) + "\nY=" + juce::String (p.y) + "\n"))
            return true;

        return xdotool ({ "mousemove", "--sync", juce::String (p.x), juce::String (p.y) });
    }

    /** A click with a mouse button (1 left, 3 right, 4 and 5 the wheel) at a point of the editor. */
    bool click (int x, int y, int button = 1, int repeat = 1)
    {
        return moveTo (x, y) && xdotool ({ "click", "--repeat", juce::String (repeat), "--delay", "120", juce::String (button) });
    }

    /** Presses at (x, y), moves straight up or down by dy in steps of a few pixels, releases. */
    bool drag (int x, int y, int dy, int button = 1)
    {
        if (! moveTo (x, y) || ! xdotool ({ "mousedown", juce::String (button) }))
            return false;

        settle (60);
        const int steps = juce::jmax (1, std::abs (dy) / 4);

        for (int i = 1; i <= steps; ++i)
            if (! moveTo (x, y + dy * i / steps))
                return false;

        settle (60);
        return xdotool ({ "mouseup", juce::String (button) });
    }

    /** Keys as xdotool names them ("ctrl+z", "Escape", "Return"). */
    static bool key (const juce::String& keys) { return xdotool ({ "key", "--clearmodifiers", keys }); }

    static bool type (const juce::String& text) { return xdotool ({ "type", "--delay", "60", "--", text }); }

    /** What the editor's window shows now, 800 x 450. */
    juce::Image grab() const { return XDisplayProbe::grab ({ onScreen ({ 0, 0 }).x, onScreen ({ 0, 0 }).y, 800, 450 }); }

    /** The 22 values as the host has them. */
    std::vector<float> values()
    {
        std::vector<float> v;

        for (auto* p : plugin().getParameters())
            v.push_back (p->getValue());

        return v;
    }

    /** The plug-in's state as the host saves it with a project: every slot's values and preset
        paths, and which slot and channel play. */
    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        plugin().getStateInformation (block);
        return block;
    }

private:
    PluginHost::Loaded loaded;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** What a host hears of one parameter: "[" a gesture begins, "v" a value, "]" it ends. */
struct GestureLog : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { heard += "v"; }
    void parameterGestureChanged (int, bool starting) override { heard += starting ? "[" : "]"; }
    juce::String heard;
};

/** True when every value a host heard came inside a gesture: "[v]", "[vv]", ... in a row. */
inline bool onlyWholeGestures (const juce::String& heard)
{
    bool open = false;

    for (auto c : heard)
    {
        if (c == '[' && ! open)
            open = true;
        else if (c == ']' && open)
            open = false;
        else if (c != 'v' || ! open)
            return false;
    }

    return ! open;
}
} // namespace HostedWindow
