#include "editor/EditorLayout.h"
#include "editor/EditorSize.h"
#include "editor/UserSettings.h"
#include "tests/editor/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
struct ExpectedSize
{
    int percent;
    int width, height;
};

// Every size the file menu offers and the editor's bounds at it, halves rounded up.
constexpr ExpectedSize expectedSizes[] = {
    { 100, 800, 450 }, { 125, 1000, 563 }, { 150, 1200, 675 }, { 175, 1400, 788 }, { 200, 1600, 900 },
};

/** The editor in a fresh home whose settings file the test writes. */
class EditorSizeTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        // The settings file belongs to the temporary home, not to the configuration of whoever
        // runs the tests.
        if (const char* xdg = std::getenv ("XDG_CONFIG_HOME"))
            savedXdg = xdg;

        ::unsetenv ("XDG_CONFIG_HOME");
        EditorFixture::SetUp();
    }

    void TearDown() override
    {
        EditorFixture::TearDown();

        if (savedXdg.isNotEmpty())
            ::setenv ("XDG_CONFIG_HOME", savedXdg.toRawUTF8(), 1);
    }

    static void writeSettings (const juce::String& text)
    {
        const auto file = UserSettings::file();
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    static int menuItemOf (int percent)
    {
        for (size_t i = 0; i < EditorSize::offered.size(); ++i)
            if (EditorSize::offered[i] == percent)
                return EditorSize::firstMenuItem + (int) i;

        return 0;
    }

    /** Opens the file menu through the file button and dismisses it. */
    void chooseNothingFromTheFileMenu()
    {
        editor->menuAnswer = 0;
        editor->menuTexts.clear();
        ASSERT_TRUE (click (child<juce::Button> ("fileButton_")));
    }

    /** The "Editor Size" sub-menu as the file button shows it: its items and the ticked one. */
    juce::String sizeMenuAsShown()
    {
        chooseNothingFromTheFileMenu();
        juce::String shown;

        for (juce::PopupMenu::MenuItemIterator it (editor->shownMenu, true); it.next();)
            if (! it.getItem().isSeparator && it.getItem().itemID >= EditorSize::firstMenuItem)
                shown << it.getItem().text << (it.getItem().isTicked ? "*" : "") << "|";

        return shown;
    }

    juce::String savedXdg;
};
} // namespace

TEST_F (EditorSizeTest, EverySizeOfTheMenuResizesTheEditorAndScalesEveryChildInPlace)
{
    open();
    editor->setVisible (true);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 800, 450));
    EXPECT_EQ (sizeMenuAsShown(), "100 %*|125 %|150 %|175 %|200 %|");

    // The file menu ends with the sub-menu, after a separator.
    chooseNothingFromTheFileMenu();
    EXPECT_TRUE (editor->menuTexts.joinIntoString ("|").endsWith ("|Show Values|-|Editor Size"));

    for (const auto& expected : expectedSizes)
    {
        SCOPED_TRACE (expected.percent);
        editor->performFileMenuItem (menuItemOf (expected.percent));
        EXPECT_EQ (editor->getEditorSize(), expected.percent);
        EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (expected.width, expected.height));
        EXPECT_EQ (EditorSize::preferred(), expected.percent);
        EXPECT_TRUE (sizeMenuAsShown().contains (EditorSize::menuText (expected.percent) + "*"));

        // Every child keeps its bounds in the layout and covers its scaled place; hidden panels too.
        const float sx = (float) expected.width / 800.0f, sy = (float) expected.height / 450.0f;

        for (const auto& control : EditorLayout::controls)
        {
            const auto& c = child (control.name);
            const juce::Rectangle<int> layout { control.bounds.x, control.bounds.y, control.bounds.width, control.bounds.height };
            EXPECT_EQ (c.getBounds(), layout) << control.name;
            const auto shown = c.getBoundsInParent();
            EXPECT_NEAR (shown.getX(), layout.getX() * sx, 1.0) << control.name;
            EXPECT_NEAR (shown.getBottom(), layout.getBottom() * sy, 1.0) << control.name;
        }

        // A press at the scaled place of a caption picks its step: the point goes through the
        // editor's hit-testing down to the selector, in the layout's coordinates.
        auto& selector = child<BrintaAroKnob> ("meqMidFreqKnob_");
        const int step = expected.percent / 25 - 2; // a different step at each size: 2 to 6
        const auto caption = (selector.getStepAreas()[(size_t) step].getCentre() + selector.getPosition()).toFloat();
        const auto onEditor = juce::Point<float> (caption.x * sx, caption.y * sy).roundToInt();
        auto* hit = editor->getComponentAt (onEditor);
        ASSERT_EQ (hit, &selector);
        const auto local = selector.getLocalPoint (editor.get(), onEditor);
        selector.mouseDown (mouseEventAt (selector, local));
        selector.mouseUp (mouseEventAt (selector, local));
        pump (30);
        EXPECT_NEAR (value (ParameterTable::meqMidFreq), (float) step / 10.0f, 1.0e-6f);
    }

    // Back at 100 % nothing is transformed: the editor is what it always was.
    editor->performFileMenuItem (menuItemOf (100));
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (800, 450));

    for (const auto& control : EditorLayout::controls)
        EXPECT_FALSE (child (control.name).isTransformed()) << control.name;
}

