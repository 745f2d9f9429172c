/*
 * Checks ProgramEqualiser against a circuit model written independently here. elementsFor turns
 * Settings and a rate into resistances, selector-chosen capacitors and a rate-corrected L and C.
 * nodalResponse solves the node equations for V(T) / V(IN), and dcGain gives a hand-derived gain
 * at s = 0. The tests compare the model's analog polynomials with nodal analysis, check the
 * all-zero insertion loss and the end values of the low controls, compare the settled order-5
 * digital filter with the circuit at warped frequencies over every rate row, check that zeroed
 * controls make their selectors irrelevant, and check setter clamping.
 */
#include "dsp/ProgramEqualiser.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace dsptest;

namespace
{
    // The field order matches the setter order in applySettings and the brace-initialised settings
    // used throughout.
    struct Settings
    {
        float lowFreq, lowBoost, lowAtten, highBoostFreq, bandwidth, highBoost, highAttenFreq, highAtten;
    };

    void applySettings (ProgramEqualiser& model, const Settings& settings)
    {
        model.setLowFreq (settings.lowFreq);
        model.setLowBoost (settings.lowBoost);
        model.setLowAtten (settings.lowAtten);
        model.setHighBoostFreq (settings.highBoostFreq);
        model.setBandwidth (settings.bandwidth);
        model.setHighBoost (settings.highBoost);
        model.setHighAttenFreq (settings.highAttenFreq);
        model.setHighAtten (settings.highAtten);
    }

    // Returns a model after updateCoefficients without settling; the tests that need settled
    // coefficients call settle themselves.
    ProgramEqualiser makeModel (const Settings& settings, float rate)
    {
        ProgramEqualiser model;
        model.setSampleRate (rate);
        model.reset();
        applySettings (model, settings);
        model.updateCoefficients();
        return model;
    }

    //==========================================================================
    // The circuit, independently: element values from the settings, then node equations.

    struct Elements
    {
        double ha, hb, la, lb, ba, bb, rw, cx, cy, ch, L, C;
    };

    // (81^x - 1) / 80 in float: 0 gives 0, 1 gives 1, and 0.5 gives 8 * 0.0125 = 0.1.
    float taper (float x)
    {
        return (std::pow (81.0f, x) - 1.0f) * 0.0125f;
    }

    // Counts the edges the value strictly exceeds, so a value on an edge stays in the lower row;
    // for example, a lowFreq of 1/3 gives row 1.
    int row (float value, std::initializer_list<float> upperEdges)
    {
        int r = 0;
        for (const float edge : upperEdges)
            if (value > edge)
                ++r;
        return r;
    }

