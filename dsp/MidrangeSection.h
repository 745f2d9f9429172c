#pragma once

#include "dsp/SZBase2x.h"

namespace tq3
{
/**
    What the three midrange sections share: a frequency selector and an amount, the short
    coefficient ramps of the circuit models, and the rule that a section settling at amount
    zero becomes a pure gain.

    Section supplies the network: a static networkPolynomials (position, amount, rate,
    denominator, numerator) that fills the analog polynomials, three coefficients each in
    ascending powers of s.
*/
template <class Section>
class MidrangeSection : public SZBase2x
{
public:
    /** Stores the rate and picks the section's ramp length (32 to 256 samples) from its band. */
    void setSampleRate (float rate) override
    {
        SZBase2x::setSampleRate (rate);
        setRampLength (circuitRampLength (rate));
    }

    /** Computes the network's transfer function from position, amount and rate and starts
        the move towards it. */
    void updateCoefficients() override
    {
        prepareCoefficients();

        double denominator[order + 1];
        double numerator[order + 1];
        computeAnalogPolynomials (denominator, numerator);
        setAnalogCoefficients (denominator, numerator);
    }

    void processStereo (double& first, double& second) override
    {
        advanceRampToGain (amount <= flatAmount);
        filterStereo (first, second);
    }

    void processMono (double& sample) override
    {
        advanceRampToGain (amount <= flatAmount);
        filterMono (sample);
    }

    /** Frequency selector, clamped to [0, 1]. */
    void setPosition (float newPosition) noexcept { position = tq3::clampSetting (newPosition, 0.0f, 1.0f); }

    /** Boost or dip amount, clamped to [0, 1]. Below 0 the peak networks lose their damping
        and the filter would be unstable, so no section goes there. */
    void setAmount (float newAmount) noexcept { amount = tq3::clampSetting (newAmount, 0.0f, 1.0f); }

    float getPosition() const noexcept { return position; }
    float getAmount() const noexcept   { return amount; }

    /** The analog denominator and numerator (ascending powers of s, three coefficients each)
        for the current position, amount and rate. */
    void computeAnalogPolynomials (double* denominator, double* numerator) const noexcept
    {
        Section::networkPolynomials (position, amount, sampleRate, denominator, numerator);
    }

    /** At or below this amount a section that has finished its ramp becomes a pure gain. */
    static constexpr float flatAmount = 1.0e-7f;

protected:
    MidrangeSection()
    {
        MidrangeSection::setSampleRate (sampleRate);
    }

    /**
        The low and high peak network: a voltage divider whose series arm is Rb plus (Ra in
        parallel with L and C in series) and whose shunt arm is the resistor r. The
        potentiometer of total resistance p is split by the amount in float:
        Ra = amount*p, Rb = (1 - amount)*p.

        Fills the voltage across r over the input voltage, the arms' common factor left in both.
    */
    static void peakNetwork (double r, float p, float amount, double inductance, double capacitance,
                             double* denominator, double* numerator) noexcept
    {
        const double ra = static_cast<double> (amount * p);
        const double rb = static_cast<double> ((1.0f - amount) * p);
        const double L = inductance;
        const double C = capacitance;

        numerator[0] = r;
        numerator[1] = r * ra * C;
        numerator[2] = r * L * C;

        denominator[0] = ra + r + rb;
        denominator[1] = ra * rb * C + ra * r * C;
        denominator[2] = r * L * C + ra * L * C + rb * L * C;
    }

private:
    float position = 0.0f;
    float amount = 0.0f;
};
} // namespace tq3
