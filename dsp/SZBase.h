#pragma once

#include "dsp/DoublePair.h"
#include "dsp/ModuleBase.h"
#include "dsp/Settings.h"

#include <cstdint>

/**
    Base of the circuit models. A model describes its circuit as an analog transfer function,
    two polynomials in s, and this family turns it into a digital filter of the same order by
    the bilinear transform s = 2*rate*(1 - z^-1)/(1 + z^-1), without prewarping. New
    coefficients are reached through a linear ramp rather than a jump.

    Coefficient sets are laid out as a0..aN followed by b0..bN.
*/
class SZBase : public ModuleBase
{
public:
    /** Called first by every model's updateCoefficients; a hook that does nothing here. */
    virtual void prepareCoefficients();

    /** Takes the analog denominator and numerator (ascending powers of s, order + 1
        coefficients each) and starts the move towards the matching digital filter. */
    virtual void setAnalogCoefficients (const double* denominator, const double* numerator) = 0;

    /** Coefficient k of z^-k of the polynomial (1 + z^-1)^order * P(K*(1 - z^-1)/(1 + z^-1)),
        with P given by its order + 1 coefficients in ascending powers and K = 2*rate. */
    static double bilinearCoefficient (const double* polynomial, int order, int k, float rate) noexcept;

protected:
    /** Fills a0..aN, b0..bN of the digital filter for the given analog polynomials: a0 is the
        normalising divisor itself, every other entry is divided by it. */
    static void computeDigitalCoefficients (const double* denominator, const double* numerator,
                                            int order, float rate, double* target) noexcept;

    /** Per-sample increments that carry current to target in rampLength samples. */
    static void computeRampSteps (const double* target, const double* current, double* steps,
                                  int numCoefficients, double rampLength) noexcept;

    /** One sample of the coefficient ramp over entries 1..numCoefficients-1 (a0 is never
        ramped). Returns true on the sample that completes the ramp, when current has been
        set exactly to target. */
    template <int numCoefficients>
    static bool stepRamp (std::int16_t& counter, int length, double* current,
                          const double* steps, const double* target) noexcept
    {
        if (counter >= length)
            return false;

        ++counter;
        for (int i = 1; i < numCoefficients; ++i)
            current[i] += steps[i];

        if (counter != length)
            return false;

        for (int i = 1; i < numCoefficients; ++i)
            current[i] = target[i];
        return true;
    }

    /** Sets a0 = 1 and every other entry to 0 in each of the three coefficient sets, so the
        filter outputs silence until its first update. */
    static void silenceCoefficients (double* target, double* current, double* steps,
                                     int numCoefficients) noexcept;

    /*  Signal histories of both channels are interleaved, so that one two-lane load fetches
        the same delay of both channels:
            history[2*(k-1) + channel]           = x[n-k]   (k = 1..order)
            history[2*order + 2*(k-1) + channel] = y[n-k]
        The one-channel path uses channel 0 only.  */

    /** Direct form I on one channel, a0 taken as 1:
        y = b0*x + b1*x[n-1] + ... + bN*x[n-N] - a1*y[n-1] - ... - aN*y[n-N],
        summed in exactly this order, then the denormal guard. */
    template <int order>
    static void filterChannel (const double* coefficients, double* history, int channel, double& sample) noexcept
    {
        const double* a = coefficients;
        const double* b = coefficients + order + 1;
        double* xHistory = history + channel;
        double* yHistory = history + 2 * order + channel;

        const double x = sample;
        double y = b[0] * x;
        for (int k = 1; k <= order; ++k)
            y += b[k] * xHistory[2 * (k - 1)];
        for (int k = 1; k <= order; ++k)
            y -= a[k] * yHistory[2 * (k - 1)];
        y = tq3::guardDenormal (y);

        for (int k = order - 1; k > 0; --k)
        {
            xHistory[2 * k] = xHistory[2 * (k - 1)];
            yHistory[2 * k] = yHistory[2 * (k - 1)];
        }
        xHistory[0] = x;
        yHistory[0] = y;
        sample = y;
    }

    /** Both channels through filterChannel's difference equation at once, in the two lanes
        of a tq3::DoublePair, operation for operation as in the one-channel form, so each
        channel's result is bit-identical to processing it alone. The history must be 16-byte
        aligned. */
    template <int order>
    static void filterPair (const double* coefficients, double* history, double& first, double& second) noexcept
    {
        using tq3::DoublePair;
        const double* a = coefficients;
        const double* b = coefficients + order + 1;
        double* xHistory = history;
        double* yHistory = history + 2 * order;

        const DoublePair x = DoublePair::of (first, second);
        DoublePair y = DoublePair::splat (b[0]) * x;
        for (int k = 1; k <= order; ++k)
            y = y + DoublePair::splat (b[k]) * DoublePair::load (xHistory + 2 * (k - 1));
        for (int k = 1; k <= order; ++k)
            y = y - DoublePair::splat (a[k]) * DoublePair::load (yHistory + 2 * (k - 1));
        y = tq3::guardDenormal (y);

        for (int k = order - 1; k > 0; --k)
        {
            DoublePair::load (xHistory + 2 * (k - 1)).store (xHistory + 2 * k);
            DoublePair::load (yHistory + 2 * (k - 1)).store (yHistory + 2 * k);
        }
        x.store (xHistory);
        y.store (yHistory);

        first = y.first();
        second = y.second();
    }

    /** Row of a stepped table: the index of the first upper edge that value does not exceed,
        or numEdges when it exceeds them all. Edges and value are compared as floats. */
    static int tableRow (float value, const float* upperEdges, int numEdges) noexcept
    {
        int row = 0;
        while (row < numEdges && value > upperEdges[row])
            ++row;
        return row;
    }

    /** Ramp length in samples for the s-to-z filters themselves, by rate band. */
    static int baseRampLength (float rate) noexcept;

    /** Ramp length in samples for the circuit models, by rate band. */
    static int circuitRampLength (float rate) noexcept;
};
