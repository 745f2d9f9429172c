#pragma once

#include "dsp/MidrangeSection.h"

/**
    Mid dip of the midrange equaliser: a resonant cut at one of eleven frequencies,
    from a series inductor-capacitor network with a tapered 2.5 kOhm potentiometer.
    Amount 0 is flat at 2500/3010; amount 1 cuts the resonance by about 8.2 dB.
*/
class MidrangeMidDip final : public tq3::MidrangeSection<MidrangeMidDip>
{
public:
    /** The network's analog denominator and numerator for a position, amount and working rate. */
    static void networkPolynomials (float position, float amount, float rate,
                                    double* denominator, double* numerator) noexcept;
};
