#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A short stereo groove for listening to the equaliser without material of one's own: kick,
    snare and hi-hat made from tone sweeps and noise bursts, a bass line and a soft chord pad,
    so that every band the equaliser touches has something in it. Always the same samples for
    the same rate. */
class DemoSignal
{
public:
    static constexpr double defaultSeconds = 8.0;

    /** The groove at the given rate, peaking at -9 dBFS. */
    static juce::AudioBuffer<float> generate (double sampleRate, double seconds = defaultSeconds);
};
