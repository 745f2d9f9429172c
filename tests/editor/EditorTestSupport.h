#pragma once

#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include "resources/SkinImages.h"
#include "tests/controls/ControlsTestSupport.h"

#include <functional>
#include <vector>

namespace EditorTest
{
using ControlsTest::click;
using ControlsTest::mouseEventAt;
using ControlsTest::pump;

/** Everything the host hears from the processor: parameter changes in order, and display updates. */
struct HostRecorder : juce::AudioProcessorListener
{
    struct Change
    {
        int index;
        float value;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
        gestures += "v" + juce::String (index) + " ";
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        gestures += "[" + juce::String (index) + " ";
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        gestures += "]" + juce::String (index) + " ";
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override   { ++displayUpdates; }

    void clear()
    {
        changes.clear();
        gestures.clear();
        displayUpdates = 0;
    }

    std::vector<Change> changes;

    /** What the host heard, in order: "[i " a gesture on parameter i begins, "vi " a value of
        parameter i, "]i " the gesture ends. */
    juce::String gestures;
    int displayUpdates = 0;
};

/** The editor with its file menu answered by the test instead of a popup, and the desktop's
    viewer and browser replaced by a record of what would have been opened. */
class TestableEditor : public ARO_TQ3AudioProcessorEditor
{
public:
    using ARO_TQ3AudioProcessorEditor::ARO_TQ3AudioProcessorEditor;

    int menuAnswer = 0;
    std::function<void()> whileMenuIsOpen;
    juce::StringArray menuTexts;
    juce::PopupMenu shownMenu;
    juce::File openedDocument;
    juce::String openedAddress;

protected:
    int runFileMenu (juce::PopupMenu& menu) override
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            menuTexts.add (it.getItem().isSeparator ? "-" : it.getItem().text);

        shownMenu = menu;

        const int answer = menuAnswer;

        if (whileMenuIsOpen)
            whileMenuIsOpen();

        return answer;
    }

    void openDocument (const juce::File& document) override   { openedDocument = document; }
    void openWebPage (const juce::URL& address) override       { openedAddress = address.toString (true); }
};

/**
    A fresh documents folder with an empty preset folder, a processor whose host is recorded, and
    an editor built on it without a host or a window.
*/
class EditorFixture : public ControlsTest::PresetFolderTest
{
protected:
    void SetUp() override
    {
        ControlsTest::PresetFolderTest::SetUp();
        processor.addListener (&recorder);
    }

    void TearDown() override
    {
        editor.reset();
        processor.removeListener (&recorder);
        ControlsTest::PresetFolderTest::TearDown();
    }

    /** Opens the editor and lets its first tick run, as a window would. */
    TestableEditor& open()
    {
        editor = std::make_unique<TestableEditor> (processor);
        editor->timerCallback();
        return *editor;
    }

    template <typename ComponentClass = juce::Component>
    ComponentClass& child (const char* name)
    {
        auto* c = dynamic_cast<ComponentClass*> (editor->findChild (name));
        EXPECT_NE (c, nullptr) << name;

        if (c == nullptr)
            throw std::runtime_error (std::string ("no child ") + name);

        return *c;
    }

    /** The control bound to a parameter, of the given class. */
    template <typename ControlClass>
    ControlClass& boundTo (int parameterIndex)
    {
        for (auto* c : editor->getChildren())
            if (editor->parameterOf (c) == parameterIndex)
                if (auto* control = dynamic_cast<ControlClass*> (c))
                    return *control;

        throw std::runtime_error ("no control for parameter " + std::to_string (parameterIndex));
    }

    juce::Slider& knob (int parameterIndex)    { return boundTo<juce::Slider> (parameterIndex); }
    juce::Button& toggle (int parameterIndex)  { return boundTo<juce::Button> (parameterIndex); }

    BrintaAroTQ3PresetMenu& presetMenu()   { return child<BrintaAroTQ3PresetMenu> ("presetMenu_"); }

    /** Writes a real preset file below the preset folder with one value changed. */
    juce::File writePreset (const juce::String& relativePath, int index, float value)
    {
        ARO_TQ3AudioProcessor source;
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        source.setParameter (index, value);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
        const auto file = folder.getChildFile (relativePath);
        ControlsTest::writePreset (source, file);
        return file;
    }

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    float value (int index)                      { return processor.getParameter (index); }
    void hostSets (int index, float v)           { processor.setParameter (index, v); }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    HostRecorder recorder;
    std::unique_ptr<TestableEditor> editor;
};

/** A component as it draws itself, without a window. */
inline juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), false, 1.0f);
}

/** True when two pictures of the same size have the same pixels. */
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** How a kick button of that size looks at rest with the given strip. */
inline juce::Image restingFace (const juce::String& role, juce::Rectangle<int> bounds)
{
    Brinta2StateKickButton reference ("reference");
    reference.setImage (SkinImages::load (role));
    reference.setBounds (bounds);
    return snapshot (reference);
}
} // namespace EditorTest