    Elements elementsFor (const Settings& s, float rate)
    {
        Elements e;
        e.ha = s.highAtten * 1000.0f;
        e.hb = (1.0f - s.highAtten) * 1000.0f;
        // la runs from 10 to 100000 ohms and lb from 1 to 10000, both through the taper; rw runs
        // linearly from 100 to 2200.
        e.la = taper (s.lowAtten) * 99990.0f + 10.0f;
        e.lb = taper (s.lowBoost) * 9999.0f + 1.0f;
        e.ba = s.highBoost * 10000.0f;
        e.bb = (1.0f - s.highBoost) * 10000.0f;
        e.rw = s.bandwidth * 2100.0f + 100.0f;

        const int lowRow = row (s.lowFreq, { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f });
        e.cx = std::array<double, 4> { 1e-7, 4.7e-8, 2.2e-8, 1.5e-8 }[static_cast<size_t> (lowRow)];
        e.cy = std::array<double, 4> { 2.2e-6, 1e-6, 4.7e-7, 3.3e-7 }[static_cast<size_t> (lowRow)];
        e.ch = std::array<double, 3> { 1.5e-7, 9.4e-8, 4.7e-8 }[static_cast<size_t> (row (s.highAttenFreq, { 0.0f, 0.5f }))];

        const auto boostRow = static_cast<size_t> (row (s.highBoostFreq, { 0.0f, 1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f }));
        // Six rate rows; a rate equal to an edge stays in the lower row, as in the midrange
        // tables.
        const auto rateRow = static_cast<size_t> (row (rate, { 46000.0f, 68100.0f, 92100.0f, 136200.0f, 184200.0f }));
        const double k[6][7] = {
            { 1.022, 1.002, 1.016, 0.986, 0.844, 0.79, 0.652 },  { 1.026, 1.004, 1.022, 1.004, 0.878, 0.836, 0.764 },
            { 1.034, 1.022, 1.05, 1.088, 0.99, 0.992, 1.116 },    { 1.036, 1.018, 1.052, 1.09, 1.0, 1.006, 1.138 },
            { 1.036, 1.018, 1.052, 1.11, 1.02, 1.032, 1.22 },     { 1.036, 1.018, 1.052, 1.11, 1.02, 1.038, 1.229 },
        };
        // L and C are scaled by the same factor k, so the resonance 1/sqrt(LC) moves by 1/k.
        e.L = std::array<double, 7> { 0.175, 0.1, 0.09, 0.047, 0.035, 0.023, 0.019 }[boostRow] * k[rateRow][boostRow];
        e.C = std::array<double, 7> { 1.5e-8, 1.5e-8, 1e-8, 6.8e-9, 6.8e-9, 6.8e-9, 3.3e-9 }[boostRow] * k[rateRow][boostRow];
        return e;
    }

    // V(T) / V(IN) by nodal analysis. Zero-ohm parts of the potentiometers join their nodes.
    Complex nodalResponse (const Elements& e, Complex s)
    {
        // ground and in come first, so the lower-index rule in the merging below keeps them as
        // group roots.
        enum { ground, in, w, S, v, r, p, t, numNodes };
        struct Branch { int a, b; Complex impedance; };
        const Branch branches[] = {
            { in, w, e.ba },
            { w, S, e.bb },
            { in, w, e.rw + s * e.L + 1.0 / (s * e.C) },
            { S, v, e.ha },
            { v, r, e.hb },
            { S, v, 75.0 + 1.0 / (s * e.ch) },
            { S, p, 1.0 / (1.0 / e.la + s * e.cx) },
            { p, t, 1000.0 },
            { t, r, 10000.0 },
            { r, ground, 1.0 / (1.0 / e.lb + s * e.cy) },
        };

        // Union-find over nodes. A zero-impedance branch, such as ba at highBoost 0 or ha at
        // highAtten 0, merges its two ends into one node instead of producing an infinite
        // admittance.
        int group[numNodes];
        for (int n = 0; n < numNodes; ++n)
            group[n] = n;
        auto find = [&] (int n) { while (group[n] != n) n = group[n]; return n; };
        for (const auto& b : branches)
            if (b.impedance == Complex (0.0))
            {
                int ga = find (b.a), gb = find (b.b);
                if (ga > gb) std::swap (ga, gb);
                group[gb] = ga;   // the lower index wins, so ground and the input stay roots
            }

        // unknowns: every root except ground and the input
        int index[numNodes];
        // Only group roots other than ground and the input become unknowns, numbered in node
        // order.
        int numUnknowns = 0;
        for (int n = 0; n < numNodes; ++n)
            index[n] = (find (n) == n && n != ground && n != in) ? numUnknowns++ : -1;

        // An augmented matrix with one row per unknown; the extra last column holds the right-hand
        // side.
        std::vector<std::vector<Complex>> matrix (static_cast<size_t> (numUnknowns), std::vector<Complex> (static_cast<size_t> (numUnknowns) + 1, 0.0));
        // Ground is fixed at 0 V and the input at 1 V, so the solution is directly V(T) / V(IN).
        auto voltageIsKnown = [&] (int g, Complex& known) { if (g == ground) { known = 0.0; return true; } if (g == in) { known = 1.0; return true; } return false; };

        for (const auto& b : branches)
        {
            // Branches whose ends lie in one merged group carry no current in the equations and
            // are skipped.
            const int ga = find (b.a), gb = find (b.b);
            if (ga == gb)
                continue;
            const Complex y = 1.0 / b.impedance;
            // Each branch is stamped from both ends. The end's own equation gets +y on its
            // diagonal and -y against an unknown neighbour, while a neighbour with a known voltage
            // moves y * V to the right-hand side.
            for (const auto& [self, other] : { std::pair<int, int> { ga, gb }, std::pair<int, int> { gb, ga } })
            {
                Complex known;
                if (voltageIsKnown (self, known))
                    continue;
                auto& equation = matrix[static_cast<size_t> (index[self])];
                equation[static_cast<size_t> (index[self])] += y;
                if (voltageIsKnown (other, known))
                    equation.back() += y * known;
                else
                    equation[static_cast<size_t> (index[other])] -= y;
            }
        }

        // Gaussian elimination with partial pivoting
        const auto n = static_cast<size_t> (numUnknowns);
        // Forward elimination, picking in each column the row with the largest magnitude before
        // eliminating below it.
        for (size_t col = 0; col < n; ++col)
        {
            size_t pivot = col;
            for (size_t i = col + 1; i < n; ++i)
                if (std::abs (matrix[i][col]) > std::abs (matrix[pivot][col]))
                    pivot = i;
            std::swap (matrix[col], matrix[pivot]);
            for (size_t i = col + 1; i < n; ++i)
            {
                const Complex f = matrix[i][col] / matrix[col][col];
                for (size_t j = col; j <= n; ++j)
                    matrix[i][j] -= f * matrix[col][j];
            }
        }
        std::vector<Complex> solution (n);
        // Back substitution from the last unknown upward.
        for (size_t i = n; i-- > 0;)
        {
            Complex sum = matrix[i][n];
            for (size_t j = i + 1; j < n; ++j)
                sum -= matrix[i][j] * solution[j];
            solution[i] = sum / matrix[i][i];
        }

        Complex known;
        const int gt = find (t);
        // If T has been merged into ground or the input, its voltage is known without solving.
        return voltageIsKnown (gt, known) ? known : solution[static_cast<size_t> (index[gt])];
    }

