#include "ChainTestSupport.h"

#include "chain/HalfbandUpsampler.h"
#include "chain/OversamplingFilter2x.h"
#include "chain/OversamplingFilter4x.h"
#include "chain/saturate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace chaintest;

namespace
{
struct LowPassCase
{
    const char* name;
    std::function<std::function<double (double)>()> makeFilter;
    double passEdge;   // of the filter's own rate
    double stopEdge;
};

std::vector<LowPassCase> lowPassCases()
{
    return {
        { "14th order, twice the host rate",
          [] {
              auto filter = std::make_shared<OversamplingFilter2x>();
              return std::function<double (double)> ([filter] (double x) { filter->processMono (x); return x; });
          },
          0.225, 0.25 },
        { "15th order, four times the host rate",
          [] {
              auto filter = std::make_shared<OversamplingFilter4x>();
              return std::function<double (double)> ([filter] (double x) { filter->processMono (x); return x; });
          },
          0.1125, 0.125 },
    };
}
} // namespace

// DC gain, pass band and stop band measured from each filter's impulse response.
TEST (OversamplingFilters, ImpulseResponseMeetsTheLowPassSpecification)
{
    for (const LowPassCase& c : lowPassCases())
    {
        SCOPED_TRACE (c.name);
        const std::vector<double> h = impulseResponse (c.makeFilter(), 1 << 16);

        // The tail has died out, so the sum of the response is the DC gain.
        EXPECT_LT (std::abs (h[h.size() - 1]), 1e-15);
        EXPECT_NEAR (dtft (h, 0.0).real(), 1.0, 1e-7);

        double worstPassDb = 0.0;
        for (double f = 0.0; f <= c.passEdge; f += c.passEdge / 200.0)
            worstPassDb = std::max (worstPassDb, std::abs (decibels (std::abs (dtft (h, f)))));
        EXPECT_LT (worstPassDb, 0.005);

        double loudestStopDb = -400.0;
        for (double f = c.stopEdge; f <= 0.5; f += (0.5 - c.stopEdge) / 2000.0)
            loudestStopDb = std::max (loudestStopDb, decibels (std::abs (dtft (h, f))));
        EXPECT_LT (loudestStopDb, -96.0);
    }
}

TEST (OversamplingFilters, StepSettlesAtTheInputLevel)
{
    for (const LowPassCase& c : lowPassCases())
    {
        SCOPED_TRACE (c.name);
        auto filter = c.makeFilter();
        double worst = 0.0;
        for (int n = 0; n < 40000; ++n)
        {
            const double y = filter (1.0);
            if (n >= 20000)
                worst = std::max (worst, std::abs (y - 1.0));
        }
        EXPECT_LT (worst, 2e-6);
    }
}

TEST (OversamplingFilters, MonoRunsTheFirstChannelAndLeavesTheSecondAlone)
{
    OversamplingFilter4x stereo, mono;
    const std::vector<float> left = noise (300, 0.5f, 1), right = noise (300, 0.5f, 2);
    for (size_t n = 0; n < 200; ++n)
    {
        double a = left[n], b = right[n], m = left[n];
        stereo.processStereo (a, b);
        mono.processMono (m);
        ASSERT_EQ (bitsOf (a), bitsOf (m)) << "sample " << n;
    }

    // A mono stretch in between must not disturb the second channel's history.
    OversamplingFilter4x reference;
    for (size_t n = 0; n < 200; ++n)
    {
        double a = left[n], b = right[n];
        reference.processStereo (a, b);
    }
    for (size_t n = 200; n < 230; ++n)
    {
        double m = left[n];
        stereo.processMono (m);
    }
    for (size_t n = 230; n < 300; ++n)
    {
        double a = left[n], b = right[n];
        double c = left[n], d = right[n];
        stereo.processStereo (a, b);
        reference.processStereo (c, d);
        ASSERT_EQ (bitsOf (b), bitsOf (d)) << "sample " << n;
    }
}

// The interpolation path that leaves out the stuffed zeros gives the same bits as the general
// path, also when a general run in between has broken the stuffing pattern.
template <typename Filter, int Factor>
void expectStuffedPathMatchesGeneralPath()
{
    Filter stuffed, general;
    const std::vector<float> a = noise (2000, 1.0f, 7), b = noise (2000, 1.0f, 8);
    std::vector<tq3::DoublePair> x (a.size());
    for (size_t n = 0; n < x.size(); ++n)
        x[n] = n % Factor == 0 ? tq3::DoublePair::of (a[n], b[n]) : tq3::DoublePair::of (0.0, 0.0);

    auto compare = [&] (size_t start, size_t count, bool stuffedRun) {
        std::vector<tq3::DoublePair> p (x.begin() + static_cast<long> (start), x.begin() + static_cast<long> (start + count));
        std::vector<tq3::DoublePair> q = p;
        if (stuffedRun)
            stuffed.template processZeroStuffedLanes<Factor> (p.data(), static_cast<int> (count));
        else
            stuffed.processBlockLanes (p.data(), static_cast<int> (count));
        general.processBlockLanes (q.data(), static_cast<int> (count));
        for (size_t n = 0; n < count; ++n)
        {
            ASSERT_EQ (bitsOf (p[n].first()), bitsOf (q[n].first())) << start + n;
            ASSERT_EQ (bitsOf (p[n].second()), bitsOf (q[n].second())) << start + n;
        }
    };
    compare (0, 8 * Factor, true);
    compare (8 * Factor, 600 * Factor / 4, true);
    compare (8 * Factor + 600 * Factor / 4, 3, false);   // breaks the pattern
    const size_t next = 8 * Factor + 600 * Factor / 4 + 3;
    const size_t aligned = next + (Factor - next % Factor) % Factor;
    if (aligned > next)
        compare (next, aligned - next, false);
    compare (aligned, 40 * Factor, true);   // refills the history: falls back, then realigns
    compare (aligned + 40 * Factor, 200 * Factor, true);
}

