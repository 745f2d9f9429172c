/*
 * Checks the SZBase filters' bilinear coefficient expansion, their coefficient ramps, the
 * sample-rate bands that set ramp lengths, and the denormal guard. The expansion tests build up in
 * three steps: closed forms for order 2, then random polynomials up to order 6 checked by direct
 * substitution, then whole filters compared with the frequency-warped analog response. The typed
 * fixture CoefficientRamp runs the same ramp tests on SZBase2x and SZBase5x. Each ramp test
 * follows one order: SetUp sets 48000 Hz and resets, apply hands in new analog polynomials, run
 * advances the ramp one sample per call, and snapshot copies the coefficients for later
 * comparison.
 */
#include "dsp/SZBase2x.h"
#include "dsp/SZBase5x.h"
#include "dsp/MidrangeHighPeak.h"
#include "dsp/MidrangeLowPeak.h"
#include "dsp/MidrangeMidDip.h"
#include "dsp/ProgramEqualiser.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <random>

using namespace dsptest;

namespace
{
    // Exposes the static expansion routine for direct checks.
    struct Expansion : SZBase2x
    {
        using SZBase::bilinearCoefficient;
    };

    // Compares raw bytes, so equality here is exact to the last bit, and -0.0 differs from 0.0;
    // used where a ramp must land on its target exactly, not just nearby.
    bool sameBits (const double* a, const double* b, int count)
    {
        return std::memcmp (a, b, sizeof (double) * static_cast<size_t> (count)) == 0;
    }

    // A polynomial of the given order whose terms are of similar size around 1 kHz.
    std::vector<double> randomPolynomial (std::mt19937& random, int order)
    {
        // Term i gets a factor in 0.3..3 divided by (2π·1000)^i, about 6283^i, so near s =
        // j·2π·1000 every term p_i·s^i has magnitude 0.3..3; for order 2, p[2] is about factor /
        // 3.95e7.
        std::uniform_real_distribution<double> factor (0.3, 3.0);
        std::vector<double> p (static_cast<size_t> (order + 1));
        for (int i = 0; i <= order; ++i)
            p[static_cast<size_t> (i)] = factor (random) / std::pow (2.0 * pi * 1000.0, i);
        return p;
    }
}

TEST (BilinearExpansion, SecondOrderClosedForms)
{
    for (const float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        // K is computed in double from the float rate, as the expansion receives it, so the
        // expected values below can be compared exactly.
        const double K = 2.0 * static_cast<double> (rate);
        // p[i] is the coefficient of s^i: 1 expands to (1 + z^-1)^2 = 1, 2, 1; s to K(1 - z^-1)(1
        // + z^-1) = K, 0, -K; s^2 to K²(1 - z^-1)^2. At 48000 Hz, K = 96000 and K² = 9.216e9.
        const struct { std::array<double, 3> p, expected; } cases[] = {
            { { 1, 0, 0 }, { 1.0, 2.0, 1.0 } },
            { { 0, 1, 0 }, { K, 0.0, -K } },
            { { 0, 0, 1 }, { K * K, -2.0 * K * K, K * K } },
        };

        for (const auto& c : cases)
            for (int k = 0; k <= 2; ++k)
                EXPECT_DOUBLE_EQ (Expansion::bilinearCoefficient (c.p.data(), 2, k, rate), c.expected[static_cast<size_t> (k)])
                    << "rate " << rate << " k " << k;
    }
}

// The expanded coefficients, read as a polynomial in z^-1, must equal
// (1 + z^-1)^N * P(K (1 - z^-1) / (1 + z^-1)) at any point z.
TEST (BilinearExpansion, MatchesDirectSubstitution)
{
    // A fixed seed makes the polynomials and test points the same on every run.
    std::mt19937 random (17);
    std::uniform_real_distribution<double> angle (0.01, 3.1);
    // Radii off 1 test the identity as polynomials, not only on the unit circle; angles below π
    // keep 1 + z^-1 away from zero, so s stays finite.
    std::uniform_real_distribution<double> radius (0.6, 1.4);

    for (int order = 1; order <= 6; ++order)
    {
        for (const float rate : { 44100.0f, 88200.0f, 192000.0f })
        {
            const auto p = randomPolynomial (random, order);
            const double K = 2.0 * static_cast<double> (rate);

            std::vector<double> c (static_cast<size_t> (order + 1));
            for (int k = 0; k <= order; ++k)
                c[static_cast<size_t> (k)] = Expansion::bilinearCoefficient (p.data(), order, k, rate);

            for (int trial = 0; trial < 6; ++trial)
            {
                const Complex zInverse = std::polar (radius (random), angle (random));
                const Complex s = K * (1.0 - zInverse) / (1.0 + zInverse);
                // Multiplying by (1 + z^-1)^order clears the substitution's denominator, so both
                // sides are polynomials of the same order.
                const Complex expected = std::pow (1.0 + zInverse, order) * evaluate (p.data(), order + 1, s);
                const Complex actual = evaluate (c.data(), order + 1, zInverse);

                // measured against the size of the terms that cancel in the sum
                double scale = 0.0;
                for (int k = 0; k <= order; ++k)
                    scale += std::abs (c[static_cast<size_t> (k)]) * std::pow (std::abs (zInverse), k);
                // The bound is relative to the sum of |c_k|·|z^-1|^k, the size of the terms before
                // they cancel, not to the result, which can be near zero.
                EXPECT_LT (std::abs (actual - expected), 1e-13 * scale) << "order " << order << " rate " << rate;
            }
        }
    }
}

