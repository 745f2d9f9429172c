#include "tools/vst3-host/PluginHost.h"

#include "editor/EditorLayout.h"
#include "tests/DesktopNames.h"
#include "tests/editor/BareVst3View.h"
#include "tests/editor/HostedWindow.h"
#include "tests/editor/XDisplayProbe.h"
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
    return HostedWindow::xdotool (arguments);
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

namespace
{
/** A home of its own for the plug-in's per-user settings, restored afterwards. */
struct SettingsHome
{
    SettingsHome()
    {
        for (auto [name, saved] : { std::pair { "HOME", &savedHome }, std::pair { "XDG_CONFIG_HOME", &savedXdg } })
            if (const char* value = std::getenv (name))
                *saved = value;

        root = juce::File::createTempFile ("tq3-size-home");
        root.createDirectory();
        ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~SettingsHome()
    {
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);

        if (savedXdg.isNotEmpty())
            ::setenv ("XDG_CONFIG_HOME", savedXdg.toRawUTF8(), 1);

        root.deleteRecursively();
    }

    juce::File settingsFile() const { return root.getChildFile (".config/Brinta/ARO-TQ3.settings"); }

    /** The size the settings file holds, or 0. */
    int storedSize() const
    {
        if (auto xml = juce::parseXML (settingsFile()))
            for (auto* value : xml->getChildIterator())
                if (value->getStringAttribute ("name") == "editorSize")
                    return value->getIntAttribute ("val");

        return 0;
    }

    juce::String savedHome, savedXdg;
    juce::File root;
};

/** The point of the editor's layout at which a step caption of a selector sits. */
juce::Point<float> captionCentre (const char* selectorName, int step)
{
    const auto& bounds = EditorLayout::findControl (selectorName)->bounds;
    const auto& area = EditorLayout::findSelector (selectorName)->stepAreas[(size_t) step];
    return { (float) bounds.x + area.getCentreX(), (float) bounds.y + area.getCentreY() };
}

/** Waits up to `milliseconds` for the number of shown top-level windows to pass `test`. */
template <typename Test>
bool waitForWindows (Test test, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 50)
    {
        if (test (XDisplayProbe::shownTopLevelWindows()))
            return true;

        juce::Thread::sleep (50);
    }

    return test (XDisplayProbe::shownTopLevelWindows());
}

/**
    Chooses one of the sizes of the editor's file menu as a person does: a click on the file
    button, Up to the menu's last item "Editor Size", Right into it, Down to the size and Return.
    The menu runs its own loop inside the click, so the keys come from another thread, which
    waits until the menu's window is on the screen. `scale` is the editor's present size over its
    layout, `sizeIndex` 0 for 100 % to 4 for 200 %.

    On a busy machine the display may drop keys typed into a fresh menu. A menu that took the
    keys has closed after Return; one still open is closed with Escape (or, failing that, a click
    outside it), so that the click's loop ends, and the choice is made again.
*/
bool chooseEditorSize (juce::Component& window, float scale, int sizeIndex)
{
    constexpr int attempts = 3;

    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        const int windowsBefore = XDisplayProbe::shownTopLevelWindows();
        const auto menuClosed = [windowsBefore] (int shown) { return shown <= windowsBefore; };
        std::atomic<bool> done { false }, taken { false };

        std::thread typist (
            [&]
            {
                const bool shown = waitForWindows ([windowsBefore] (int n) { return n > windowsBefore; }, 10000);
                bool typed = false;

                if (shown)
                {
                    juce::StringArray keys { "sleep", "0.3", "key", "Up", "sleep", "0.3", "key", "Right", "sleep", "0.3" };

                    for (int i = 0; i < sizeIndex; ++i)
                        keys.addArray ({ "key", "Down", "sleep", "0.15" });

                    keys.addArray ({ "key", "Return" });
                    typed = pointer (keys) && waitForWindows (menuClosed, 3000);

                    for (int escape = 0; escape < 3 && ! waitForWindows (menuClosed, 0); ++escape)
                    {
                        pointer ({ "key", "Escape" });
                        waitForWindows (menuClosed, 1000);
                    }

                    // Below every editor size the host windows reach, away from the menu.
                    if (! waitForWindows (menuClosed, 0))
                        pointer ({ "mousemove", "--sync", "5", "1015", "click", "1" });
                }

                taken = shown && typed;
                done = true;
            });

        const auto fileButton = window.getScreenPosition() + (juce::Point<float> (86.0f, 16.0f) * scale).roundToInt();
        // After a menu closed without a choice, the button takes a new click once the pointer
        // has left it and come back.
        if (attempt > 0)
        {
            pointer ({ "mousemove", "--sync", juce::String (fileButton.x + 300), juce::String (fileButton.y + 200) });
            settle (300);
        }

        const bool clicked = pointer ({ "mousemove", "--sync", juce::String (fileButton.x), juce::String (fileButton.y) })
            && pointer ({ "click", "1" });

        for (int waited = 0; ! done && waited < 20000; waited += 100)
            settle (100);

        typist.join();
        settle (600);

        if (clicked && taken)
            return true;
    }

    return false;
}

