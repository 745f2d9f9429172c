/*
 * Checks the three midrange section models (low peak, mid dip, high peak) against reference
 * networks built here from complex arm impedances. Each Section bundles a row count, an inductance
 * lookup, a rate-corrected capacitance lookup and an analog response. checkSectionAgainstNetwork
 * settles a model with makeSettled for each rate, position and amount, evaluates its order-2
 * coefficients with digitalResponse, and compares the result with the network at warpedS. The
 * remaining tests fix exact table bits: neighbouring capacitances, float row edges and the
 * single-precision taper. They also cover the closed-form flat and resonance levels, setter
 * clamping, and the rule that a ramp ending at zero amount leaves a pure gain.
 */
#include "dsp/MidrangeHighPeak.h"
#include "dsp/MidrangeLowPeak.h"
#include "dsp/MidrangeMidDip.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <tuple>

using namespace dsptest;

namespace
{
    //==========================================================================
    // Reference networks, written from the circuits: complex impedances of the arms, no
    // polynomials. Component values and corrections are typed in again here on purpose.

    struct Section
    {
        const char* name;
        int rows;
        // Inductance for a position row; it takes no rate because only the capacitance carries a
        // rate correction.
        double (*inductance) (int row);
        // Capacitance for a position row, scaled by the correction for the row that rateRow picks
        // from the sample rate.
        double (*capacitance) (int row, float rate);
        // Analog transfer function of the section at complex frequency s, for the given amount and
        // the L and C of the current row.
        Complex (*response) (float amount, double L, double C, Complex s);
    };

    // Upper edges are inclusive, so 0.25 maps to row 1 while the next float above it maps to row
    // 2; the result is always in 0..4.
    int row5 (float position)
    {
        if (position <= 0.0f) return 0;
        if (position <= 0.25f) return 1;
        if (position <= 0.5f) return 2;
        if (position <= 0.75f) return 3;
        return 4;
    }

    // Counts the edges the position strictly exceeds, so an edge value stays in the lower row.
    // Example: 0.1f gives row 1, 0.31f gives row 4, and 1.0 gives row 10.
    int row11 (float position)
    {
        const float edges[] = { 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f };
        int row = 0;
        for (const float edge : edges)
            if (position > edge)
                ++row;
        return row;
    }

    // Rate row with upper edges 46000, 68100 and 136200 (compared as floats), for tables
    // of the given number of rows.
    int rateRow (float rate, int rows)
    {
        const float edges[] = { 46000.0f, 68100.0f, 136200.0f };
        int row = 0;
        // The rows - 1 cap keeps every rate above the last edge used in the top row: 192000 gives
        // row 2 for a 3-row table and row 3 for a 4-row one. The strict comparison keeps 68100 in
        // row 1 and sends 68100.01f to row 2.
        while (row < rows - 1 && rate > edges[row])
            ++row;
        return row;
    }

    // Impedance of two arms in parallel, ab / (a + b).
    Complex parallel (Complex a, Complex b) { return a * b / (a + b); }

    // Series arm Rb + (Ra || (L + C)), shunt arm R: the voltage across R.
    Complex peakResponse (double R, float P, float amount, double L, double C, Complex s)
    {
        // The amount splits the potentiometer P into Ra, which the resonator bridges, and Rb in
        // series. The product is formed in float before widening, matching the tests that compare
        // bits.
        const double Ra = static_cast<double> (amount * P);
        const double Rb = static_cast<double> ((1.0f - amount) * P);
        // Series LC impedance sL + 1/(sC); it is zero at the analog resonance 1/sqrt(LC).
        const Complex resonator = s * L + 1.0 / (s * C);
        // At amount 0, Ra is 0 and the series arm is Rb = P directly; this avoids parallel (0,
        // resonator), which is 0/0 when the resonator impedance is also zero.
        const Complex series = Ra > 0.0 ? Rb + parallel (Ra, resonator) : Complex (Rb);
        // Voltage divider across the shunt R. At amount 0 the gain is R / (R + P), for example
        // 1000 / 3500 for the low section. At full amount at resonance the series arm vanishes and
        // the gain is 1.
        return R / (R + series);
    }

