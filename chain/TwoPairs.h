#pragma once

#include "dsp/DoublePair.h"

namespace tq3
{
/** Four double lanes as two DoublePairs: the portable form of the four-lane type in which the
    saturation section runs two of its filters side by side on both channels. Where the
    processor has 256-bit registers a separately compiled form in one register takes its place;
    both compute every lane exactly as a scalar double would. */
struct TwoPairs
{
    DoublePair lowPair, highPair;
};

inline TwoPairs operator+ (TwoPairs a, TwoPairs b) { return { a.lowPair + b.lowPair, a.highPair + b.highPair }; }
inline TwoPairs operator- (TwoPairs a, TwoPairs b) { return { a.lowPair - b.lowPair, a.highPair - b.highPair }; }
inline TwoPairs operator* (TwoPairs a, TwoPairs b) { return { a.lowPair * b.lowPair, a.highPair * b.highPair }; }
inline TwoPairs operator/ (TwoPairs a, TwoPairs b) { return { a.lowPair / b.lowPair, a.highPair / b.highPair }; }

inline TwoPairs clampMagnitude (TwoPairs t, double limit)
{
    return { clampMagnitude (t.lowPair, limit), clampMagnitude (t.highPair, limit) };
}

/** Four consecutive doubles: two entries of two-channel storage. */
template <>
struct Lanes<TwoPairs>
{
    static constexpr int width = 4;
    static TwoPairs load (const double* p)    { return { DoublePair::load (p), DoublePair::load (p + 2) }; }
    static void store (double* p, TwoPairs x) { x.lowPair.store (p); x.highPair.store (p + 2); }
    static TwoPairs splat (double x)          { return { DoublePair::splat (x), DoublePair::splat (x) }; }
};

template <>
struct Halves<TwoPairs>
{
    using Half = DoublePair;
    static TwoPairs join (DoublePair low, DoublePair high) { return { low, high }; }
    static DoublePair low (TwoPairs w)                     { return w.lowPair; }
    static DoublePair high (TwoPairs w)                    { return w.highPair; }
};
} // namespace tq3
