/*
 * Computes a shelving biquad and its exact inverse from the current settings, and runs single
 * samples through either, for the first channel alone or for both channels in lanes. Construction
 * zeroes the histories and leaves both biquads pass-through until updateCoefficients runs. Each
 * per-sample call loads the coefficients and history into a Run, steps it once and stores the
 * history back, so pre- and de-emphasis keep separate state.
 */
#include "chain/EmphasisFilter.h"

#include <cmath>

EmphasisFilter::EmphasisFilter()
{
    name = "Emphasis Filter";
    EmphasisFilter::clearState();
    EmphasisFilter::initialise();
}

void EmphasisFilter::clearState()
{
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 2; ++c)
            preHistory[k][c] = deHistory[k][c] = 0.0;
}

void EmphasisFilter::initialise()
{
    pre.set (1.0, 0.0, 0.0, 0.0, 0.0);
    de.set (1.0, 0.0, 0.0, 0.0, 0.0);
}

void EmphasisFilter::updateCoefficients()
{
    // Standard second-order shelf formulas, evaluated entirely in float and widened only at the end.
    const float twoPi = 6.2831855f;
    // A is the square root of the linear shelf gain: 12 dB gives A ≈ 1.995, and the low shelf's
    // gain at DC works out to A² ≈ 3.98.
    const float A = std::pow (10.0f, gainDb / 40.0f);
    // Radians per sample: 100 Hz at a rate of 48000 gives w0 ≈ 0.01309.
    const float w0 = frequency * twoPi / sampleRate;
    const float sn = std::sin (w0);
    const float cs = std::cos (w0);
    const float beta = std::sqrt (A) / q * sn;

    float b0, b1, b2, a0, a1, a2;
    if (shelfType == lowShelf)
    {
        b0 = A * ((A + 1.0f) - (A - 1.0f) * cs + beta);
        b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * cs);
        b2 = A * ((A + 1.0f) - (A - 1.0f) * cs - beta);
        a0 = (A + 1.0f) + (A - 1.0f) * cs + beta;
        a1 = -2.0f * ((A - 1.0f) + (A + 1.0f) * cs);
        a2 = (A + 1.0f) + (A - 1.0f) * cs - beta;
    }
    else
    {
        b0 = A * ((A + 1.0f) + (A - 1.0f) * cs + beta);
        b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cs);
        b2 = A * ((A + 1.0f) + (A - 1.0f) * cs - beta);
        a0 = (A + 1.0f) - (A - 1.0f) * cs + beta;
        a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * cs);
        a2 = (A + 1.0f) - (A - 1.0f) * cs - beta;
    }

    // Dividing by a0 makes the leading feedback coefficient 1, which the recursion assumes; the
    // inverse's poles are then the shelf's zeros.
    pre.set (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
    // The inverse swaps numerator and denominator and normalises by b0.
    de.set (a0 / b0, a1 / b0, a2 / b0, b1 / b0, b2 / b0);
}

void EmphasisFilter::processStereo (double& first, double& second)
{
    tq3::processInLanes (first, second, [this] (tq3::DoublePair x) { return processLanes (x); });
}

void EmphasisFilter::processMono (double& sample)
{
    sample = processLanes (sample);
}

void EmphasisFilter::processInverseStereo (double& first, double& second)
{
    tq3::processInLanes (first, second, [this] (tq3::DoublePair x) { return processInverseLanes (x); });
}

void EmphasisFilter::processInverseMono (double& sample)
{
    sample = processInverseLanes (sample);
}

void EmphasisFilter::Biquad::set (double nb0, double nb1, double nb2, double na1, double na2) noexcept
{
    // Both lanes get the same value, so a two-lane load applies one coefficient to each channel.
    b0[0] = b0[1] = nb0;
    b1[0] = b1[1] = nb1;
    b2[0] = b2[1] = nb2;
    a1[0] = a1[1] = na1;
    a2[0] = a2[1] = na2;
}

double EmphasisFilter::Biquad::get (int index) const noexcept
{
    const double* const entries[] = { b0, b1, b2, a1, a2 };
    // Reads lane 0, so get (3) returns a1.
    return entries[index][0];
}
