#pragma once

#include "dsp/MidrangeSection.h"

/**
    Low peak of the midrange equaliser: a resonant boost at one of five frequencies,
    from a series inductor-capacitor network across part of a 2.5 kOhm potentiometer.
    Amount 0 is flat at 2/7; amount 1 lifts the resonance by about 10.9 dB.
*/
class MidrangeLowPeak final : public tq3::MidrangeSection<MidrangeLowPeak>
{
public:
    /** The network's analog denominator and numerator for a position, amount and working rate. */
    static void networkPolynomials (float position, float amount, float rate,
                                    double* denominator, double* numerator) noexcept;
};
