#include "ChainTestSupport.h"

#include "chain/BrintaHighPass.h"
#include "chain/EmphasisFilter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace chaintest;

namespace
{
struct ShelfSetting
{
    std::uint8_t type;
    float frequency;
    float gainDb;
};

// The two shelves of the saturation section.
constexpr ShelfSetting lowShelf { EmphasisFilter::lowShelf, 100.0f, 3.0f };
constexpr ShelfSetting highShelf { EmphasisFilter::highShelf, 10000.0f, 6.0f };

// Saturation rates: twice or four times the usual host rates.
constexpr float saturationRates[] = { 88200.0f, 96000.0f, 176400.0f, 192000.0f, 384000.0f };

void configure (EmphasisFilter& filter, const ShelfSetting& setting, float rate)
{
    filter.setSampleRate (rate);
    filter.setShelfType (setting.type);
    filter.setFrequency (setting.frequency);
    filter.setQ (0.4f);
    filter.setGainDb (setting.gainDb);
    filter.updateCoefficients();
}

/** A normalised biquad: b0, b1, b2, a1, a2 (a0 = 1). */
struct Biquad
{
    double b0, b1, b2, a1, a2;

    std::complex<double> numerator (double cycles) const
    {
        const std::complex<double> z1 = std::polar (1.0, -2.0 * pi * cycles);
        return b0 + b1 * z1 + b2 * z1 * z1;
    }

    std::complex<double> denominator (double cycles) const
    {
        const std::complex<double> z1 = std::polar (1.0, -2.0 * pi * cycles);
        return 1.0 + a1 * z1 + a2 * z1 * z1;
    }

    std::complex<double> response (double cycles) const { return numerator (cycles) / denominator (cycles); }

    /** Largest relative change of |H| at this frequency that rounding the coefficients (and
        the few float operations behind each) to single precision can cause: each coefficient
        off by up to 4 float ulps of its size, weighed by how small the polynomial is there. */
    double floatRoundingBound (double cycles) const
    {
        const double floatEpsilon = 1.0 / 16777216.0;
        const double numeratorSize = std::abs (b0) + std::abs (b1) + std::abs (b2);
        const double denominatorSize = 1.0 + std::abs (a1) + std::abs (a2);
        return 4.0 * floatEpsilon * (numeratorSize / std::abs (numerator (cycles))
                                     + denominatorSize / std::abs (denominator (cycles)));
    }
};

/** The shelf as designed, in double precision: the second-order shelf formulas. */
Biquad designedShelf (const ShelfSetting& s, double rate)
{
    const double A = std::pow (10.0, s.gainDb / 40.0);
    const double w0 = 2.0 * pi * s.frequency / rate;
    const double cs = std::cos (w0), beta = std::sqrt (A) / 0.4 * std::sin (w0);
    const double sign = s.type == EmphasisFilter::lowShelf ? 1.0 : -1.0;
    const double b0 = A * ((A + 1) - sign * (A - 1) * cs + beta);
    const double b1 = sign * 2 * A * ((A - 1) - sign * (A + 1) * cs);
    const double b2 = A * ((A + 1) - sign * (A - 1) * cs - beta);
    const double a0 = (A + 1) + sign * (A - 1) * cs + beta;
    const double a1 = -sign * 2 * ((A - 1) + sign * (A + 1) * cs);
    const double a2 = (A + 1) + sign * (A - 1) * cs - beta;
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

constexpr double checkFrequencies[] = { 0.0, 5.0, 20.0, 100.0, 1000.0, 10000.0, 20000.0 };

std::vector<double> preEmphasisResponse (EmphasisFilter& filter)
{
    return impulseResponse ([&filter] (double x) { filter.processMono (x); return x; }, 1 << 17);
}

std::vector<double> preThenDeEmphasisResponse (EmphasisFilter& filter)
{
    return impulseResponse (
        [&filter] (double x) {
            filter.processMono (x);
            filter.processInverseMono (x);
            return x;
        },
        1 << 17);
}

/** Runs `check` for both shelves of the saturation section at every saturation rate. */
void forEachShelfAndRate (const std::function<void (const ShelfSetting&, float, EmphasisFilter&, const Biquad&)>& check)
{
    for (float rate : saturationRates)
        for (const ShelfSetting& s : { lowShelf, highShelf })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, shelf at " << s.frequency);
            EmphasisFilter filter;
            configure (filter, s, rate);
            check (s, rate, filter, designedShelf (s, rate));
        }
}
} // namespace

TEST (EmphasisFilter, TransparentAfterInitialise)
{
    EmphasisFilter filter;
    EXPECT_STREQ (filter.getName(), "Emphasis Filter");
    configure (filter, highShelf, 176400.0f);
    filter.initialise();

    // Audio-level samples come through unchanged; the denormal guard would only touch values
    // within a few orders of magnitude of 1e-20.
    const std::vector<float> x = noise (1000, 1.0f, 5);
    for (float v : x)
    {
        double pre = v, de = v, first = v, second = -v;
        filter.processMono (pre);
        filter.processInverseMono (de);
        filter.processStereo (first, second);
        ASSERT_EQ (pre, static_cast<double> (v));
        ASSERT_EQ (de, static_cast<double> (v));
        ASSERT_EQ (first, static_cast<double> (v));
        ASSERT_EQ (second, -static_cast<double> (v));
    }
}

TEST (EmphasisFilter, ZeroGainIsFlat)
{
    for (std::uint8_t type : { EmphasisFilter::lowShelf, EmphasisFilter::highShelf })
    {
        EmphasisFilter filter;
        configure (filter, { type, 1000.0f, 0.0f }, 96000.0f);
        const EmphasisFilter::Biquad& c = filter.getPreEmphasis();
        EXPECT_EQ (c.get (0), 1.0);
        EXPECT_EQ (c.get (1), c.get (3));
        EXPECT_EQ (c.get (2), c.get (4));
    }
}

