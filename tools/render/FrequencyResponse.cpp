#include "tools/render/FrequencyResponse.h"
#include <cmath>
#include <complex>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Long enough for the slowest part of the network (the program equaliser's low boost at
    // 20 Hz settles within a few hundred milliseconds) to have died away.
    constexpr double impulseSeconds = 2.0;

    // The curve stops this close below half the rate, where the oversampled path rolls off.
    constexpr double highestFractionOfRate = 0.49;

    // Below this the magnitude is shown as silence rather than as -infinity.
    constexpr double floorDecibels = -200.0;
}

FrequencyResponse::Values FrequencyResponse::valuesOf (ARO_TQ3AudioProcessor& processor)
{
    Values values {};

    for (int i = 0; i < ARO_TQ3AudioProcessor::numParameters; ++i)
        values[(size_t) i] = processor.getParameter (i);

    return values;
}

std::vector<double> FrequencyResponse::impulseResponse (const Values& values, double sampleRate, int blockSize, int length)
{
    ARO_TQ3AudioProcessor processor;

    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    processor.setBusesLayout (mono);
    processor.setNonRealtime (true);

    for (int i = 0; i < ARO_TQ3AudioProcessor::numParameters; ++i)
        processor.setParameter (i, values[(size_t) i]);

    // The waveshaper is not part of the linear path.
    processor.setParameter (ParameterTable::saturationOn, 0.0f);

    // Everything is set before playback starts, so every ramp is at rest from the first sample.
    processor.prepareToPlay (sampleRate, blockSize);

    std::vector<double> response ((size_t) length);
    juce::AudioBuffer<float> buffer (1, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += blockSize)
    {
        const int n = juce::jmin (blockSize, length - start);
        buffer.setSize (1, n, false, false, true);
        buffer.clear();

        if (start == 0)
            buffer.setSample (0, 0, 1.0f);

        processor.processBlock (buffer, midi);

        for (int i = 0; i < n; ++i)
            response[(size_t) (start + i)] = buffer.getSample (0, i);
    }

    processor.releaseResources();
    return response;
}

double FrequencyResponse::magnitudeAt (const std::vector<double>& impulse, double frequency, double sampleRate)
{
    // The spectrum at one frequency: the impulse response times a unit phasor turning by
    // -2 pi f / rate per sample, summed. The phasor is renormalised now and then so that its
    // length does not drift over hundreds of thousands of multiplications.
    const double w = -2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
    const std::complex<double> rotation (std::cos (w), std::sin (w));
    std::complex<double> phasor (1.0, 0.0), sum (0.0, 0.0);

    for (size_t n = 0; n < impulse.size(); ++n)
    {
        sum += impulse[n] * phasor;
        phasor *= rotation;

        if ((n & 1023) == 1023)
            phasor = std::polar (1.0, w * (double) (n + 1));
    }

    const double magnitude = std::abs (sum);
    return magnitude > 0.0 ? juce::jmax (floorDecibels, 20.0 * std::log10 (magnitude)) : floorDecibels;
}

std::vector<double> FrequencyResponse::frequencies (double sampleRate)
{
    const double top = juce::jmin (highestFrequency, highestFractionOfRate * sampleRate);
    std::vector<double> result;

    if (top <= lowestFrequency)
        return result;

    const int count = (int) std::floor (std::log2 (top / lowestFrequency) * pointsPerOctave);

    for (int k = 0; k <= count; ++k)
        result.push_back (lowestFrequency * std::pow (2.0, (double) k / pointsPerOctave));

    if (result.back() < top * (1.0 - 1.0e-9))
        result.push_back (top);

    return result;
}

std::vector<FrequencyResponse::Point> FrequencyResponse::measure (const Values& values, double sampleRate, int blockSize)
{
    const int length = (int) std::ceil (sampleRate * impulseSeconds);
    const auto impulse = impulseResponse (values, sampleRate, blockSize, length);

    std::vector<Point> points;

    for (double f : frequencies (sampleRate))
        points.push_back ({ f, magnitudeAt (impulse, f, sampleRate) });

    return points;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
