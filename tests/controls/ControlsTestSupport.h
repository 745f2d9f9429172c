#pragma once

#include "controls/BrintaAroTQ3PresetMenu.h"
#include "processor/ARO_TQ3AudioProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace ControlsTest
{
/** A mouse event at a point of `target`, as the framework delivers one. */
inline juce::MouseEvent mouseEventAt (juce::Component& target, juce::Point<int> position, int clicks = 1,
                                      juce::Point<int> downPosition = { -1, -1 })
{
    const auto now = juce::Time::getCurrentTime();
    const auto down = downPosition.x < 0 ? position : downPosition;
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, position.toFloat(), juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, &target, &target, now, down.toFloat(), now, clicks, false);
}

/** A left click on a button, unless a modal component blocks it: enter, press, release. */
inline bool click (juce::Button& button)
{
    if (button.isCurrentlyBlockedByAnotherModalComponent() || ! button.isVisible())
        return false;

    // Button keeps its mouse handlers protected; they are the component's public ones.
    juce::Component& c = button;
    const auto centre = button.getLocalBounds().getCentre();
    c.mouseEnter (mouseEventAt (button, centre));
    c.mouseDown (mouseEventAt (button, centre));
    c.mouseUp (mouseEventAt (button, centre));
    return true;
}

/** Runs the message loop for a while, so that asynchronous messages and timers are delivered. */
inline void pump (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** The direct child of a component with the given name, cast to its class. */
template <typename ComponentClass>
ComponentClass* child (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            return dynamic_cast<ComponentClass*> (c);

    return nullptr;
}

/**
    A fresh home folder (and with it a fresh documents folder and preset folder) for every test,
    set before anything asks for the documents folder, and removed afterwards.
*/
class TemporaryHome
{
public:
    TemporaryHome()
        : savedHome (std::getenv ("HOME"))
    {
        // Test programs run side by side under CTest: each takes a name of its own.
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("tq3-controls-home-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        root.createDirectory();
        ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        root.deleteRecursively (false);
    }

    const juce::File& getRoot() const noexcept   { return root; }

private:
    juce::String savedHome;
    juce::File root;
};

/** Writes a real preset file: the processor's preset document as the plug-in writes it. */
inline void writePreset (ARO_TQ3AudioProcessor& processor, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (processor.createPresetDocument()->writeTo (file, {}));
}

/** Counts the processor's host display updates. */
struct HostDisplayCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++updates; }
    int updates = 0;
};

/** A fresh home with an empty preset folder, a processor whose active preset is "Init.atqp" and
    a count of its host display updates. Components come in the fixtures built on it. */
class PresetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = ARO_TQ3AudioProcessor::presetFolder();
        ASSERT_TRUE (folder.isAChildOf (home.getRoot()));
        ASSERT_TRUE (folder.createDirectory().wasOk());
        processor.setActivePresetPath ("Init.atqp");
        processor.addListener (&host);
    }

    void TearDown() override { processor.removeListener (&host); }

    /** Roots a preset menu in the preset folder with the preset pattern, as the editor does. */
    void attach (BrintaOptionMenuTree& menu) const
    {
        menu.setRootFolder (folder.getFullPathName());
        menu.setWildcard ("*.atqp");
    }

    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    ARO_TQ3AudioProcessor processor;
    HostDisplayCounter host;
    juce::File folder;
};
} // namespace ControlsTest
