#pragma once

#include "dsp/MidrangeShared.h"
#include "dsp/SZBase2x.h"

/**
    High peak of the midrange equaliser: a resonant boost at one of five frequencies,
    from a series inductor-capacitor network across part of a 10 kOhm potentiometer.
    Amount 0 is flat at 5100/15100; amount 1 lifts the resonance by about 9.4 dB.
*/
class MidrangeHighPeak final : public SZBase2x
{
public:
    MidrangeHighPeak();

    /** Stores the rate and picks the section's ramp length (32 to 256 samples) from its band. */
    void setSampleRate (float rate) override;

    /** Computes the network's transfer function from position, amount and rate and starts
        the move towards it. */
    void updateCoefficients() override;

    void processStereo (double& first, double& second) override;
    void processMono (double& sample) override;

    /** Frequency selector, clamped to [0, 1]. */
    void setPosition (float newPosition) noexcept;

    /** Boost amount, clamped to [0, 1]. */
    void setAmount (float newAmount) noexcept;

    float getPosition() const noexcept { return position; }
    float getAmount() const noexcept   { return amount; }

    /** The analog denominator and numerator (ascending powers of s, three coefficients each)
        for the current position, amount and rate. */
    void computeAnalogPolynomials (double* denominator, double* numerator) const noexcept;

private:
    float position = 0.0f;
    float amount = 0.0f;
};

inline void MidrangeHighPeak::processStereo (double& first, double& second)
{
    advanceRampToGain (amount <= midrange::flatAmount);
    filterStereo (first, second);
}

inline void MidrangeHighPeak::processMono (double& sample)
{
    advanceRampToGain (amount <= midrange::flatAmount);
    filterMono (sample);
}