/** Mean absolute difference of the colour channels of two pictures of one size, 0 to 255. */
double meanDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 255.0;

    double sum = 0.0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = a.getPixelAt (x, y), cb = b.getPixelAt (x, y);
            sum += std::abs (ca.getRed() - cb.getRed()) + std::abs (ca.getGreen() - cb.getGreen())
                + std::abs (ca.getBlue() - cb.getBlue());
        }

    return sum / (3.0 * a.getWidth() * a.getHeight());
}

/** The editor-shot tool's drawing with the given options, as it writes it. */
juce::Image editorShotWith (const juce::StringArray& options)
{
    const auto file = juce::File::createTempFile (".png");
    juce::ChildProcess shot;
    juce::StringArray command { TQ3_EDITOR_SHOT };
    command.addArray (options);
    command.add (file.getFullPathName());

    if (! shot.start (command) || ! shot.waitForProcessToFinish (60000) || shot.getExitCode() != 0)
        return {};

    const auto drawn = juce::ImageFileFormat::loadFrom (file);
    file.deleteFile();
    return drawn;
}

/** The editor-shot tool's drawing at a screen scale (2: 1600 x 900) with the mid frequency at a
    value, scaled with high quality to a width and height. */
juce::Image editorShot (int scale, float midFrequency, int width, int height)
{
    const auto doubled = editorShotWith ({ "--scale", juce::String (scale), "--set", "meqMidFreq=" + juce::String (midFrequency, 2) });

    if (! doubled.isValid() || doubled.getWidth() == width)
        return doubled;

    juce::Image scaled (juce::Image::RGB, width, height, true);
    juce::Graphics g (scaled);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (doubled, scaled.getBounds().toFloat());
    return scaled;
}

// A screenshot and the 2x reference scaled to it differ by the resampling alone: measured 0.03
// at 150 % and 0 at 200 %. The 1x drawing against the 2x one differs by about 2.3 over the
// editor (EditorScaleTests), and a control out of place or a window of the wrong size by more.
constexpr double screenshotDifferenceBound = 1.0;

// The editor-shot tool draws the references; an instrumented build has none.
constexpr bool hasEditorShot = sizeof (TQ3_EDITOR_SHOT) > 1;
} // namespace