// Measured from impulse responses: the shelf follows the double-precision design within what
// its float coefficients allow. That allowance is wide only near DC, where the poles and zeros
// crowd towards z = 1 (at 384 kHz the low shelf's DC end moves by more than 1 dB), and narrow
// everywhere else.
TEST (EmphasisFilter, ShelfFollowsTheDesignWithinFloatRounding)
{
    forEachShelfAndRate ([] (const ShelfSetting& s, float rate, EmphasisFilter& filter, const Biquad& design) {
        // The design's own ends: the shelf gain at one end, unity at the other.
        const double shelf = std::pow (10.0, s.gainDb / 20.0);
        const bool low = s.type == EmphasisFilter::lowShelf;
        EXPECT_NEAR (std::abs (design.response (0.0)), low ? shelf : 1.0, 1e-9);
        EXPECT_NEAR (std::abs (design.response (0.5)), low ? 1.0 : shelf, 1e-9);

        const std::vector<double> h = preEmphasisResponse (filter);
        for (double hz : checkFrequencies)
        {
            const double f = hz / rate;
            const double ratio = std::abs (dtft (h, f)) / std::abs (design.response (f));
            EXPECT_NEAR (ratio, 1.0, design.floatRoundingBound (f)) << hz << " Hz";
        }
        EXPECT_NEAR (std::abs (dtft (h, 0.5)) / std::abs (design.response (0.5)), 1.0, 1e-5);
    });

    // At the lowest saturation rate the low shelf's DC gain stays near its +3 dB.
    EmphasisFilter filter;
    configure (filter, lowShelf, 88200.0f);
    EXPECT_NEAR (decibels (std::abs (dtft (preEmphasisResponse (filter), 0.0))), 3.0, 0.15);
}

// De-emphasis after pre-emphasis cancels up to the rounding of both filters' float
// coefficients: about 1e-3 near DC at 88.2 kHz, more at the higher rates, far less elsewhere.
TEST (EmphasisFilter, PreThenDeEmphasisCancels)
{
    forEachShelfAndRate ([] (const ShelfSetting&, float rate, EmphasisFilter& filter, const Biquad& design) {
        const std::vector<double> h = preThenDeEmphasisResponse (filter);
        for (double hz : checkFrequencies)
        {
            const double f = hz / rate;
            EXPECT_NEAR (std::abs (dtft (h, f)), 1.0, 2.0 * design.floatRoundingBound (f)) << hz << " Hz";
        }
        EXPECT_NEAR (std::abs (dtft (h, 0.5)), 1.0, 1e-5);
    });

    EmphasisFilter filter;
    configure (filter, lowShelf, 88200.0f);
    EXPECT_NEAR (std::abs (dtft (preThenDeEmphasisResponse (filter), 0.0)), 1.0, 2e-3);
}

TEST (BrintaHighPass, TransparentAfterInitialise)
{
    BrintaHighPass filter;
    filter.setSampleRate (176400.0f);
    filter.setCutoff (10.0f);
    filter.initialise();
    EXPECT_EQ (filter.getG(), 0.0);
    EXPECT_EQ (filter.getGNorm(), 0.0);
    for (double x : { 0.5, -1e-30, 1e-310, 3.0, 0.0 })
    {
        double y = x;
        filter.processMono (y);
        EXPECT_EQ (bitsOf (y), bitsOf (x));
    }
}

// The trapezoidal one-pole is the bilinear transform of s / (s + wc) with the cutoff
// prewarped: wc = 2·rate·tan(pi·cutoff/rate). Evaluated at s = j·2·rate·tan(w/2).
TEST (BrintaHighPass, ResponseIsThePrewarpedBilinearHighPass)
{
    const double rate = 176400.0;
    BrintaHighPass filter;
    filter.setSampleRate (static_cast<float> (rate));
    filter.setCutoff (10.0f);
    EXPECT_DOUBLE_EQ (filter.getG(), std::tan (10.0 * pi / rate));

    const std::vector<double> h = impulseResponse ([&filter] (double x) { filter.processMono (x); return x; }, 1 << 21);
    const double wc = 2.0 * rate * std::tan (pi * 10.0 / rate);
    for (double hz : { 1.0, 5.0, 10.0, 20.0, 100.0, 10000.0, 80000.0 })
    {
        const std::complex<double> s (0.0, 2.0 * rate * std::tan (pi * hz / rate));
        EXPECT_LT (std::abs (dtft (h, hz / rate) - s / (s + wc)), 1e-6) << hz << " Hz";
    }
    EXPECT_NEAR (decibels (std::abs (dtft (h, 10.0 / rate))), -3.0103, 1e-4);
}

TEST (BrintaHighPass, ConstantInputDecaysAndSilenceNeverGoesSubnormal)
{
    BrintaHighPass filter;
    filter.setSampleRate (176400.0f);
    filter.setCutoff (10.0f);

    double y = 0.0;
    for (int n = 0; n < 176400; ++n)
    {
        y = 1.0;
        filter.processMono (y);
    }
    EXPECT_LT (std::abs (y), 1e-12);

    // Then silence: the denormal guard on the low-pass output keeps every value on a grid
    // far above the subnormal range, so the decay ends near 1e-33 instead of creeping
    // through subnormal numbers.
    bool subnormal = false;
    for (int n = 0; n < 600000; ++n)
    {
        y = 0.0;
        filter.processMono (y);
        subnormal = subnormal || std::fpclassify (y) == FP_SUBNORMAL;
    }
    EXPECT_FALSE (subnormal);
    EXPECT_LT (std::abs (y), 1e-30);
}
