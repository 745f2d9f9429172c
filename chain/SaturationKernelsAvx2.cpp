// The four-lane saturation kernels in 256-bit registers. This file alone is compiled for AVX2
// (without fused multiply-add); the chain calls into it only after asking the processor.
//
// Everything compiled here for AVX2 must stay out of the other files: its lane types live in an
// unnamed namespace, so every template instantiated with them is private to this file, and the
// code below uses nothing else that another file could share.

#include "chain/SaturationKernels.h"

#include <immintrin.h>

namespace
{
/** Two double lanes, as tq3::DoublePair, in VEX encoding: one filter on both channels. */
struct Duo
{
    __m128d v;
};

/** Four double lanes: two Duo side by side, or two samples of both channels. */
struct Quad
{
    __m256d v;
};

inline Duo operator+ (Duo a, Duo b) { return { _mm_add_pd (a.v, b.v) }; }
inline Duo operator- (Duo a, Duo b) { return { _mm_sub_pd (a.v, b.v) }; }
inline Duo operator* (Duo a, Duo b) { return { _mm_mul_pd (a.v, b.v) }; }

inline Quad operator+ (Quad a, Quad b) { return { _mm256_add_pd (a.v, b.v) }; }
inline Quad operator- (Quad a, Quad b) { return { _mm256_sub_pd (a.v, b.v) }; }
inline Quad operator* (Quad a, Quad b) { return { _mm256_mul_pd (a.v, b.v) }; }
inline Quad operator/ (Quad a, Quad b) { return { _mm256_div_pd (a.v, b.v) }; }

// The same operand order as tq3::clampMagnitude for DoublePair: min and max return their second
// operand on NaN or equality, exactly like the scalar comparisons.
inline Quad clampMagnitude (Quad t, double limit)
{
    return { _mm256_max_pd (_mm256_set1_pd (-limit), _mm256_min_pd (_mm256_set1_pd (limit), t.v)) };
}
} // namespace

namespace tq3
{
template <>
struct Lanes<Duo>
{
    static constexpr int width = 2;
    static Duo load (const double* p)    { return { _mm_load_pd (p) }; }
    static void store (double* p, Duo x) { _mm_store_pd (p, x.v); }
    static Duo splat (double x)          { return { _mm_set1_pd (x) }; }
};

template <>
struct Lanes<Quad>
{
    static constexpr int width = 4;
    static Quad load (const double* p)    { return { _mm256_loadu_pd (p) }; }
    static void store (double* p, Quad x) { _mm256_storeu_pd (p, x.v); }
    static Quad splat (double x)          { return { _mm256_set1_pd (x) }; }
};

template <>
struct Halves<Quad>
{
    using Half = Duo;
    static Quad join (Duo low, Duo high) { return { _mm256_insertf128_pd (_mm256_castpd128_pd256 (low.v), high.v, 1) }; }
    static Duo low (Quad w)              { return { _mm256_castpd256_pd128 (w.v) }; }
    static Duo high (Quad w)             { return { _mm256_extractf128_pd (w.v, 1) }; }
};

SaturationKernels wideStereoSaturationKernels()
{
    return { SaturationStages<Quad, 4, OversamplingFilter4x>::kernel(),
             SaturationStages<Quad, 2, OversamplingFilter2x>::kernel() };
}
} // namespace tq3
