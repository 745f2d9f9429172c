#include "tools/render/DemoSignal.h"
#include <cmath>

namespace
{
    constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;

    constexpr double beatsPerMinute = 100.0;
    constexpr double peakLevel = 0.354813389;   // -9 dBFS, room for the boosts of the presets

    // Sixteenth-note patterns over one bar: 1 = hit.
    constexpr int kickPattern[16]  = { 1,0,0,0, 0,0,1,0, 1,0,0,0, 0,0,0,0 };
    constexpr int snarePattern[16] = { 0,0,0,0, 1,0,0,0, 0,0,0,0, 1,0,0,1 };
    constexpr int hatPattern[16]   = { 1,0,1,0, 1,0,1,1, 1,0,1,0, 1,0,1,0 };

    // The bass line, one note per eighth, as MIDI note numbers (E1 to A1 and back).
    constexpr int bassNotes[8] = { 28, 28, 31, 28, 33, 33, 31, 26 };

    // The pad: an E minor chord, then C major, two bars each.
    constexpr int padChords[2][3] = { { 52, 55, 59 }, { 48, 52, 55 } };

    double noteFrequency (int midiNote)
    {
        return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
    }

    /** A one-pole filter for shaping the noise bursts. */
    struct OnePole
    {
        double state = 0.0;

        double lowPass (double x, double coefficient)
        {
            state += coefficient * (x - state);
            return state;
        }
    };
}

juce::AudioBuffer<float> DemoSignal::generate (double sampleRate, double seconds)
{
    const int length = juce::jmax (0, (int) std::lround (sampleRate * seconds));
    juce::AudioBuffer<float> buffer (2, length);
    buffer.clear();

    juce::Random random (0x5a17);
    const double sixteenth = 60.0 / beatsPerMinute / 4.0;

    OnePole snareTone, hatBody[2], bassFilter;
    double bassPhase = 0.0, kickPhase = 0.0;
    double padPhases[3] = {};

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sampleRate;
        const int step = (int) std::floor (t / sixteenth);
        const double sinceStep = t - step * sixteenth;
        const int stepInBar = step % 16;

        // Kick: a sine falling from 120 Hz to 45 Hz with a fast decay.
        double kick = 0.0;

        if (kickPattern[stepInBar] != 0)
        {
            const double frequency = 45.0 + 75.0 * std::exp (-sinceStep * 30.0);
            kickPhase += twoPi * frequency / sampleRate;
            kick = std::sin (kickPhase) * std::exp (-sinceStep * 9.0);
        }
        else
        {
            kickPhase = 0.0;
        }

        // Snare: a noise burst softened by a low-pass, over a short 190 Hz body.
        double snare = 0.0;

        if (snarePattern[stepInBar] != 0)
        {
            const double noise = random.nextDouble() * 2.0 - 1.0;
            snare = 0.7 * snareTone.lowPass (noise, 0.45) * std::exp (-sinceStep * 22.0)
                  + 0.4 * std::sin (twoPi * 190.0 * sinceStep) * std::exp (-sinceStep * 30.0);
        }

        // Hi-hat: noise minus its low-passed self, very short; panned slightly right.
        double hat[2] = {};

        if (hatPattern[stepInBar] != 0)
        {
            const double envelope = std::exp (-sinceStep * 70.0);

            for (int c = 0; c < 2; ++c)
            {
                const double noise = random.nextDouble() * 2.0 - 1.0;
                hat[c] = (noise - hatBody[c].lowPass (noise, 0.3)) * envelope * (c == 0 ? 0.22 : 0.3);
            }
        }

        // Bass: a rounded sawtooth, one note per eighth, each plucked.
        const int eighth = (step / 2) % 8;
        const double sinceEighth = t - (step / 2) * 2.0 * sixteenth;
        bassPhase += noteFrequency (bassNotes[eighth]) / sampleRate;
        bassPhase -= std::floor (bassPhase);
        const double saw = 2.0 * bassPhase - 1.0;
        const double bass = bassFilter.lowPass (saw, 0.06) * (0.55 + 0.45 * std::exp (-sinceEighth * 8.0));

        // Pad: three soft triangle-like voices, swapping chords every two bars.
        const auto& chord = padChords[(step / 32) % 2];
        double pad = 0.0;

        for (int v = 0; v < 3; ++v)
        {
            padPhases[v] += noteFrequency (chord[v]) / sampleRate;
            padPhases[v] -= std::floor (padPhases[v]);
            pad += std::sin (twoPi * padPhases[v]) + 0.2 * std::sin (3.0 * twoPi * padPhases[v]);
        }

        const double centre = 0.9 * kick + 0.6 * snare + 0.5 * bass;
        buffer.setSample (0, i, (float) (centre + hat[0] + 0.05 * pad));
        buffer.setSample (1, i, (float) (centre + hat[1] + 0.04 * pad));
    }

    const float peak = buffer.getMagnitude (0, length);

    if (peak > 0.0f)
        buffer.applyGain ((float) peakLevel / peak);

    // Short fades so the file starts and ends without a click.
    const int fade = juce::jmin (length / 2, (int) (0.005 * sampleRate));

    if (fade > 0)
    {
        buffer.applyGainRamp (0, fade, 0.0f, 1.0f);
        buffer.applyGainRamp (length - fade, fade, 1.0f, 0.0f);
    }

    return buffer;
}