    const Section low {
        "low", 5,
        [] (int row) { return std::array<double, 5> { 0.52, 0.42, 0.2, 0.2, 0.12 }[static_cast<size_t> (row)]; },
        [] (int row, float rate)
        {
            // Per-row capacitances; the first sits one step below the nearest double to 1.23e-6,
            // which NeighbouringCapacitancesAreKept checks bit for bit. Rows of k are rate rows,
            // and column 0 is 1 in every row, so row 0 has no rate effect.
            const double nominal[] = { std::nextafter (1.23e-6, 0.0), 6.8e-7, 4.7e-7, 2.2e-7, 2.2e-7 };
            const double k[3][5] = { { 1, 0.992, 1.082, 1.172, 0.97 }, { 1, 0.99, 1.082, 1.172, 0.962 }, { 1, 0.98, 1.072, 1.156, 0.962 } };
            return nominal[row] * k[rateRow (rate, 3)][row];
        },
        [] (float amount, double L, double C, Complex s) { return peakResponse (1000.0, 2500.0f, amount, L, C, s); }
    };

    const Section high {
        "high", 5,
        [] (int row) { return std::array<double, 5> { 0.625, 0.625, 0.625, 0.477, 0.477 }[static_cast<size_t> (row)]; },
        [] (int row, float rate)
        {
            // Same layout as the low section, but with four rate rows and shunt R 5100 against a
            // 10000 pot.
            const double nominal[] = { 1.8016e-8, 1.0086e-8, 3.9e-9, 3.3e-9, 2e-9 };
            const double h[4][5] = { { 1, 1, 1.126, 0.952, 0.97 }, { 1, 1, 1.126, 0.962, 0.99 },
                                     { 1, 1, 1.136, 1.0, 1.04 },   { 1, 1, 1.145, 1.01, 1.057 } };
            return nominal[row] * h[rateRow (rate, 4)][row];
        },
        [] (float amount, double L, double C, Complex s) { return peakResponse (5100.0, 10000.0f, amount, L, C, s); }
    };

    float midTaper (float amount)
    {
        // t = 1 - (81^(1 - a) - 1) / 80, computed in float. a = 1 gives exactly 1, a = 0 gives 1 -
        // 80 * 0.0125 = 0, and a = 0.5 gives 1 - 8 * 0.0125 = 0.9.
        return 1.0f - (std::pow (81.0f, 1.0f - amount) - 1.0f) * 0.0125f;
    }

    // Series arm 510, shunt arm Rl + (Ru || (270 + L + C)): the shunt voltage.
    Complex midResponse (float amount, double L, double C, Complex s)
    {
        const float t = midTaper (amount);
        const double Ru = static_cast<double> (t * 2500.0f);
        const double Rl = static_cast<double> ((1.0f - t) * 2500.0f);
        // Unlike the peak sections, the resonator here carries its own 270 ohms, so even at full
        // amount and resonance the shunt arm is 2500 || 270 rather than zero.
        const Complex resonator = 270.0 + s * L + 1.0 / (s * C);
        // At full amount at resonance, Ru || 270 = 675000 / 2770, and the divider gives 675000 /
        // 2087700. At amount 0, t is 0, Ru is 0 and the divider gives 2500 / 3010.
        const Complex shunt = Ru > 0.0 ? Rl + parallel (Ru, resonator) : Complex (Rl);
        return shunt / (510.0 + shunt);
    }

    const Section mid {
        "mid", 11,
        [] (int row)
        {
            return std::array<double, 11> { 0.42, 0.277, 0.145, 0.145, 0.1, 0.061, 0.034, 0.034, 0.034, 0.034, 0.034 }[static_cast<size_t> (row)];
        },
        [] (int row, float rate)
        {
            const double nominal[] = { std::nextafter (1.515e-6, 1.0), 1.008e-6, std::nextafter (7.032e-7, 0.0), 3.3e-7, 2.5432e-7,
                                       1.8394e-7, 1.7e-7, 6e-8, 3e-8, 1.6e-8, 1e-8 };
            // Rate corrections exist only for six of the eleven position rows; column maps a row
            // to its correction column, and -1 rows use the nominal value at every rate.
            const double m[4][6] = { { 1.08, 1.082, 1.348, 1.468, 1.7, 1.274 },   { 1.082, 1.082, 1.348, 1.48, 1.72, 1.312 },
                                     { 1.082, 1.083, 1.372, 1.54, 1.83, 1.47 },   { 1.082, 1.083, 1.372, 1.54, 1.86, 1.515 } };
            const int column[] = { -1, -1, -1, 0, -1, -1, 1, 2, 3, 4, 5 };
            const int r = rateRow (rate, 4);
            return column[row] < 0 ? nominal[row] : nominal[row] * m[r][column[row]];
        },
        midResponse
    };