    // Gain at s = 0, derived by hand from the circuit (capacitors open).
    double dcGain (const Elements& e)
    {
        const double h = e.ha + e.hb, b = e.ba + e.bb;
        // h and b are the full high-atten and boost pot resistances. Example: for all-zero
        // settings, h = 1000, b = 10000, la = 10 and lb = 1, which gives 10012010 / 131122010.
        return (10000.0 * h + e.lb * (11000.0 + h + e.la))
             / ((11000.0 + e.la) * (h + e.lb) + e.lb * h + b * (11000.0 + h + e.la));
    }

    const Settings allZero { 0, 0, 0, 0, 0, 0, 0, 0 };

    // A spread of settings: every selector row on both sides of its edges, both ends of every
    // amount, and values between.
    std::vector<Settings> settingsGrid()
    {
        // Four fixed corner settings, then one setting per boost-frequency value. The other
        // selectors cycle through their own edge lists, and the amounts ramp with step from 0 to
        // 1.
        std::vector<Settings> grid { allZero, { 1, 1, 1, 1, 1, 1, 1, 1 }, { 0.5f, 1, 0, 0.5f, 0, 1, 0.5f, 0 },
                                     { 0, 0, 1, 0, 1, 0, 0, 1 } };
        const auto lowFreqs = edgesAndNeighbours ({ 0.0f, 1.0f / 3.0f, 2.0f / 3.0f });
        const auto boostFreqs = edgesAndNeighbours ({ 0.0f, 1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f });
        const auto attenFreqs = edgesAndNeighbours ({ 0.0f, 0.5f });
        for (size_t i = 0; i < boostFreqs.size(); ++i)
        {
            const float step = static_cast<float> (i) / static_cast<float> (boostFreqs.size() - 1);
            grid.push_back ({ lowFreqs[i % lowFreqs.size()], step, 1.0f - step, boostFreqs[i], 0.15f * static_cast<float> (i % 7),
                              1.0f - 0.9f * step, attenFreqs[i % attenFreqs.size()], 0.7f * step });
        }
        return grid;
    }

