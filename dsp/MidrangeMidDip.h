#pragma once

#include "dsp/MidrangeShared.h"
#include "dsp/SZBase2x.h"

/**
    Mid dip of the midrange equaliser: a resonant cut at one of eleven frequencies,
    from a series inductor-capacitor network with a tapered 2.5 kOhm potentiometer.
    Amount 0 is flat at 2500/3010; amount 1 cuts the resonance by about 8.2 dB.
*/
class MidrangeMidDip final : public SZBase2x
{
public:
    MidrangeMidDip();

    /** Stores the rate and picks the section's ramp length (32 to 256 samples) from its band. */
    void setSampleRate (float rate) override;

    /** Computes the network's transfer function from position, amount and rate and starts
        the move towards it. */
    void updateCoefficients() override;

    void processStereo (double& first, double& second) override;
    void processMono (double& sample) override;

    /** Frequency selector, clamped to [0, 1]. */
    void setPosition (float newPosition) noexcept;

    /** Dip amount, clamped to [0, 1]. */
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

inline void MidrangeMidDip::processStereo (double& first, double& second)
{
    advanceRampToGain (amount <= midrange::flatAmount);
    filterStereo (first, second);
}

inline void MidrangeMidDip::processMono (double& sample)
{
    advanceRampToGain (amount <= midrange::flatAmount);
    filterMono (sample);
}
