#pragma once

#include <cmath>
#include <complex>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace dsptest
{
    using Complex = std::complex<double>;

    constexpr double pi = 3.14159265358979323846;

    /** Digital angular frequency (radians per sample) of a frequency in Hz. */
    inline double omega (double hz, float rate)
    {
        return 2.0 * pi * hz / static_cast<double> (rate);
    }

    /** The analog frequency the bilinear transform without prewarping maps omega to:
        s = j * 2 * rate * tan(omega / 2). */
    inline Complex warpedS (double w, float rate)
    {
        return Complex (0.0, 2.0 * static_cast<double> (rate) * std::tan (w / 2.0));
    }

    /** Value of a real polynomial (ascending coefficients) at a complex point. */
    inline Complex evaluate (const double* coefficients, int numCoefficients, Complex x)
    {
        Complex sum = 0.0;
        for (int i = numCoefficients - 1; i >= 0; --i)
            sum = sum * x + coefficients[i];
        return sum;
    }

    /** Response at omega of a direct-form filter given as a0..aN, b0..bN with a0 taken as 1. */
    inline Complex digitalResponse (const double* coefficients, int order, double w)
    {
        const Complex zInverse = std::polar (1.0, -w);
        Complex denominator = 1.0;
        Complex power = 1.0;
        Complex numerator = coefficients[order + 1];
        for (int k = 1; k <= order; ++k)
        {
            power *= zInverse;
            denominator += coefficients[k] * power;
            numerator += coefficients[order + 1 + k] * power;
        }
        return numerator / denominator;
    }

    /** How strongly rounding in the coefficients of a direct-form filter shows in its
        response at omega: sum |a_k| / |A| + sum |b_k| / |B|. Poles and zeros crowding
        near z = 1 (low frequencies at high rates) make it large. */
    inline double responseCondition (const double* coefficients, int order, double w)
    {
        const Complex zInverse = std::polar (1.0, -w);
        Complex a = 1.0, b = coefficients[order + 1], power = 1.0;
        double sumA = 1.0, sumB = std::abs (coefficients[order + 1]);
        for (int k = 1; k <= order; ++k)
        {
            power *= zInverse;
            a += coefficients[k] * power;
            b += coefficients[order + 1 + k] * power;
            sumA += std::abs (coefficients[k]);
            sumB += std::abs (coefficients[order + 1 + k]);
        }
        return sumA / std::abs (a) + sumB / std::abs (b);
    }

    /** Largest acceptable relative error of a response computed from a direct-form filter:
        a few hundred roundings, magnified by the filter's condition at that frequency. */
    inline double responseTolerance (const double* coefficients, int order, double w)
    {
        return 1e-12 + 1e-14 * responseCondition (coefficients, order, w);
    }

    /** Relative distance of two complex values. */
    inline double relativeError (Complex value, Complex reference)
    {
        return std::abs (value - reference) / std::abs (reference);
    }

    /** Discrete-time Fourier transform of a finite signal at one frequency, with the phasor
        recomputed every 4096 samples to keep its rounding from drifting. */
    inline Complex dtft (const std::vector<double>& signal, double w)
    {
        Complex sum = 0.0;
        Complex phasor = 1.0;
        const Complex rotation = std::polar (1.0, -w);
        for (size_t n = 0; n < signal.size(); ++n)
        {
            if (n % 4096 == 0)
                phasor = std::polar (1.0, -w * static_cast<double> (n));
            sum += signal[n] * phasor;
            phasor *= rotation;
        }
        return sum;
    }

    /** Text of a number for test properties. */
    inline std::string numberText (double value)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%.3g", value);
        return text;
    }

    /** Test frequencies in Hz, spread over the audio band. */
    inline const std::vector<double>& testFrequencies()
    {
        static const std::vector<double> frequencies { 15.0, 40.0, 90.0, 160.0, 300.0, 700.0, 1200.0,
                                                       2500.0, 4700.0, 8000.0, 12000.0, 16000.0, 21000.0 };
        return frequencies;
    }

    /** Selector values on both sides of each row edge: the edge itself, the float just above
        it, and finally 1. */
    inline std::vector<float> edgesAndNeighbours (std::initializer_list<float> edges)
    {
        std::vector<float> values;
        for (const float edge : edges)
        {
            values.push_back (edge);
            values.push_back (std::nextafter (edge, 2.0f));
        }
        values.push_back (1.0f);
        return values;
    }

    /** Sets a filter running until its coefficient ramp is over, feeding it silence. */
    template <class Filter>
    void settle (Filter& filter)
    {
        for (int i = 0; i < filter.getRampLength() + 1; ++i)
        {
            double silence = 0.0;
            filter.processMono (silence);
        }
    }
}