    const float rates[] = { 44100.0f, 46000.0f, 46000.004f, 64000.0f, 68100.0f, 68100.01f, 88200.0f, 92100.0f, 92100.01f,
                            96000.0f, 136200.0f, 136200.02f, 176400.0f, 184200.0f, 184200.02f, 192000.0f };
}

//==============================================================================

TEST (ProgramNetwork, PolynomialsMatchNodalAnalysis)
{
    for (const auto& settings : settingsGrid())
        for (const float rate : { 48000.0f, 96000.0f })
        {
            const ProgramEqualiser model = makeModel (settings, rate);
            std::array<double, 6> den, num;
            model.computeAnalogPolynomials (den.data(), num.data());
            const Elements e = elementsFor (settings, rate);

            // Besides points on the imaginary axis, two off-axis values of s check the rational
            // function away from real frequencies.
            for (const Complex s : { Complex (0.0, 2.0 * pi * 20.0), Complex (0.0, 2.0 * pi * 1000.0), Complex (0.0, 2.0 * pi * 9000.0),
                                     Complex (0.0, 2.0 * pi * 40000.0), Complex (-3000.0, 20000.0), Complex (150.0, -700.0) })
            {
                const Complex fromPolynomials = evaluate (num.data(), 6, s) / evaluate (den.data(), 6, s);
                EXPECT_LT (relativeError (fromPolynomials, nodalResponse (e, s)), 1e-11) << "s " << s << " highBoost " << settings.highBoost;
            }

            // num[0] / den[0] is the polynomial ratio at s = 0, checked against the hand-derived
            // formula.
            EXPECT_NEAR (num[0] / den[0], dcGain (e), 1e-14);
        }
}

TEST (ProgramNetwork, AllZeroSettingsAreFlatAtTheInsertionLoss)
{
    const Elements e = elementsFor (allZero, 96000.0f);
    EXPECT_EQ (e.lb, 1.0);
    EXPECT_EQ (e.la, 10.0);
    // About 0.07636, which is -22.343 dB.
    const double expected = 10012010.0 / 131122010.0;
    EXPECT_NEAR (dcGain (e), expected, 1e-15);
    EXPECT_NEAR (20.0 * std::log10 (expected), -22.343, 0.001);

    std::array<double, 6> den, num;
    makeModel (allZero, 96000.0f).computeAnalogPolynomials (den.data(), num.data());
    EXPECT_NEAR (num[0] / den[0], expected, 1e-15);

    // Sweeps 5 Hz to 40 kHz in 10 percent steps, requiring a deviation within 0.002 dB of the flat
    // level everywhere.
    for (double hz = 5.0; hz <= 40000.0; hz *= 1.1)
    {
        const Complex s (0.0, 2.0 * pi * hz);
        const double deviationDb = 20.0 * std::log10 (std::abs (evaluate (num.data(), 6, s) / evaluate (den.data(), 6, s)) / expected);
        EXPECT_LT (std::abs (deviationDb), 0.002) << hz << " Hz";
    }
}

TEST (ProgramNetwork, FullLowControlsReachTheirEndValues)
{
    // lowBoost and lowAtten at 1 drive taper to exactly 1, so la = 99990 + 10 and lb = 9999 + 1.
    const Elements e = elementsFor ({ 0, 1, 1, 0, 0, 0, 0, 0 }, 96000.0f);
    EXPECT_EQ (e.la, 100000.0);
    EXPECT_EQ (e.lb, 10000.0);

    std::array<double, 6> den, num;
    makeModel ({ 0, 1, 1, 0, 0, 0, 0, 0 }, 96000.0f).computeAnalogPolynomials (den.data(), num.data());
    EXPECT_NEAR (num[0] / den[0], dcGain (e), 1e-15);
}