// The sizes of the file menu's "Editor Size", chosen with the display's pointer and keys in a
// real window of the host: the host's window and the plug-in's own take each size, a click at the
// scaled place of a caption picks that step, the choice is remembered, and at 150 % and 200 % the
// screen shows the 2x drawing.
TEST (HostedEditor, EveryEditorSizeResizesTheWindowAndKeepsClicksExact)
{
    ASSERT_TRUE (DesktopNames::named);
    SettingsHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    auto loaded = PluginHost::load (bundle, 44100.0, 256);
    ASSERT_TRUE (loaded) << loaded.error;
    auto& plugin = *loaded.instance;
    const auto& params = plugin.getParameters();

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (0);
    editor->setVisible (true);
    settle (600);
    ASSERT_NE (editor->getPeer(), nullptr);
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (800, 450));

    const struct
    {
        int index, percent, width, height;
    } sizes[] = {
        { 2, 150, 1200, 675 }, { 4, 200, 1600, 900 }, { 1, 125, 1000, 563 }, { 3, 175, 1400, 788 }, { 0, 100, 800, 450 }
    };

    const auto shots = juce::SystemStats::getEnvironmentVariable ("TQ3_SCREENSHOT_DIR", {});
    float scale = 1.0f;
    int step = 1;

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.percent);
        // Keys typed into a menu on a busy machine can be lost: try again while the size is not
        // there, from the size the editor is at.
        for (int attempt = 0; attempt < 3 && editor->getWidth() != size.width; ++attempt)
            ASSERT_TRUE (chooseEditorSize (*editor, (float) editor->getWidth() / 800.0f, size.index));

        // The host's window, and the plug-in's window inside it, exactly at the size.
        EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (size.width, size.height));
        int largestWidth = 0, largestHeight = 0, exact = 0;

        for (const auto& window :
             XDisplayProbe::descendantBounds ((unsigned long) (juce::pointer_sized_int) editor->getPeer()->getNativeHandle()))
        {
            largestWidth = std::max (largestWidth, window.getWidth());
            largestHeight = std::max (largestHeight, window.getHeight());
            exact += window.getWidth() == size.width && window.getHeight() == size.height ? 1 : 0;
        }

        EXPECT_GE (exact, 1);
        EXPECT_EQ (largestWidth, size.width);
        EXPECT_EQ (largestHeight, size.height);
        EXPECT_EQ (home.storedSize(), size.percent);
        scale = (float) size.width / 800.0f;

        // What the screen shows, against the 2x drawing scaled to the same size: as much of the
        // window as the screen has room for.
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
        const auto visible = editor->getScreenBounds().getIntersection (screen);
        const auto shown = XDisplayProbe::grab (visible);

        if (shots.isNotEmpty())
            juce::PNGImageFormat().writeImageToStream (
                shown,
                *juce::File (shots).getChildFile ("hosted-editor-" + juce::String (size.percent) + ".png").createOutputStream());

        if ((size.percent == 150 || size.percent == 200) && hasEditorShot)
        {
            const auto reference = editorShot (2, params[7]->getValue(), size.width, size.height);
            ASSERT_TRUE (reference.isValid());
            const double difference = meanDifference (shown, reference.getClippedImage (visible - editor->getScreenPosition()));
            std::cout << "[ measured ] screen at " << size.percent << " % against the scaled 2x drawing: " << difference << "\n";
            EXPECT_LT (difference, screenshotDifferenceBound);
        }

        // A click at the scaled place of a caption of the mid frequency picks that step.
        step = (step + 3) % 11;
        const auto caption = (captionCentre ("meqMidFreqKnob_", step)
                              * juce::Point<float> ((float) size.width / 800.0f, (float) size.height / 450.0f))
                                 .roundToInt()
            + editor->getScreenPosition();
        ASSERT_TRUE (pointer ({ "mousemove", "--sync", juce::String (caption.x), juce::String (caption.y) })
                     && pointer ({ "click", "1" }));
        settle (400);
        EXPECT_NEAR (params[7]->getValue(), (float) step / 10.0f, 1.0e-4f) << "step " << step;
    }

    editor.reset();
    settle (100);
}

// What the settings file says decides the size the next editor opens at; a file that cannot be
// read leaves the editor at 100 %.
TEST (HostedEditor, TheSettingsFileDecidesTheSizeANewEditorOpensAt)
{
    SettingsHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    auto loaded = PluginHost::load (bundle, 44100.0, 256);
    ASSERT_TRUE (loaded) << loaded.error;

    const std::pair<const char*, juce::Rectangle<int>> cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"editorSize\" val=\"150\"/>\n</PROPERTIES>\n",
          { 1200, 675 } },
        { "<PROPERTIES><VALUE name=\"editorSize\" val=\"15", { 800, 450 } },
        { "<PROPERTIES><VALUE name=\"editorSize\" val=\"300\"/></PROPERTIES>", { 800, 450 } },
    };

    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text);
        ASSERT_TRUE (home.settingsFile().getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (home.settingsFile().replaceWithText (text));
        std::unique_ptr<juce::AudioProcessorEditor> editor (loaded.instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getLocalBounds(), expected);
        editor.reset();
        settle (50);
    }
}

namespace
{
/** The largest window below a window, as the X display has it. */
juce::Rectangle<int> largestWindowBelow (juce::Component& window)
{
    int width = 0, height = 0;

    for (const auto& w :
         XDisplayProbe::descendantBounds ((unsigned long) (juce::pointer_sized_int) window.getPeer()->getNativeHandle()))
    {
        width = std::max (width, w.getWidth());
        height = std::max (height, w.getHeight());
    }

    return { width, height };
}

bool clickAt (juce::Point<int> screenPoint)
{
    return pointer ({ "mousemove", "--sync", juce::String (screenPoint.x), juce::String (screenPoint.y) })
        && pointer ({ "click", "1" });
}
} // namespace

