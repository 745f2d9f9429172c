#pragma once

/** Pieces the three midrange sections have in common. */
namespace midrange
{
    /** At or below this amount a section that has finished its ramp becomes a pure gain. */
    constexpr float flatAmount = 1.0e-7f;

    /**
        The low and high peak network: a voltage divider whose series arm is Rb plus (Ra in
        parallel with L and C in series), and whose shunt arm is the resistor r. The
        potentiometer of total resistance p is split by amount (in float, as the knob's
        resolution is float anyway): Ra = amount*p, Rb = (1 - amount)*p.

        Fills the analog numerator and denominator (ascending powers of s) of the voltage
        across r over the input voltage, the arms' common factor left in both.
    */
    inline void peakNetwork (double r, float p, float amount, double inductance, double capacitance,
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
}
