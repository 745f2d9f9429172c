#pragma once

#include "dsp/MidrangeSection.h"

/**
    High peak of the midrange equaliser: a resonant boost at one of five frequencies,
    from a series inductor-capacitor network across part of a 10 kOhm potentiometer.
    Amount 0 is flat at 5100/15100; amount 1 lifts the resonance by about 9.4 dB.
*/
class MidrangeHighPeak final : public tq3::MidrangeSection<MidrangeHighPeak>
{
public:
    /** The network's analog denominator and numerator for a position, amount and working rate. */
    static void networkPolynomials (float position, float amount, float rate,
                                    double* denominator, double* numerator) noexcept;
};
