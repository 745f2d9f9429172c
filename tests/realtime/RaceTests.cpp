#include "processor/ARO_TQ3AudioProcessor.h"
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

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