TEST_F (EditorSizeTest, TheSettingsFileDecidesTheSizeANewEditorOpensAt)
{
    const struct
    {
        const char* what;
        const char* text; // nullptr: no file
        int width, height;
    } cases[] = {
        { "no settings file", nullptr, 800, 450 },
        { "150", "<PROPERTIES><VALUE name=\"editorSize\" val=\"150\"/></PROPERTIES>", 1200, 675 },
        { "200 beside another key",
          "<PROPERTIES><VALUE name=\"showValues\" val=\"1\"/><VALUE name=\"editorSize\" val=\"200\"/></PROPERTIES>", 1600, 900 },
        { "damaged file", "<PROPERTIES><VALUE name=\"editorSize\" val=\"150\"", 800, 450 },
        { "binary junk", "\x01\x02\xff\xfe", 800, 450 },
        { "a size not offered", "<PROPERTIES><VALUE name=\"editorSize\" val=\"130\"/></PROPERTIES>", 800, 450 },
        { "a negative size", "<PROPERTIES><VALUE name=\"editorSize\" val=\"-150\"/></PROPERTIES>", 800, 450 },
        { "a word", "<PROPERTIES><VALUE name=\"editorSize\" val=\"large\"/></PROPERTIES>", 800, 450 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        UserSettings::file().deleteFile();

        if (c.text != nullptr)
            writeSettings (c.text);

        open();
        EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (c.width, c.height));
        EXPECT_EQ (editor->getEditorSize(), EditorSize::percentOf (editor->getLocalBounds()));
        editor.reset();
    }
}

namespace
{
/** A host's window around the editor: one that follows the editor's size, or one that keeps
    its own, as a host that refuses a resize does. */
struct HostWindow : juce::Component
{
    explicit HostWindow (bool followsIn)
        : follows (followsIn)
    {
    }

    void childBoundsChanged (juce::Component* child) override
    {
        if (follows && child != nullptr)
            setSize (child->getBoundsInParent().getWidth(), child->getBoundsInParent().getHeight());
    }

    bool follows;
};
} // namespace

TEST_F (EditorSizeTest, AWindowThatKeepsItsSizeKeepsTheEditorAndThePreferenceAsTheyWere)
{
    for (bool follows : { true, false })
    {
        SCOPED_TRACE (follows ? "window follows" : "window keeps its size");
        UserSettings::file().deleteFile();
        open();

        HostWindow window (follows);
        window.setVisible (true);
        window.setSize (800, 450);
        window.addAndMakeVisible (*editor);

        editor->performFileMenuItem (menuItemOf (150));

        const auto expected = follows ? juce::Rectangle<int> (1200, 675) : juce::Rectangle<int> (800, 450);
        EXPECT_EQ (editor->getLocalBounds(), expected);
        EXPECT_EQ (window.getLocalBounds(), expected);
        EXPECT_EQ (editor->getEditorSize(), follows ? 150 : 100);
        EXPECT_EQ (EditorSize::preferred(), follows ? 150 : 100);
        EXPECT_EQ (child ("alert_").isTransformed(), follows);

        // The editor draws and answers the pointer for the size it has: the power button sits
        // in the window's top right corner either way.
        const auto corner = juce::Point<int> (expected.getWidth() - 5, 5);
        EXPECT_EQ (window.getComponentAt (corner), &child ("bypassButton_"));

        window.removeChildComponent (editor.get());
        editor.reset();
    }
}

TEST_F (EditorSizeTest, AHostThatForcesAnotherSizeGetsAConsistentEditor)
{
    open();
    editor->setVisible (true);

    // A plug-in wrapper that fits the editor to whatever window its host gives it.
    for (const auto& expected : expectedSizes)
    {
        SCOPED_TRACE (expected.percent);
        editor->setBounds (0, 0, expected.width, expected.height);
        EXPECT_EQ (editor->getEditorSize(), expected.percent);
        EXPECT_EQ (editor->getComponentAt (juce::Point<int> (expected.width - 5, 5)), &child ("bypassButton_"));
    }

    // A size that is none of them: the layout still fills it exactly.
    editor->setBounds (0, 0, 900, 600);
    EXPECT_EQ (editor->getComponentAt (juce::Point<int> (895, 5)), &child ("bypassButton_"));
    EXPECT_EQ (child ("savePresetBrowser_").getBoundsInParent(), juce::Rectangle<int> (900, 600));
}