// After a first update the filter's response at omega is the analog response at
// s = j 2 rate tan(omega/2), and a0 keeps the normalising divisor P_den(K) summed as c_0.
template <class Filter>
void checkTransformedResponse (std::mt19937& random)
{
    constexpr int order = Filter::order;
    for (const float rate : { 44100.0f, 96000.0f, 176400.0f })
    {
        const auto den = randomPolynomial (random, order);
        const auto num = randomPolynomial (random, order);

        Filter filter;
        // Rate first, then reset, then the analog coefficients: after a reset the first update
        // takes effect at once, so the current coefficients can be checked without running any
        // samples.
        filter.setSampleRate (rate);
        filter.reset();
        filter.setAnalogCoefficients (den.data(), num.data());

        // c0 is P_den(2·rate), the value the z^0 coefficient takes when z^-1 = 0 is put into the
        // expanded denominator.
        double c0 = 0.0;
        for (int i = 0; i <= order; ++i)
            c0 += den[static_cast<size_t> (i)] * std::pow (2.0 * static_cast<double> (rate), i);
        EXPECT_NEAR (filter.getTargetCoefficients()[0], c0, 1e-12 * std::abs (c0));
        // The current set is normalised so its a0 is exactly 1, while the target keeps the raw
        // divisor.
        EXPECT_EQ (filter.getCurrentCoefficients()[0], 1.0);

        for (const double hz : testFrequencies())
        {
            const double w = omega (hz, rate);
            // warpedS gives the analog s that the bilinear transform maps onto this digital
            // frequency, so in exact arithmetic both responses agree.
            const Complex s = warpedS (w, rate);
            const Complex analog = evaluate (num.data(), order + 1, s) / evaluate (den.data(), order + 1, s);
            const double* c = filter.getCurrentCoefficients();
            EXPECT_LT (relativeError (digitalResponse (c, order, w), analog), responseTolerance (c, order, w))
                << "order " << order << " rate " << rate << " at " << hz << " Hz";
        }
    }
}

TEST (BilinearExpansion, FilterResponseMatchesWarpedAnalogResponse)
{
    // One generator is shared, so SZBase5x gets different polynomials from SZBase2x.
    std::mt19937 random (5);
    checkTransformedResponse<SZBase2x> (random);
    checkTransformedResponse<SZBase5x> (random);
}

//==============================================================================
// Coefficient ramps, on both filter orders.

template <class Filter>
class CoefficientRamp : public ::testing::Test
{
protected:
    static constexpr int order = Filter::order;
    static constexpr std::size_t count = static_cast<std::size_t> (Filter::numCoefficients);

    void SetUp() override
    {
        // 48000 Hz lies in rate band 1, whose base ramp length is 2048; the ramp test asserts this
        // before relying on it.
        filter.setSampleRate (48000.0f);
        filter.reset();
        std::mt19937 random (3);
        // The same seed each time gives three fixed, distinct analog filters for the tests to
        // switch between.
        for (auto* set : { &first, &second, &third })
            *set = { randomPolynomial (random, order), randomPolynomial (random, order) };
    }

    // first is the denominator and second the numerator, in the order setAnalogCoefficients takes
    // them.
    void apply (const std::pair<std::vector<double>, std::vector<double>>& polynomials)
    {
        filter.setAnalogCoefficients (polynomials.first.data(), polynomials.second.data());
    }

    // The input values do not matter; each processed sample advances the ramp one step.
    void run (int samples)
    {
        for (int i = 0; i < samples; ++i)
        {
            double x = 0.25, y = -0.5;
            filter.processStereo (x, y);
        }
    }

    // Copies the values, since the contents behind getCurrentCoefficients keep changing as samples
    // run.
    std::array<double, count> snapshot() const
    {
        std::array<double, count> values;
        std::memcpy (values.data(), filter.getCurrentCoefficients(), sizeof (values));
        return values;
    }

