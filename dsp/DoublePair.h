#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/** For the small per-sample functions that the block loops call in several places: inlined
    even where the compiler's size limits would stop it, since a call would move their
    registers into memory and the loop's recursions with them. */
#if defined(__GNUC__)
#define TQ3_FORCE_INLINE inline __attribute__ ((always_inline))
#define TQ3_FORCE_INLINE_LAMBDA __attribute__ ((always_inline))
#else
#define TQ3_FORCE_INLINE inline
#define TQ3_FORCE_INLINE_LAMBDA
#endif

namespace tq3
{
/** Two double-precision lanes, one per channel, so that a stereo pair of samples goes through
    a filter in one pass. Every operation acts on each lane exactly as the same scalar operation
    would (no fused multiply-add, no reassociation), so a channel computed in a lane carries the
    same bits as the same channel computed alone in a double.

    The filter kernels are written once against the small `Lanes<T>` interface below and
    instantiated with T = double (one channel) and T = DoublePair (two). */
#if defined(__SSE2__)

struct DoublePair
{
    __m128d v;

    DoublePair() = default;
    explicit DoublePair (__m128d x) : v (x) {}

    static DoublePair of (double first, double second) { return DoublePair (_mm_set_pd (second, first)); }
    static DoublePair splat (double x)                 { return DoublePair (_mm_set1_pd (x)); }
    /** p must be 16-byte aligned and hold the first lane at p[0], the second at p[1]. */
    static DoublePair load (const double* p)           { return DoublePair (_mm_load_pd (p)); }
    void store (double* p) const                       { _mm_store_pd (p, v); }

    double first() const  { return _mm_cvtsd_f64 (v); }
    double second() const { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }
};

inline DoublePair operator+ (DoublePair a, DoublePair b) { return DoublePair (_mm_add_pd (a.v, b.v)); }
inline DoublePair operator- (DoublePair a, DoublePair b) { return DoublePair (_mm_sub_pd (a.v, b.v)); }
inline DoublePair operator* (DoublePair a, DoublePair b) { return DoublePair (_mm_mul_pd (a.v, b.v)); }
inline DoublePair operator/ (DoublePair a, DoublePair b) { return DoublePair (_mm_div_pd (a.v, b.v)); }

/** t > limit gives limit, else t < -limit gives -limit, else t (a NaN stays NaN), lane by
    lane. minpd and maxpd return their second operand when either is NaN or both compare
    equal, which matches the scalar comparisons exactly. */
inline DoublePair clampMagnitude (DoublePair t, double limit)
{
    const __m128d limited = _mm_min_pd (_mm_set1_pd (limit), t.v);
    return DoublePair (_mm_max_pd (_mm_set1_pd (-limit), limited));
}

#else

struct DoublePair
{
    double a, b;

    static DoublePair of (double first, double second) { return { first, second }; }
    static DoublePair splat (double x)                 { return { x, x }; }
    static DoublePair load (const double* p)           { return { p[0], p[1] }; }
    void store (double* p) const                       { p[0] = a; p[1] = b; }

    double first() const  { return a; }
    double second() const { return b; }
};

inline DoublePair operator+ (DoublePair x, DoublePair y) { return { x.a + y.a, x.b + y.b }; }
inline DoublePair operator- (DoublePair x, DoublePair y) { return { x.a - y.a, x.b - y.b }; }
inline DoublePair operator* (DoublePair x, DoublePair y) { return { x.a * y.a, x.b * y.b }; }
inline DoublePair operator/ (DoublePair x, DoublePair y) { return { x.a / y.a, x.b / y.b }; }

inline double clampMagnitude (double t, double limit);
inline DoublePair clampMagnitude (DoublePair t, double limit)
{
    return { clampMagnitude (t.a, limit), clampMagnitude (t.b, limit) };
}

#endif

inline double clampMagnitude (double t, double limit)
{
    if (t > limit)
        return limit;
    if (t < -limit)
        return -limit;
    return t;
}

/** Access to interleaved two-channel storage (channel c of entry k at [2k + c]) for one lane
    type: a double reads and writes the first channel only, a DoublePair both. */
template <typename T>
struct Lanes;

template <>
struct Lanes<double>
{
    static constexpr int width = 1;   // doubles per value
    static double load (const double* p)       { return p[0]; }
    static void store (double* p, double x)    { p[0] = x; }
    static double splat (double x)             { return x; }
};

template <>
struct Lanes<DoublePair>
{
    static constexpr int width = 2;
    static DoublePair load (const double* p)          { return DoublePair::load (p); }
    static void store (double* p, DoublePair x)       { x.store (p); }
    static DoublePair splat (double x)                { return DoublePair::splat (x); }
};

/** How a lane type holds two values of a lane type half its width, side by side: the pairing
    of two independent filters (or two samples) in one register. Every lane still computes
    exactly what it would alone. */
template <typename W>
struct Halves;

template <>
struct Halves<DoublePair>
{
    using Half = double;
    static DoublePair join (double low, double high) { return DoublePair::of (low, high); }
    static double low (DoublePair w)                 { return w.first(); }
    static double high (DoublePair w)                { return w.second(); }
};

/** Runs a function of two lanes on two channels' samples in place: the per-sample stereo
    entry points of the two-lane filters. */
template <typename Function>
inline void processInLanes (double& first, double& second, Function&& function)
{
    const DoublePair y = function (DoublePair::of (first, second));
    first = y.first();
    second = y.second();
}

/** Added and taken away again after every recursive filter output: values far below it (under
    about 1e-36) come out as exactly zero, so no filter history ever holds a subnormal number. */
inline constexpr double denormalOffset = 1.0e-20;

/** The denormal guard (y - 1e-20) + 1e-20, lane by lane. */
template <typename T>
inline T guardDenormal (T y)
{
    const T offset = Lanes<T>::splat (denormalOffset);
    return (y - offset) + offset;
}
} // namespace tq3
