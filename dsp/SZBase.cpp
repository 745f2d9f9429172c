/*
 * Turns a circuit's analog polynomials in s into digital filter coefficients by expanding the
 * bilinear substitution term by term, and supplies the helpers that ramp a filter's live
 * coefficients towards new targets. computeDigitalCoefficients calls bilinearCoefficient once per
 * power of z^-1 for each polynomial and divides by the denominator's constant term.
 * computeRampSteps then spreads each change evenly over the ramp length. silenceCoefficients gives
 * a start that outputs zero, and both ramp lengths are picked by rate band.
 */
#include "dsp/SZBase.h"

#include <algorithm>
#include <initializer_list>

namespace
{
    double factorial (int n) noexcept
    {
        double result = 1.0;
        for (int i = 2; i <= n; ++i)
            result *= static_cast<double> (i);
        return result;
    }

    // K^exponent by repeated squaring.
    double integerPower (double base, int exponent) noexcept
    {
        double result = 1.0;
        while (exponent > 0)
        {
            if ((exponent & 1) != 0)
                result *= base;
            base *= base;
            exponent >>= 1;
        }
        return result;
    }
}

void SZBase::prepareCoefficients() {}

double SZBase::bilinearCoefficient (const double* polynomial, int order, int k, float rate) noexcept
{
    // At 48000 Hz K is 96000, so an s^2 coefficient is scaled by 9.216e9.
    const double K = 2.0 * static_cast<double> (rate);
    double sum = 0.0;

    for (int i = 0; i <= order; ++i)
    {
        // s^i becomes K^i (1 - z^-1)^i (1 + z^-1)^(order - i); collect the z^-k term of that product.
        double binomialSum = 0.0;
        // j counts the (1 - z^-1) factors taken; these bounds keep every factorial argument
        // non-negative, e.g. order 2, i 1, k 2 allows only j = 1.
        const int jFirst = std::max (0, i + k - order);
        const int jLast = std::min (i, k);

        for (int j = jFirst; j <= jLast; ++j)
        {
            const double product = factorial (i) * factorial (order - i)
                                 / (factorial (i - j) * factorial (j) * factorial (k - j) * factorial (order - i - k + j));
            binomialSum += (j % 2 == 0) ? product : -product;
        }

        sum += polynomial[i] * integerPower (K, i) * binomialSum;
    }

    return sum;
}

void SZBase::computeDigitalCoefficients (const double* denominator, const double* numerator,
                                         int order, float rate, double* target) noexcept
{
    // target[0] keeps the raw divisor; every other entry is normalised by it, so filtering can
    // take a0 as 1.
    const double a0 = bilinearCoefficient (denominator, order, 0, rate);
    target[0] = a0;

    for (int k = 1; k <= order; ++k)
        target[k] = bilinearCoefficient (denominator, order, k, rate) / a0;

    for (int k = 0; k <= order; ++k)
        target[order + 1 + k] = bilinearCoefficient (numerator, order, k, rate) / a0;
}

void SZBase::computeRampSteps (const double* target, const double* current, double* steps,
                               int numCoefficients, double rampLength) noexcept
{
    // One division, then a multiply per entry.
    const double perSample = 1.0 / rampLength;
    for (int i = 0; i < numCoefficients; ++i)
        steps[i] = (target[i] - current[i]) * perSample;
}

void SZBase::silenceCoefficients (double* target, double* current, double* steps,
                                  int numCoefficients) noexcept
{
    for (double* set : { target, current, steps })
    {
        set[0] = 1.0;
        for (int i = 1; i < numCoefficients; ++i)
            set[i] = 0.0;
    }
}

int SZBase::baseRampLength (float rate) noexcept
{
    constexpr int lengths[] = { 1024, 2048, 4096, 8192 };
    return lengths[tq3::rateBand (rate)];
}

int SZBase::circuitRampLength (float rate) noexcept
{
    // About 0.7 to 1.5 ms at the working rates of the equalisers.
    constexpr int lengths[] = { 32, 64, 128, 256 };
    return lengths[tq3::rateBand (rate)];
}