TEST (OversamplingFilters, StuffedInterpolationMatchesTheGeneralPath)
{
    expectStuffedPathMatchesGeneralPath<OversamplingFilter2x, 2>();
    expectStuffedPathMatchesGeneralPath<OversamplingFilter4x, 4>();
}

namespace
{
// The interpolator's transfer function at twice the host rate: 0.5 (A(z^2) + z^-1 B(z^2)),
// A and B each a chain of allpass sections (c + z^-2) / (1 + c z^-2).
std::complex<double> halfbandReference (double cycles)
{
    const double branchA[] = { 0.036681502163648017, 0.2746317593794541, 0.5610989697879195,
                               0.769741833862266,    0.8922608180038789, 0.962094548378084 };
    const double branchB[] = { 0.13654762463195771, 0.42313861743656667, 0.6775400499741616,
                               0.839889624849638,   0.9315419599631839,  0.9878163707328971 };
    const std::complex<double> zInv = std::polar (1.0, -2.0 * pi * cycles);
    const std::complex<double> zInv2 = zInv * zInv;
    std::complex<double> a = 1.0, b = 1.0;
    for (int k = 0; k < 6; ++k)
    {
        a *= (branchA[k] + zInv2) / (1.0 + branchA[k] * zInv2);
        b *= (branchB[k] + zInv2) / (1.0 + branchB[k] * zInv2);
    }
    return 0.5 * (a + zInv * b);
}
} // namespace

// Fed 2x and 0 in turn, a host-rate tone below 0.49 of the host rate comes out at its own
// level, and its image at the host rate minus the tone is more than 100 dB down.
TEST (HalfbandUpsampler, FlatPassBandAndImageRejection)
{
    HalfbandUpsampler upsampler;
    std::vector<double> h (1 << 15);
    for (size_t n = 0; n < h.size(); n += 2)
    {
        h[n] = upsampler.process (n == 0 ? 2.0 : 0.0);
        h[n + 1] = upsampler.process (0.0);
    }

    for (double toneOfHostRate = 0.005; toneOfHostRate <= 0.49; toneOfHostRate += 0.005)
    {
        SCOPED_TRACE (toneOfHostRate);
        // The zero-stuffed impulse has value 2 at both the tone and its image, so the response
        // of the stuffed stream is the filter's response times one at each.
        const double tone = toneOfHostRate / 2.0;
        const std::complex<double> passed = dtft (h, tone) / 2.0;
        const std::complex<double> image = dtft (h, 0.5 - tone) / 2.0;
        EXPECT_NEAR (std::abs (passed), 1.0, 1e-6);
        EXPECT_LT (decibels (std::abs (image)), -100.0);
        EXPECT_LT (std::abs (passed - halfbandReference (tone)), 1e-9);
        EXPECT_LT (std::abs (image - halfbandReference (0.5 - tone)), 1e-9);
    }
}