    // Mirrors how the models are driven: rate and reset before the settings, then
    // updateCoefficients to take them up, then settle before the coefficients are read.
    template <class Model>
    Model makeSettled (float rate, float position, float amount)
    {
        Model model;
        model.setSampleRate (rate);
        model.reset();
        model.setPosition (position);
        model.setAmount (amount);
        model.updateCoefficients();
        settle (model);
        return model;
    }

    // Working rates on both sides of every rate edge, and the usual ones.
    const float rates[] = { 44100.0f, 46000.0f, 46000.004f, 64000.0f, 68100.0f, 68100.01f, 88200.0f,
                            96000.0f, 136200.0f, 136200.02f, 176400.0f, 192000.0f };

    // Sweeps every rate, every given position and four amounts, comparing the settled digital
    // response with the section's network at each test frequency. ASSERT_LT stops at the first
    // failure. The worst error and the worst error-to-tolerance ratio are recorded as test
    // properties.
    template <class Model>
    void checkSectionAgainstNetwork (const Section& section, std::vector<float> positions)
    {
        double worst = 0.0, worstAgainstTolerance = 0.0;
        for (const float rate : rates)
            for (const float position : positions)
                for (const float amount : { 0.0f, 0.37f, 0.8f, 1.0f })
                {
                    const Model model = makeSettled<Model> (rate, position, amount);
                    // Picks the row with the same edges the model is expected to use, chosen by
                    // the table size.
                    const int row = section.rows == 5 ? row5 (position) : row11 (position);
                    const double L = section.inductance (row);
                    const double C = section.capacitance (row, rate);

                    for (const double hz : testFrequencies())
                    {
                        const double w = omega (hz, rate);
                        // The network is evaluated at warpedS (w, rate), the analog s that
                        // corresponds to digital frequency w.
                        const Complex expected = section.response (amount, L, C, warpedS (w, rate));
                        const double* c = model.getCurrentCoefficients();
                        const double error = relativeError (digitalResponse (c, 2, w), expected);
                        worst = std::max (worst, error);
                        worstAgainstTolerance = std::max (worstAgainstTolerance, error / responseTolerance (c, 2, w));
                        ASSERT_LT (error, responseTolerance (c, 2, w)) << section.name << " rate " << rate << " position " << position
                                                << " amount " << amount << " at " << hz << " Hz";
                    }
                }
        ::testing::Test::RecordProperty ("worstRelativeError", numberText (worst));
        ::testing::Test::RecordProperty ("worstErrorOverTolerance", numberText (worstAgainstTolerance));
    }
}

//==============================================================================

TEST (MidrangeResponse, LowSectionMatchesItsNetwork)
{
    // Positions on and next to each row edge, so that a model which treated an edge as exclusive
    // would pick the wrong capacitance.
    checkSectionAgainstNetwork<MidrangeLowPeak> (low, edgesAndNeighbours ({ 0.0f, 0.25f, 0.5f, 0.75f }));
}

TEST (MidrangeResponse, HighSectionMatchesItsNetwork)
{
    checkSectionAgainstNetwork<MidrangeHighPeak> (high, edgesAndNeighbours ({ 0.0f, 0.25f, 0.5f, 0.75f }));
}

TEST (MidrangeResponse, MidSectionMatchesItsNetwork)
{
    checkSectionAgainstNetwork<MidrangeMidDip> (mid, edgesAndNeighbours ({ 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f }));
}

