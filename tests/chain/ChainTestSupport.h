#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace chaintest
{
constexpr double pi = 3.14159265358979323846;

/** The response of a linear filter to a unit impulse, one sample per call of `process`. */
inline std::vector<double> impulseResponse (const std::function<double (double)>& process, int length)
{
    std::vector<double> h (static_cast<size_t> (length));
    for (int n = 0; n < length; ++n)
        h[static_cast<size_t> (n)] = process (n == 0 ? 1.0 : 0.0);
    return h;
}

/** Discrete-time Fourier transform of a finite sequence at `cycles` per sample. */
inline std::complex<double> dtft (const std::vector<double>& h, double cycles)
{
    // Rotate by a recurrence re-anchored every 1024 samples, so that rounding does not build up.
    std::complex<double> sum = 0.0;
    const std::complex<double> step = std::polar (1.0, -2.0 * pi * cycles);
    std::complex<double> rotor = 1.0;
    for (size_t n = 0; n < h.size(); ++n)
    {
        if (n % 1024 == 0)
            rotor = std::polar (1.0, -2.0 * pi * cycles * static_cast<double> (n));
        sum += h[n] * rotor;
        rotor *= step;
    }
    return sum;
}

inline double decibels (double magnitude)
{
    return 20.0 * std::log10 (magnitude);
}

/** Amplitude of the component at `cycles` per sample, by projection on sine and cosine over
    a whole number of periods starting at `start`. */
inline double toneAmplitude (const std::vector<float>& x, size_t start, size_t length, double cycles)
{
    double c = 0.0, s = 0.0;
    for (size_t n = 0; n < length; ++n)
    {
        const double phase = 2.0 * pi * cycles * static_cast<double> (n);
        c += x[start + n] * std::cos (phase);
        s += x[start + n] * std::sin (phase);
    }
    return 2.0 * std::hypot (c, s) / static_cast<double> (length);
}

inline std::vector<float> sine (size_t length, double cycles, double amplitude)
{
    std::vector<float> x (length);
    for (size_t n = 0; n < length; ++n)
        x[n] = static_cast<float> (amplitude * std::sin (2.0 * pi * cycles * static_cast<double> (n)));
    return x;
}

inline std::vector<float> noise (size_t length, float level, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-level, level);
    std::vector<float> x (length);
    for (float& v : x)
        v = uniform (random);
    return x;
}

inline std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

inline std::uint64_t bitsOf (double x)
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}
} // namespace chaintest