// The settled digital filter against the circuit at warped frequencies, over every rate row.
TEST (ProgramResponse, MatchesTheCircuitAtWarpedFrequencies)
{
    double worst = 0.0, worstAgainstTolerance = 0.0;
    // Same sweep pattern as the midrange network check, over rates on both sides of every rate
    // edge and the whole settings grid.
    for (const float rate : rates)
        for (const auto& settings : settingsGrid())
        {
            ProgramEqualiser model = makeModel (settings, rate);
            settle (model);
            const Elements e = elementsFor (settings, rate);
            for (const double hz : testFrequencies())
            {
                const double w = omega (hz, rate);
                const double* c = model.getCurrentCoefficients();
                const double error = relativeError (digitalResponse (c, 5, w), nodalResponse (e, warpedS (w, rate)));
                worst = std::max (worst, error);
                worstAgainstTolerance = std::max (worstAgainstTolerance, error / responseTolerance (c, 5, w));
                ASSERT_LT (error, responseTolerance (c, 5, w)) << "rate " << rate << " at " << hz << " Hz, lowFreq " << settings.lowFreq
                                        << " boostFreq " << settings.highBoostFreq;
            }
        }
    ::testing::Test::RecordProperty ("worstRelativeError", numberText (worst));
    ::testing::Test::RecordProperty ("worstErrorOverTolerance", numberText (worstAgainstTolerance));
}

// With a control at zero, the selectors that only act through it change nothing.
TEST (ProgramResponse, ZeroedControlsDisconnectTheirSelectors)
{
    // Reads the coefficients straight after makeModel, without settle.
    auto response = [] (const Settings& settings, double hz)
    {
        ProgramEqualiser model = makeModel (settings, 96000.0f);
        return digitalResponse (model.getCurrentCoefficients(), 5, omega (hz, 96000.0f));
    };

    for (const double hz : testFrequencies())
    {
        // highBoost 0: no resonator, whatever its frequency and bandwidth
        const Complex noBoost = response ({ 0.5f, 0.3f, 0.2f, 0.0f, 0.0f, 0.0f, 0.5f, 0.4f }, hz);
        EXPECT_LT (relativeError (response ({ 0.5f, 0.3f, 0.2f, 1.0f, 1.0f, 0.0f, 0.5f, 0.4f }, hz), noBoost), 1e-9) << hz;
        EXPECT_LT (relativeError (response ({ 0.5f, 0.3f, 0.2f, 0.5f, 0.3f, 0.0f, 0.5f, 0.4f }, hz), noBoost), 1e-9) << hz;

        // highAtten 0: Ch shorted out whatever its frequency
        const Complex noAtten = response ({ 0.5f, 0.3f, 0.2f, 0.5f, 0.3f, 0.7f, 0.0f, 0.0f }, hz);
        EXPECT_LT (relativeError (response ({ 0.5f, 0.3f, 0.2f, 0.5f, 0.3f, 0.7f, 1.0f, 0.0f }, hz), noAtten), 1e-9) << hz;
    }

    // and a non-zero control does let its selector act
    EXPECT_GT (relativeError (response ({ 0, 0, 0, 1.0f, 0, 0.8f, 0, 0 }, 15000.0), response ({ 0, 0, 0, 0.5f, 0, 0.8f, 0, 0 }, 15000.0)), 0.05);
}

TEST (ProgramSettings, SettersClamp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ProgramEqualiser model;
    // Every one of the eight setters clamps to [0, 1], and NaN is stored as 0.
    const struct { float given, stored; } cases[] = { { -0.5f, 0.0f }, { 1.25f, 1.0f }, { 0.3f, 0.3f }, { nan, 0.0f } };

    for (const auto& c : cases)
    {
        const float v = c.given;
        applySettings (model, { v, v, v, v, v, v, v, v });
        for (const float stored : { model.getLowFreq(), model.getLowBoost(), model.getLowAtten(), model.getHighBoostFreq(),
                                    model.getBandwidth(), model.getHighBoost(), model.getHighAttenFreq(), model.getHighAtten() })
            EXPECT_EQ (stored, c.stored) << c.given;
    }
}
