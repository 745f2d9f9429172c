#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"
#include <array>
#include <vector>

/** The magnitude response of one setting's linear path, measured as a host would hear it: a
    unit impulse is run through a fresh processor that carries the setting with the saturation
    switched off, and the impulse response is evaluated at log-spaced frequencies. */
class FrequencyResponse
{
public:
    using Values = std::array<float, ARO_TQ3AudioProcessor::numParameters>;

    static constexpr double lowestFrequency = 20.0;
    static constexpr double highestFrequency = 20000.0;

    /** Points per octave on the log axis. */
    static constexpr int pointsPerOctave = 48;

    struct Point
    {
        double frequency;   // Hz
        double decibels;    // magnitude
    };

    /** The 22 values a processor shows for its active channel. */
    static Values valuesOf (ARO_TQ3AudioProcessor& processor);

    /** The impulse response of the setting's linear path, `length` samples long. */
    static std::vector<double> impulseResponse (const Values& values, double sampleRate, int blockSize, int length);

    /** The response from 20 Hz to 20 kHz (or to just below half the rate, if that is lower). */
    static std::vector<Point> measure (const Values& values, double sampleRate, int blockSize);

    /** The magnitude of the impulse response's spectrum at one frequency, in dB. */
    static double magnitudeAt (const std::vector<double>& impulse, double frequency, double sampleRate);

    /** The frequencies `measure` evaluates at a given rate. */
    static std::vector<double> frequencies (double sampleRate);
};