// Three capacitances are kept one step away from the nearest double; the s^2 term of the
// numerator shows that bit for bit (rows without a rate correction, amounts at the ends).
TEST (MidrangeTables, NeighbouringCapacitancesAreKept)
{
    // The three capacitances stored one step from the nearest double, written again so the test
    // does not depend on the Section tables above.
    const double lowFirst = std::nextafter (1.23e-6, 0.0);
    const double midFirst = std::nextafter (1.515e-6, 1.0);
    const double midThird = std::nextafter (7.032e-7, 0.0);

    std::array<double, 6> p;
    MidrangeLowPeak lowSection;
    lowSection.setSampleRate (96000.0f);
    lowSection.setPosition (0.0f);
    // The two pointers receive the first and second three coefficients; p[5] is the s^2 term of
    // the second, which for the low section is R * L * C.
    lowSection.computeAnalogPolynomials (p.data(), p.data() + 3);
    EXPECT_EQ (p[5], 1000.0 * 0.52 * lowFirst);
    // The EXPECT_NE shows that the one-step difference survives multiplication by 1000 * 0.52, so
    // the EXPECT_EQ above really tells the two capacitances apart.
    EXPECT_NE (p[5], 1000.0 * 0.52 * 1.23e-6);

    MidrangeMidDip midSection;
    midSection.setSampleRate (96000.0f);
    midSection.setAmount (0.0f);   // Ru + Rl = 2500
    // Position 0.15 falls in row 2 (above 0.1, up to 0.2), which has no rate correction, so the
    // bare nominal capacitance must appear.
    for (const auto& [position, inductance, capacitance, nearest] : { std::tuple { 0.0f, 0.42, midFirst, 1.515e-6 },
                                                                      std::tuple { 0.15f, 0.145, midThird, 7.032e-7 } })
    {
        midSection.setPosition (position);
        midSection.computeAnalogPolynomials (p.data(), p.data() + 3);
        // With Ru + Rl = 2500, the mid section's s^2 term is L * C * 2500.
        EXPECT_EQ (p[5], inductance * capacitance * 2500.0) << position;
        EXPECT_NE (p[5], inductance * nearest * 2500.0) << position;
    }
}