// One pass per host sample gives what the two calls with 2x and 0 give, including for inputs
// that blow the filter up, and leaves the state so that the next two calls agree too.
TEST (HalfbandUpsampler, InterpolatePassEqualsTheTwoCalls)
{
    std::vector<float> x = noise (400, 1.0f, 9);
    const float specials[] = { 0.0f, -0.0f, 1e-40f, -1e-42f, 1e30f, -3e38f, 1e-20f,
                               std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
    std::copy (std::begin (specials), std::end (specials), x.begin() + 300);

    HalfbandUpsampler calls, passes, left, right;
    auto joined = HalfbandUpsampler::join (left, right);
    for (size_t n = 0; n < x.size(); ++n)
    {
        const double u = 2.0 * static_cast<double> (x[n]);
        const double first = calls.process (u);
        const double second = calls.process (0.0);
        double even, odd;
        passes.getState().interpolate (u, even, odd);
        ASSERT_EQ (bitsOf (even), bitsOf (first)) << n;
        ASSERT_EQ (bitsOf (odd), bitsOf (second)) << n;

        tq3::DoublePair evenPair, oddPair;
        joined.interpolate (tq3::DoublePair::of (u, -u), evenPair, oddPair);
        ASSERT_EQ (bitsOf (evenPair.first()), bitsOf (first)) << n;
        ASSERT_EQ (bitsOf (oddPair.first()), bitsOf (second)) << n;
    }
    for (double u : { 0.5, -0.25, 0.0 })
    {
        ASSERT_EQ (bitsOf (passes.process (u)), bitsOf (calls.process (u)));
        ASSERT_EQ (bitsOf (passes.process (0.0)), bitsOf (calls.process (0.0)));
    }
}

TEST (HalfbandUpsampler, JoinedChannelsMatchSeparateObjectsAtEitherParity)
{
    for (int lead : { 0, 1, 2, 3 })
    {
        SCOPED_TRACE (lead);
        HalfbandUpsampler first, second, firstAlone, secondAlone;
        const std::vector<float> a = noise (64, 1.0f, 3), b = noise (64, 1.0f, 4);
        size_t n = 0;
        // Bring the two objects to different call parities.
        for (int k = 0; k < lead; ++k, ++n)
        {
            first.process (a[n]);
            firstAlone.process (a[n]);
        }

        auto joined = HalfbandUpsampler::join (first, second);
        for (int k = 0; k < 21; ++k, ++n)
        {
            const tq3::DoublePair y = joined.process (tq3::DoublePair::of (a[n], b[n]));
            ASSERT_EQ (bitsOf (y.first()), bitsOf (firstAlone.process (a[n])));
            ASSERT_EQ (bitsOf (y.second()), bitsOf (secondAlone.process (b[n])));
        }
        HalfbandUpsampler::split (joined, first, second);

        for (; n < a.size(); ++n)
        {
            ASSERT_EQ (bitsOf (first.process (a[n])), bitsOf (firstAlone.process (a[n])));
            ASSERT_EQ (bitsOf (second.process (b[n])), bitsOf (secondAlone.process (b[n])));
        }
    }
}

namespace
{
constexpr double chebyshevWeight = 0.05623413251903491;   // -25 dB

// The curve with tanh in place of its rational approximation.
double shapedTanh (double x)
{
    const double t = std::tanh (0.3 * x);
    return 2.7 * (t - 0.2 * t * t - chebyshevWeight * (4.0 * t * t * t - 3.0 * t));
}
} // namespace

TEST (Saturate, EndValuesAndAsymmetry)
{
    const double top = 2.7 * (1.0 - 0.1 - chebyshevWeight - 0.1);
    const double bottom = 2.7 * (-1.0 - 0.1 + chebyshevWeight - 0.1);
    EXPECT_NEAR (top, 2.00816784, 1e-8);
    EXPECT_NEAR (bottom, -3.08816784, 1e-8);

    EXPECT_EQ (tq3::saturate (0.0), 0.0);
    // The rational function passes 1 at u = 0.3 x of about 4.972 and stays above it.
    // Inputs whose eighth power overflows, and infinities, still give the end values.
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : { 16.58, 17.0, 25.0, 1e3, 1e6, 1e39, 1e150, std::numeric_limits<double>::max(), inf })
    {
        SCOPED_TRACE (x);
        EXPECT_DOUBLE_EQ (tq3::saturate (x), top);
        EXPECT_DOUBLE_EQ (tq3::saturate (-x), bottom);
    }
    for (double x = 16.58; x < 1e300; x *= 1.7)
        ASSERT_EQ (tq3::saturate (x), top) << x;
    EXPECT_TRUE (std::isnan (tq3::saturate (std::numeric_limits<double>::quiet_NaN())));
    EXPECT_LT (tq3::saturate (16.5), top);
    EXPECT_GT (tq3::saturate (-16.5), bottom);

    // Not symmetric: the even-order part pulls both halves down.
    for (double x : { 0.5, 2.0, 8.0 })
        EXPECT_LT (tq3::saturate (x) + tq3::saturate (-x), -0.01) << x;
}

TEST (Saturate, FollowsTheTanhCurveWithTheStatedSmallSignalGain)
{
    const double h = 1e-6;
    const double slope = (tq3::saturate (h) - tq3::saturate (-h)) / (2.0 * h);
    EXPECT_NEAR (slope, 0.81 * (1.0 + 3.0 * chebyshevWeight), 1e-9);
    EXPECT_NEAR (slope, 0.9466, 1e-4);

    for (double x = -9.0; x <= 9.0; x += 0.01)
        ASSERT_NEAR (tq3::saturate (x), shapedTanh (x), 2e-5) << x;
}

TEST (Saturate, TwoLanesGiveTheScalarBitsIncludingSpecialValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = { 0.0, -0.0, 1e-300, 0.25, -3.0, 16.57, 16.58, -16.58, 1e300, -1e300, inf, -inf, nan };
    for (double a : values)
        for (double b : values)
        {
            const tq3::DoublePair y = tq3::saturate (tq3::DoublePair::of (a, b));
            EXPECT_EQ (bitsOf (y.first()), bitsOf (tq3::saturate (a))) << a;
            EXPECT_EQ (bitsOf (y.second()), bitsOf (tq3::saturate (b))) << b;
        }
}
