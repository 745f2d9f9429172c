#pragma once

#include "dsp/DoublePair.h"

namespace tq3
{
/** The waveshaper of the saturation section: a tanh-like curve with an even-order part and a
    third-order Chebyshev part, so it is not symmetric. saturate(0) = 0; the small-signal gain is
    0.81 × (1 + 3 × 0.0562...) ≈ 0.9466; inputs beyond about ±16.57, infinities included, give
    the constant end values +2.00816784 and -3.08816784; NaN stays NaN. No state.

    Written for T = double and T = DoublePair (two channels, each with the same bits as alone). */
template <typename T>
inline T saturate (T x)
{
    using L = Lanes<T>;
    const T inputScale = L::splat (0.3);
    const T outputScale = L::splat (2.7);
    const T evenWeight = L::splat (0.1);                       // weight of 2t² - 1, and the offset that centres it
    const T chebyshevWeight = L::splat (0.05623413251903491);  // -25 dB on 4t³ - 3t

    // Rational approximation of tanh u. It passes 1 at u of about 4.972 and stays above, so the
    // clamp below holds t at ±1 from there on; limiting u to ±8 first changes no result but
    // keeps u^8 from overflowing for inputs beyond about 1e38, which would otherwise give
    // inf / inf, and sends an infinite input to the end value instead of NaN.
    const T u = clampMagnitude (inputScale * x, 8.0);
    const T u2 = u * u;
    const T numerator = u * (L::splat (135135.0) + u2 * (L::splat (17325.0) + u2 * (L::splat (378.0) + u2)));
    const T denominator = L::splat (135135.0) + u2 * (L::splat (62370.0) + u2 * (L::splat (3150.0) + L::splat (28.0) * u2));
    const T t = clampMagnitude (numerator / denominator, 1.0);

    const T t2 = t * t;
    const T secondOrder = L::splat (2.0) * t2 - L::splat (1.0);
    const T thirdOrder = L::splat (4.0) * t2 * t - L::splat (3.0) * t;
    return outputScale * (t - evenWeight * secondOrder - chebyshevWeight * thirdOrder - evenWeight);
}

inline double saturate (double x) { return saturate<double> (x); }
} // namespace tq3