// Closed forms of the circuits: flat level at amount 0, the gain at the analog resonance
// 1/sqrt(LC) at full amount, landing on the digital frequency 2 atan(w0 / 2 rate).
TEST (MidrangeResponse, FlatLevelsAndFullAmountAtResonance)
{
    struct Case { const char* name; double flat, resonance, liftDb; };
    // Example for the low case: 20 log10 (1 / (1000 / 3500)) = 20 log10 3.5, about 10.881 dB. For
    // the mid case, (675000 / 2087700) / (2500 / 3010) is about 0.3893, or -8.195 dB.
    const Case cases[] = {
        { "low",  1000.0 / 3500.0, 1000.0 / 1000.0, 10.881 },
        { "mid",  2500.0 / 3010.0, 675000.0 / 2087700.0, -8.195 },
        { "high", 5100.0 / 15100.0, 5100.0 / 5100.0, 9.428 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (20.0 * std::log10 (c.resonance / c.flat), c.liftDb, 0.0005) << c.name;

    for (const float rate : { 88200.0f, 96000.0f, 176400.0f, 192000.0f })
    {
        for (const float position : { 0.0f, 0.5f, 1.0f })
        {
            auto check = [&] (const auto& full, const auto& flat, const Case& c, const Section& section)
            {
                const int row = section.rows == 5 ? row5 (position) : row11 (position);
                const double w0 = 1.0 / std::sqrt (section.inductance (row) * section.capacitance (row, rate));
                // The bilinear transform puts analog w0 at 2 atan (w0 / (2 rate)). Example: low
                // row 0 has LC of about 6.396e-13, so w0 is about 1.25e6 rad/s; at 96000 Hz, w0 /
                // 192000 is about 6.5 and w is about 2.84 rad.
                const double w = 2.0 * std::atan (w0 / (2.0 * static_cast<double> (rate)));
                EXPECT_NEAR (std::abs (digitalResponse (full.getCurrentCoefficients(), 2, w)), c.resonance, 1e-9 * c.resonance)
                    << c.name << " " << rate << " " << position;
                // At amount 0 the response is a constant, and entry 3 of the coefficients is the
                // flat gain b0 (see RampEndingAtZeroAmountLeavesAPureGain).
                EXPECT_NEAR (flat.getCurrentCoefficients()[3], c.flat, 1e-14) << c.name << " " << rate << " " << position;
            };
            check (makeSettled<MidrangeLowPeak> (rate, position, 1.0f), makeSettled<MidrangeLowPeak> (rate, position, 0.0f), cases[0], low);
            check (makeSettled<MidrangeMidDip> (rate, position, 1.0f), makeSettled<MidrangeMidDip> (rate, position, 0.0f), cases[1], mid);
            check (makeSettled<MidrangeHighPeak> (rate, position, 1.0f), makeSettled<MidrangeHighPeak> (rate, position, 0.0f), cases[2], high);
        }
    }
}

// A polynomial depends on the rate only through its table row, so equal rows give equal bits.
TEST (MidrangeTables, RowEdgesAreComparedAsFloats)
{
    // The model is taken by value, so each call starts from a freshly constructed model at a fixed
    // amount of 0.6.
    auto polynomials = [] (auto model, float rate, float position)
    {
        model.setSampleRate (rate);
        model.setPosition (position);
        model.setAmount (0.6f);
        std::array<double, 6> p;
        model.computeAnalogPolynomials (p.data(), p.data() + 3);
        return p;
    };

    const float above025 = std::nextafter (0.25f, 1.0f);
    // 0.25 stays in row 1 with 0.1, while the next float above 0.25 moves to row 2 with 0.4.
    EXPECT_EQ (polynomials (MidrangeLowPeak(), 96000.0f, 0.25f), polynomials (MidrangeLowPeak(), 96000.0f, 0.1f));
    EXPECT_EQ (polynomials (MidrangeLowPeak(), 96000.0f, above025), polynomials (MidrangeLowPeak(), 96000.0f, 0.4f));
    EXPECT_NE (polynomials (MidrangeLowPeak(), 96000.0f, 0.25f), polynomials (MidrangeLowPeak(), 96000.0f, above025));
    EXPECT_EQ (polynomials (MidrangeHighPeak(), 96000.0f, 0.25f), polynomials (MidrangeHighPeak(), 96000.0f, 0.2f));
    EXPECT_NE (polynomials (MidrangeHighPeak(), 96000.0f, 0.25f), polynomials (MidrangeHighPeak(), 96000.0f, above025));

    // 0.3 as a float is 0.300000012, still in the row above 0.2 up to 0.3
    EXPECT_EQ (polynomials (MidrangeMidDip(), 96000.0f, 0.3f), polynomials (MidrangeMidDip(), 96000.0f, 0.25f));
    // 0.31 exceeds the 0.3 edge and lands in row 4, which has a different capacitance.
    EXPECT_NE (polynomials (MidrangeMidDip(), 96000.0f, 0.3f), polynomials (MidrangeMidDip(), 96000.0f, 0.31f));

    // 68100 belongs to the second rate row, 68100.01 to the third
    EXPECT_EQ (polynomials (MidrangeLowPeak(), 68100.0f, 0.5f), polynomials (MidrangeLowPeak(), 50000.0f, 0.5f));
    // 68100.01f is stored as 68100.0078125, still distinct from 68100, so it takes rate row 2
    // along with 90000.
    EXPECT_EQ (polynomials (MidrangeLowPeak(), 68100.01f, 0.5f), polynomials (MidrangeLowPeak(), 90000.0f, 0.5f));
    EXPECT_NE (polynomials (MidrangeLowPeak(), 68100.0f, 0.5f), polynomials (MidrangeLowPeak(), 68100.01f, 0.5f));
    // Position 1.0 selects a rate-corrected row in the mid and high sections, whose corrections
    // differ between rate rows 1 and 2.
    EXPECT_NE (polynomials (MidrangeMidDip(), 68100.0f, 1.0f), polynomials (MidrangeMidDip(), 68100.01f, 1.0f));
    EXPECT_NE (polynomials (MidrangeHighPeak(), 68100.0f, 1.0f), polynomials (MidrangeHighPeak(), 68100.01f, 1.0f));
}

// The dip taper and the split of the potentiometer are single-precision quantities; the
// polynomial sums are then formed in double from exactly those float values.
TEST (MidrangeTables, MidTaperIsSinglePrecision)
{
    // Only near 0.9 at amount 0.5, because 81^0.5 is computed in float; the two ends come out
    // exact.
    EXPECT_NEAR (midTaper (0.5f), 0.9f, 1e-7f);
    EXPECT_EQ (midTaper (0.0f), 0.0f);
    EXPECT_EQ (midTaper (1.0f), 1.0f);

    MidrangeMidDip model;
    model.setSampleRate (96000.0f);
    model.setPosition (0.5f);   // a row without rate correction
    for (const float amount : { 0.1f, 0.3f, 0.5f, 0.77f, 0.93f })
    {
        model.setAmount (amount);
        std::array<double, 6> p;
        model.computeAnalogPolynomials (p.data(), p.data() + 3);

        const float t = midTaper (amount);
        // The expected values are built from the float products widened to double, so p must match
        // them bit for bit. Ru + Rl need not come out as exactly 2500 here.
        const double ru = static_cast<double> (t * 2500.0f);
        const double rl = static_cast<double> ((1.0f - t) * 2500.0f);
        EXPECT_EQ (p[0], ru + rl + 510.0) << amount;
        EXPECT_EQ (p[3], ru + rl) << amount;
        // Position 0.5 is row 5, whose capacitance 1.8394e-7 has no rate correction.
        EXPECT_EQ (p[4], 1.8394e-7 * (270.0 * (ru + rl) + ru * rl)) << amount;
    }
}

//==============================================================================

template <class Model>
class MidrangeSettings : public ::testing::Test {};

using MidrangeModels = ::testing::Types<MidrangeLowPeak, MidrangeMidDip, MidrangeHighPeak>;
TYPED_TEST_SUITE (MidrangeSettings, MidrangeModels);

TYPED_TEST (MidrangeSettings, SettersClamp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both setters clamp to [0, 1]; NaN is stored as 0, and 1e30 as 1.
    const struct { float given, stored; } cases[] = {
        { 1.5f, 1.0f }, { -0.2f, 0.0f }, { -1.0f, 0.0f }, { 0.42f, 0.42f }, { nan, 0.0f }, { 1e30f, 1.0f },
    };

    TypeParam model;
    for (const auto& c : cases)
    {
        model.setAmount (c.given);
        model.setPosition (c.given);
        EXPECT_EQ (model.getAmount(), c.stored) << c.given;
        EXPECT_EQ (model.getPosition(), c.stored) << c.given;
    }
}

// When a ramp ends at amount zero the section becomes its flat gain b0 and nothing else;
// amounts up to 1e-7 count as zero.
TYPED_TEST (MidrangeSettings, RampEndingAtZeroAmountLeavesAPureGain)
{
    for (const float rate : { 88200.0f, 192000.0f })
    {
        // A single model per rate, brought back to amount 0.9 and settled between the three
        // amounts, so each round starts from the same resonant setting.
        TypeParam model;
        model.setSampleRate (rate);
        model.reset();
        model.setPosition (0.5f);
        model.setAmount (0.9f);
        model.updateCoefficients();
        settle (model);

        for (const float amount : { 0.0f, 1.0e-7f, 2.0e-7f })
        {
            model.setAmount (amount);
            model.updateCoefficients();
            const double* c = model.getCurrentCoefficients();
            // c and target are read again after processing, so the test relies on these pointers
            // staying on the model's live arrays.
            const double* target = model.getTargetCoefficients();

            // the two paths share the ramp; each gets to complete it once
            const bool stereo = rate > 100000.0f;
            auto process = [&]
            {
                double x = 0.5, y = 0.25;
                stereo ? model.processStereo (x, y) : model.processMono (x);
            };
            // One sample short of the ramp length leaves the coefficients still moving, so entries
            // 1 and 5 are not yet zero.
            for (int i = 0; i < model.getRampLength() - 1; ++i)
                process();
            EXPECT_NE (c[1], 0.0);
            EXPECT_NE (c[5], 0.0);

            process();
            // Only amounts up to 1e-7 trigger the flat rule: 2e-7 ends on its target entries,
            // while 0 and 1e-7 get entries 1, 2, 4 and 5 forced to exactly 0.
            const bool flat = amount <= 1.0e-7f;
            EXPECT_EQ (c[3], target[3]);
            for (const int i : { 1, 2, 4, 5 })
                EXPECT_EQ (c[i], flat ? 0.0 : target[i]) << "amount " << amount << " entry " << i;

            // back to a resonant setting for the next round
            model.setAmount (0.9f);
            model.updateCoefficients();
            settle (model);
        }
    }
}