    Filter filter;
    std::pair<std::vector<double>, std::vector<double>> first, second, third;
};

using FilterOrders = ::testing::Types<SZBase2x, SZBase5x>;
TYPED_TEST_SUITE (CoefficientRamp, FilterOrders);

TYPED_TEST (CoefficientRamp, SilentUntilTheFirstUpdate)
{
    auto& model = this->filter;
    // The second round checks that initialise brings back the silent state the first round began
    // with.
    for (int round = 0; round < 2; ++round)
    {
        std::mt19937 random (11);
        std::uniform_real_distribution<double> signal (-1.0, 1.0);
        // Three ramp lengths show the silence does not depend on any ramp finishing.
        for (int i = 0; i < 3 * model.getRampLength(); ++i)
        {
            double x = signal (random), y = signal (random), z = signal (random);
            model.processStereo (x, y);
            model.processMono (z);
            // ASSERT stops the loop at the first non-silent sample instead of reporting thousands
            // of failures.
            ASSERT_EQ (x, 0.0);
            ASSERT_EQ (y, 0.0);
            ASSERT_EQ (z, 0.0);
        }
        EXPECT_EQ (model.getCurrentCoefficients()[0], 1.0);

        // initialise after a real update silences it again
        this->apply (this->first);
        this->run (5);
        // After a real update and some processing, initialise must make the next update immediate
        // again.
        model.initialise();
        EXPECT_TRUE (model.isFirstUpdatePending());
    }
}

TYPED_TEST (CoefficientRamp, FirstUpdateIsImmediateAndLaterUpdatesRampToExactTargets)
{
    auto& model = this->filter;
    const int numCoefficients = static_cast<int> (TestFixture::count);
    const int length = model.getRampLength();
    ASSERT_EQ (length, 2048);

    this->apply (this->first);
    EXPECT_FALSE (model.isFirstUpdatePending());
    // Index 0 is skipped throughout because the current a0 is 1 while the target a0 holds the raw
    // divisor.
    EXPECT_TRUE (sameBits (model.getCurrentCoefficients() + 1, model.getTargetCoefficients() + 1, numCoefficients - 1));

    // the very next sample already uses the new filter: y = b0 * x from a silent history
    double x = 0.75, y = -0.125;
    model.processStereo (x, y);
    // Index order + 1 is b0: with zero history the output is b0·x, which shows the new set is
    // already in use on this sample.
    EXPECT_EQ (x, model.getCurrentCoefficients()[TestFixture::order + 1] * 0.75);
    this->run (length);

    const auto start = this->snapshot();
    this->apply (this->second);
    const auto target = model.getTargetCoefficients();
    // Every update restarts the counter at 0.
    EXPECT_EQ (model.getRampCounter(), 0);

    // The ramp is linear: after half of 2048 samples each coefficient is midway between start and
    // target.
    this->run (length / 2);
    const auto halfway = this->snapshot();
    for (int i = 1; i < numCoefficients; ++i)
        EXPECT_NEAR (halfway[static_cast<size_t> (i)], 0.5 * (start[static_cast<size_t> (i)] + target[i]),
                     1e-9 * (std::abs (start[static_cast<size_t> (i)]) + std::abs (target[i])));

    // One step short of the end the values still differ from the target, so the test proves the
    // final step is what lands them.
    this->run (length / 2 - 1);
    EXPECT_FALSE (sameBits (model.getCurrentCoefficients() + 1, target + 1, numCoefficients - 1));
    this->run (1);
    // The last step must reach the target bit for bit; rounding accumulated over 2048 added steps
    // is not accepted.
    EXPECT_TRUE (sameBits (model.getCurrentCoefficients() + 1, target + 1, numCoefficients - 1));
    // The counter stops at the ramp length, which marks the ramp as finished.
    EXPECT_EQ (model.getRampCounter(), length);

    // settled: further samples leave the coefficients alone
    this->run (100);
    EXPECT_TRUE (sameBits (model.getCurrentCoefficients() + 1, target + 1, numCoefficients - 1));
}

