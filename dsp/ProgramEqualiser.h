#pragma once

#include "dsp/SZBase5x.h"

/**
    The program equaliser's passive network as one fifth-order filter: low boost and low
    attenuation at a shared stepped frequency, a resonant high boost with bandwidth at its
    own stepped frequency, and a high attenuation at a third stepped frequency.

    With every setting at 0 the network is flat at about -22.34 dB.
*/
class ProgramEqualiser final : public SZBase5x
{
public:
    ProgramEqualiser();

    /** Stores the rate and picks the ramp length (32 to 256 samples) from its band. */
    void setSampleRate (float rate) override;

    /** Computes the network's transfer function from the settings and rate and starts the
        move towards it. */
    void updateCoefficients() override;

    // Each setting is clamped to [0, 1].
    void setLowFreq (float value) noexcept;        ///< four steps: 0, 1/3, 2/3, 1
    void setLowBoost (float value) noexcept;
    void setLowAtten (float value) noexcept;
    void setHighBoostFreq (float value) noexcept;  ///< seven steps, multiples of 1/6
    void setBandwidth (float value) noexcept;      ///< 0 is the narrowest
    void setHighBoost (float value) noexcept;
    void setHighAttenFreq (float value) noexcept;  ///< three steps: 0, 0.5, 1
    void setHighAtten (float value) noexcept;

    float getLowFreq() const noexcept        { return lowFreq; }
    float getLowBoost() const noexcept       { return lowBoost; }
    float getLowAtten() const noexcept       { return lowAtten; }
    float getHighBoostFreq() const noexcept  { return highBoostFreq; }
    float getBandwidth() const noexcept      { return bandwidth; }
    float getHighBoost() const noexcept      { return highBoost; }
    float getHighAttenFreq() const noexcept  { return highAttenFreq; }
    float getHighAtten() const noexcept      { return highAtten; }

    /** The analog denominator and numerator (ascending powers of s, six coefficients each)
        for the current settings and rate. */
    void computeAnalogPolynomials (double* denominator, double* numerator) const noexcept;

private:
    float lowFreq = 0.0f;
    float lowBoost = 0.0f;
    float lowAtten = 0.0f;
    float highBoostFreq = 0.0f;
    float bandwidth = 0.0f;
    float highBoost = 0.0f;
    float highAttenFreq = 0.0f;
    float highAtten = 0.0f;
};