// A host whose frame refuses the plug-in's resize request: the host's window, the view and the
// plug-in's window stay at 800 x 450, the editor draws and answers clicks at that size, and the
// refused size is not remembered. The same frame granting the request gets 1200 x 675.
TEST (HostedEditor, AHostThatRefusesAResizeKeepsAConsistentEditor)
{
    ASSERT_TRUE (DesktopNames::named);
    SettingsHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    BareVst3View host (bundle, { 30, 30 });
    ASSERT_TRUE (host.isOpen());
    settle (600);
    auto& window = host.getWindow();
    EXPECT_EQ (host.getViewSize(), juce::Rectangle<int> (800, 450));

    host.setGrantsResizes (false);
    const auto requestsBefore = host.getResizeRequests().size();
    ASSERT_TRUE (chooseEditorSize (window, 1.0f, 2));

    // The plug-in asked for 150 % (the requests before are the view's own size, as it attached),
    // and everything stayed as it was.
    ASSERT_GT (host.getResizeRequests().size(), requestsBefore);
    EXPECT_EQ (host.getResizeRequests()[requestsBefore], juce::Rectangle<int> (1200, 675));
    EXPECT_EQ (host.getViewSize(), juce::Rectangle<int> (800, 450));
    EXPECT_EQ (window.getLocalBounds(), juce::Rectangle<int> (800, 450));
    EXPECT_EQ (largestWindowBelow (window), juce::Rectangle<int> (800, 450));
    EXPECT_EQ (home.storedSize(), 0);

    ASSERT_TRUE (clickAt (window.getScreenPosition() + captionCentre ("meqMidFreqKnob_", 4).roundToInt()));
    settle (400);
    EXPECT_NEAR (host.getParameter (7), 0.4, 1.0e-4);

    const auto refused = XDisplayProbe::grab (window.getScreenBounds());
    const auto shots = juce::SystemStats::getEnvironmentVariable ("TQ3_SCREENSHOT_DIR", {});

    if (shots.isNotEmpty())
        juce::PNGImageFormat().writeImageToStream (refused,
                                                   *juce::File (shots).getChildFile ("refused-150.png").createOutputStream());

    // What the window shows is the editor at 100 %, whole.
    if (hasEditorShot)
    {
        const double difference = meanDifference (refused, editorShot (1, 0.4f, 800, 450));
        std::cout << "[ measured ] screen after the refusal against the 100 % drawing: " << difference << "\n";
        EXPECT_LT (difference, screenshotDifferenceBound);
    }

    // Granted, the same choice takes effect and is remembered.
    host.setGrantsResizes (true);
    ASSERT_TRUE (chooseEditorSize (window, 1.0f, 2));
    EXPECT_EQ (host.getViewSize(), juce::Rectangle<int> (1200, 675));
    EXPECT_EQ (window.getLocalBounds(), juce::Rectangle<int> (1200, 675));
    EXPECT_EQ (largestWindowBelow (window), juce::Rectangle<int> (1200, 675));
    EXPECT_EQ (home.storedSize(), 150);

    ASSERT_TRUE (clickAt (window.getScreenPosition() + (captionCentre ("meqMidFreqKnob_", 8) * 1.5f).roundToInt()));
    settle (400);
    EXPECT_NEAR (host.getParameter (7), 0.8, 1.0e-4);
}

// The first use of the plug-in with an empty home folder, as a DAW opens it: the presets appear,
// and the editor's preset display reads "Init" without the modified mark, as an editor drawn where
// "Init.atqp" is in place shows it, not as one drawn where it is missing ("Init*").
TEST (HostedEditor, AFirstUseShowsInitWithoutTheModifiedMark)
{
    if (! hasEditorShot)
        GTEST_SKIP() << "the editor-shot tool draws the references; this build has none";

    ASSERT_TRUE (DesktopNames::named);
    SettingsHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    const auto init = home.root.getChildFile ("Documents/Brinta/Presets/ARO-TQ3/Init.atqp");
    auto loaded = PluginHost::load (bundle, 44100.0, 256);
    ASSERT_TRUE (loaded) << loaded.error;

    for (int i = 0; i < 500 && ! init.existsAsFile(); ++i)
        settle (10);

    ASSERT_TRUE (init.existsAsFile());
    EXPECT_TRUE (init.getSiblingFile ("Factory").getChildFile ("Drums/Kick Punch.atqp").existsAsFile());

    std::unique_ptr<juce::AudioProcessorEditor> editor (loaded.instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (0);
    editor->setVisible (true);
    settle (800);
    ASSERT_NE (editor->getPeer(), nullptr);

    const juce::Rectangle<int> display (228, 5, 254, 19);
    const auto shown = XDisplayProbe::grab (display + editor->getScreenPosition());
    const auto withInit = editorShotWith ({}).getClippedImage (display);

    // The same drawing where no "Init.atqp" is: the name carries the mark.
    const SettingsHome elsewhere;
    const auto withoutInit = editorShotWith ({}).getClippedImage (display);
    ASSERT_TRUE (shown.isValid() && withInit.isValid() && withoutInit.isValid());

    const double toInit = meanDifference (shown, withInit), toMarked = meanDifference (shown, withoutInit);
    std::cout << "[ measured ] preset display against \"Init\": " << toInit << ", against \"Init*\": " << toMarked << "\n";
    EXPECT_LT (toInit, 0.5);
    EXPECT_GT (toMarked, 4.0 * toInit + 1.0);

    editor.reset();
    settle (100);
}