TYPED_TEST (CoefficientRamp, UpdateDuringARampStartsAFullRampFromWhereItIs)
{
    auto& model = this->filter;
    const int numCoefficients = static_cast<int> (TestFixture::count);
    const int length = model.getRampLength();

    this->apply (this->first);
    // The first update is immediate, so the second is the one that starts a ramp.
    this->apply (this->second);
    this->run (length / 2);
    const auto midRamp = this->snapshot();

    // An update mid-ramp restarts the counter and ramps from the present values, not from the
    // earlier start.
    this->apply (this->third);
    EXPECT_EQ (model.getRampCounter(), 0);
    const auto target = model.getTargetCoefficients();
    for (int i = 1; i < numCoefficients; ++i)
        EXPECT_EQ (model.getCoefficientSteps()[i], (target[i] - midRamp[static_cast<size_t> (i)]) * (1.0 / length));

    this->run (length / 2);
    const auto quarter = this->snapshot();
    for (int i = 1; i < numCoefficients; ++i)
        EXPECT_NEAR (quarter[static_cast<size_t> (i)], 0.5 * (midRamp[static_cast<size_t> (i)] + target[i]),
                     1e-9 * (std::abs (midRamp[static_cast<size_t> (i)]) + std::abs (target[i])));

    // length/2 plus length/2 samples after the restart make one full ramp, which ends exactly on
    // target.
    this->run (length / 2);
    EXPECT_TRUE (sameBits (model.getCurrentCoefficients() + 1, target + 1, numCoefficients - 1));
}

//==============================================================================

TEST (RampLength, FollowsTheRateBands)
{
    // Band edges are 34050, 68000 and 136000 Hz; the values just below each stay in the lower
    // band. Base lengths double from 1024 to 8192 and circuit lengths from 32 to 256, always 32
    // times shorter; 384000 Hz stays in band 3.
    const struct { float rate; int band, baseLength, circuitLength; } cases[] = {
        { 22050.0f, 0, 1024, 32 },     { 34049.996f, 0, 1024, 32 },  { 34050.0f, 1, 2048, 64 },
        { 48000.0f, 1, 2048, 64 },     { 67999.99f, 1, 2048, 64 },   { 68000.0f, 2, 4096, 128 },
        { 96000.0f, 2, 4096, 128 },    { 135999.98f, 2, 4096, 128 }, { 136000.0f, 3, 8192, 256 },
        { 192000.0f, 3, 8192, 256 },   { 384000.0f, 3, 8192, 256 },
    };

    SZBase2x second;
    SZBase5x fifth;
    MidrangeLowPeak low;
    MidrangeMidDip mid;
    MidrangeHighPeak high;
    ProgramEqualiser program;

    for (const auto& c : cases)
    {
        // Every module's rate is set through the SZBase base pointer.
        for (SZBase* module : std::initializer_list<SZBase*> { &second, &fifth, &low, &mid, &high, &program })
            module->setSampleRate (c.rate);

        EXPECT_EQ (tq3::rateBand (c.rate), c.band) << c.rate;
        EXPECT_EQ (second.getRampLength(), c.baseLength) << c.rate;
        EXPECT_EQ (fifth.getRampLength(), c.baseLength) << c.rate;
        EXPECT_EQ (low.getRampLength(), c.circuitLength) << c.rate;
        EXPECT_EQ (mid.getRampLength(), c.circuitLength) << c.rate;
        EXPECT_EQ (high.getRampLength(), c.circuitLength) << c.rate;
        EXPECT_EQ (program.getRampLength(), c.circuitLength) << c.rate;
        EXPECT_EQ (program.getSampleRate(), c.rate);
    }

    // A rate that is not a number picks the lowest band rather than an index off the tables.
    EXPECT_EQ (tq3::rateBand (std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST (RampLength, ConstructionDefaults)
{
    SZBase2x second;
    SZBase5x fifth;
    // The default rate of 44100 Hz is in band 1, hence 2048 samples for both base filters.
    EXPECT_EQ (second.getSampleRate(), 44100.0f);
    EXPECT_EQ (second.getRampLength(), 2048);
    EXPECT_EQ (fifth.getRampLength(), 2048);
    EXPECT_TRUE (fifth.isFirstUpdatePending());
    EXPECT_EQ (second.getName(), nullptr);

    // the circuit models start with their own length for 44100 Hz
    EXPECT_EQ (MidrangeLowPeak().getRampLength(), 64);
    EXPECT_EQ (ProgramEqualiser().getRampLength(), 64);
}

TEST (DenormalGuard, FlushesOnlyWhatIsFarBelowTheOffset)
{
    // Negative values, subnormals (4.9e-324) and values near the smallest normal double (2.2e-308)
    // all come back exactly 0.
    for (const double tiny : { 1e-300, 4.9e-324, 1e-37, -1e-37, 2.2e-308 })
        EXPECT_EQ (tq3::guardDenormal (tiny), 0.0) << tiny;

    EXPECT_EQ (tq3::guardDenormal (0.5), 0.5);
    EXPECT_EQ (tq3::guardDenormal (-3.0), -3.0);
    // 1e-30 survives but may come back perturbed by up to 1e-35, so the cutoff lies between 1e-37
    // and 1e-30 in magnitude.
    EXPECT_NEAR (tq3::guardDenormal (1e-30), 1e-30, 1e-35);
}
