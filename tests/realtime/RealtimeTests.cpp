/*
 * Checks that processBlock allocates nothing on the heap for three bus layouts at two sample
 * rates, while parameters change between blocks and block lengths vary. It also checks that the
 * counter it relies on does see a new and a malloc.
 */
#include "AllocationCounter.h"
#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // A count of 1 gives a mono bus and any other count a stereo one.
    juce::AudioProcessor::BusesLayout layoutOf (int ins, int outs)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (ins == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        layout.outputBuses.add (outs == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        return layout;
    }
}

TEST (Realtime, ProcessBlockNeverAllocates)
{
    const std::pair<int, int> layouts[] = { { 2, 2 }, { 1, 2 }, { 1, 1 } };

    for (auto [ins, outs] : layouts)
    {
        for (double rate : { 44100.0, 96000.0 })
        {
            ARO_TQ3AudioProcessor p;
            ASSERT_TRUE (p.setBusesLayout (layoutOf (ins, outs)));
            // Prepared for 512 samples, the longest block the loop hands over.
            p.prepareToPlay (rate, 512);

            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (3);
            long allocations = 0;

            for (int block = 0; block < 400; ++block)
            {
                // Every kind of change a host sends: amounts, selectors, switches and bypass.
                p.setParameter (ParameterTable::meqMidDip, random.nextFloat());
                p.setParameter (ParameterTable::eqpHighBoost, random.nextFloat());
                p.setParameter (ParameterTable::inputVol, random.nextFloat());
                p.setParameter (ParameterTable::meqLowFreq, (float) (block % 5) / 4.0f);
                p.setParameter (ParameterTable::eqpHighBoostFreq, (float) (block % 7) / 6.0f);
                p.setParameter (ParameterTable::saturationOn, (float) ((block / 7) % 2));
                p.setParameter (ParameterTable::meqOn, (float) ((block / 11) % 2));
                p.setParameter (ParameterTable::eqpOn, (float) ((block / 13) % 2));
                p.setParameter (ParameterTable::phaseOn, (float) ((block / 17) % 2));
                // Goes to 0, which bypasses, on every 29th block starting with block 0, and back
                // to 1 on the next.
                p.setParameter (ParameterTable::bypass, block % 29 == 0 ? 0.0f : 1.0f);

                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                        buffer.setSample (c, i, random.nextFloat() - 0.5f);

                // Every 37th block, including block 0, is empty; the rest run 512, 412 or 312
                // samples by block % 3, so block 4 gets 412.
                const int n = block % 37 == 0 ? 0 : 512 - (block % 3) * 100;
                // Built before the scope opens, so constructing the view is not counted against
                // processBlock.
                juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, n);

                // Opened after parameters and samples are set, so only processBlock's own
                // allocations are counted.
                AllocationCounter::CountAllocations scope;
                p.processBlock (view, midi);
                allocations += scope.allocations();
            }

            EXPECT_EQ (allocations, 0) << ins << "->" << outs << " at " << rate;
        }
    }
}

TEST (Realtime, CounterSeesAllocations)
{
    // Kept in volatile places so the compiler cannot leave the allocations out.
    static int* volatile object;
    static void* volatile block;

    AllocationCounter::CountAllocations scope;
    object = new int (3);
    block = std::malloc (16);
    // Two, not three: operator new calls __libc_malloc directly rather than malloc, so the new
    // counts once.
    EXPECT_EQ (scope.allocations(), 2);
    delete object;
    std::free (block);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
