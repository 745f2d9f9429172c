#pragma once

#include "processor/ParameterTable.h"

#include <juce_core/juce_core.h>
#include <atomic>

/** One of the 12 preset slots (the host's programs): two complete settings, channel A and
    channel B, each remembering the preset file it came from. Values are read and written whole
    by several threads without a lock, so each is a relaxed atomic. */
struct PresetSlot
{
    static constexpr int numChannels = 2;

    std::atomic<int> activeChannel { 0 };                // 0 = A, 1 = B
    juce::String presetPath[numChannels];                // relative to the preset folder, with extension
    std::atomic<float> channelValues[numChannels][ParameterTable::numParameters] {};
};
