#include "processor/ARO_TQ3AudioProcessor.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// Host automation from one thread while another runs the audio: built with the thread
// sanitizer by ./tq3 test, where any data race fails the run.
TEST (Races, ParameterChangesDuringProcessing)
{
    ARO_TQ3AudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    std::atomic<bool> done { false };

    std::thread automation ([&]
    {
        juce::Random random (5);
        int i = 0;

        while (! done.load())
        {
            p.setParameter (i % 22, random.nextFloat());
            (void) p.getParameter ((i + 5) % 22);
            (void) p.getParameterText ((i + 9) % 22);
            ++i;
        }
    });

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    for (int block = 0; block < 300; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (c, i, 0.25f * std::sin (0.05f * (float) (block * 256 + i)));

        p.processBlock (buffer, midi);
    }

    done = true;
    automation.join();

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            EXPECT_TRUE (std::isfinite (buffer.getSample (c, i)));
}

// A session as a host runs it: a project's state loaded and programs switched on the host's
// thread while another reads the program names, the audio runs, and the editor's timer keeps
// its controls, A/B switch and preset name in step on the message thread.
TEST (Races, StatesProgramsNamesAndTheEditorTogether)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ARO_TQ3AudioProcessor p;
    p.prepareToPlay (48000.0, 256);

    // Two saved states with different paths, values and selections.
    juce::MemoryBlock states[2];

    for (int k = 0; k < 2; ++k)
    {
        ARO_TQ3AudioProcessor source;

        for (int slot = 0; slot < 12; ++slot)
        {
            source.setCurrentProgram (slot);
            source.setActivePresetPath ("Folder" + juce::String (k) + juce::File::getSeparatorString()
                                        + "Preset " + juce::String (slot) + ".atqp");
            source.setParameter ((slot + k) % 22, 0.25f * (float) (k + 1));
        }

        source.setCurrentProgram (k * 5);
        source.getStateInformation (states[k]);
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* timer = dynamic_cast<juce::Timer*> (editor.get());
    ASSERT_NE (timer, nullptr);

    std::atomic<bool> done { false };

    std::thread host ([&]
    {
        for (int i = 0; ! done.load(); ++i)
        {
            if (i % 3 == 0)
                p.setStateInformation (states[i % 2].getData(), (int) states[i % 2].getSize());
            else
                p.setCurrentProgram ((i * 7) % 12);
        }
    });

    std::thread names ([&]
    {
        juce::int64 length = 0;

        while (! done.load())
            for (int program = 0; program < 12; ++program)
                length += p.getProgramName (program).length() + p.getActivePresetPath().length();

        EXPECT_GT (length, 0);
    });

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! done.load())
        {
            buffer.clear();
            p.processBlock (buffer, midi);
        }
    });

    for (int tick = 0; tick < 200; ++tick)
    {
        timer->timerCallback();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    done = true;
    host.join();
    names.join();
    audio.join();

    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
