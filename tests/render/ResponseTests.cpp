// The measured response against the circuits' own analytic responses, the markers, and the
// PNG and CSV files.

#include "RenderTestSupport.h"
#include "tools/render/FrequencyResponse.h"
#include "tools/render/ResponsePlot.h"
#include <complex>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace render_test;

namespace
{
    using Complex = std::complex<double>;
    using P = ParameterTable;

    FrequencyResponse::Values defaults()
    {
        FrequencyResponse::Values values {};

        for (int i = 0; i < P::numParameters; ++i)
            values[(size_t) i] = P::defaultValue (i);

        return values;
    }

    // The bilinear transform without prewarping: the digital filter at the working rate answers
    // at frequency f as the analog network does at s = j * 2 * rate * tan(pi f / rate).
    Complex analogPoint (double f, double workingRate)
    {
        return { 0.0, 2.0 * workingRate * std::tan (juce::MathConstants<double>::pi * f / workingRate) };
    }

    Complex parallel (Complex a, Complex b)   { return a * b / (a + b); }

    //==========================================================================
    // Midrange sections as voltage dividers, from their component values.
    struct Midrange
    {
        float lowAmount, midAmount, highAmount;

        Complex response (Complex s) const
        {
            // Low peak at 200 Hz (0.52 H, 1.23 uF): series arm Rb + (Ra || L-C), shunt arm 1000.
            const double lowRa = lowAmount * 2500.0f, lowRb = (1.0f - lowAmount) * 2500.0f;
            const Complex lowLC = s * 0.52 + 1.0 / (s * 1.23e-6);
            const Complex low = 1000.0 / (1000.0 + lowRb + parallel (lowRa, lowLC));

            // Mid dip at 1.5 kHz (0.061 H, 0.18394 uF): series arm 510, shunt arm
            // Rl + (Ru || (270 + L-C)), the pot split by the tapered amount.
            const float t = 1.0f - (std::pow (81.0f, 1.0f - midAmount) - 1.0f) * 0.0125f;
            const double ru = t * 2500.0f, rl = (1.0f - t) * 2500.0f;
            const Complex midShunt = rl + parallel (ru, 270.0 + s * 0.061 + 1.0 / (s * 1.8394e-7));
            const Complex mid = midShunt / (510.0 + midShunt);

            // High peak at 2 kHz (0.625 H, 10.086 nF): as the low section with 5100 and 10000.
            const double highRa = highAmount * 10000.0f, highRb = (1.0f - highAmount) * 10000.0f;
            const Complex highLC = s * 0.625 + 1.0 / (s * 1.0086e-8);
            const Complex high = 5100.0 / (5100.0 + highRb + parallel (highRa, highLC));

            return 12.475 * low * mid * high;   // the chain's make-up gain
        }
    };

    //==========================================================================
    // The program equaliser by nodal analysis of its network, driven by 1 V at IN.
    struct Program
    {
        float lowBoost, lowAtten, highBoost, bandwidth, highAtten;
        double correction;   // the rate's correction of the 8 kHz resonator

        static float taper (float x)   { return (std::pow (81.0f, x) - 1.0f) * 0.0125f; }

        Complex response (Complex s) const
        {
            const double ha = highAtten * 1000.0f, hb = (1.0f - highAtten) * 1000.0f;
            const double la = taper (lowAtten) * 99990.0f + 10.0f;
            const double lb = taper (lowBoost) * 9999.0f + 1.0f;
            const double ba = highBoost * 10000.0f, bb = (1.0f - highBoost) * 10000.0f;
            const double rw = bandwidth * 2100.0f + 100.0f;

            const double cx = 2.2e-8, cy = 4.7e-7;                           // low frequency 60 Hz
            const double ch = 9.4e-8;                                        // high attenuation 10 kHz
            const double l = 0.047 * correction, c = 6.8e-9 * correction;    // high boost 8 kHz

            enum { W, S, V, R, Pn, T, count, in = -1, ground = -2 };
            Complex y[count][count] {};
            Complex rhs[count] {};

            auto element = [&] (int a, int b, Complex admittance)
            {
                for (auto [p, q] : { std::pair (a, b), std::pair (b, a) })
                {
                    if (p < 0)
                        continue;

                    y[p][p] += admittance;

                    if (q >= 0)
                        y[p][q] -= admittance;
                    else if (q == in)
                        rhs[p] += admittance;   // times the 1 V at IN
                }
            };

            element (in, W, 1.0 / ba);
            element (in, W, 1.0 / (rw + s * l + 1.0 / (s * c)));
            element (W, S, 1.0 / bb);
            element (S, V, 1.0 / ha);
            element (S, V, 1.0 / (75.0 + 1.0 / (s * ch)));
            element (V, R, 1.0 / hb);
            element (S, Pn, 1.0 / la + s * cx);
            element (Pn, T, 1.0 / 1000.0);
            element (T, R, 1.0 / 10000.0);
            element (R, ground, 1.0 / lb + s * cy);

            // Gaussian elimination with partial pivoting.
            for (int k = 0; k < count; ++k)
            {
                int pivot = k;

                for (int r = k + 1; r < count; ++r)
                    if (std::abs (y[r][k]) > std::abs (y[pivot][k]))
                        pivot = r;

                std::swap (y[k], y[pivot]);
                std::swap (rhs[k], rhs[pivot]);

                for (int r = k + 1; r < count; ++r)
                {
                    const Complex factor = y[r][k] / y[k][k];

                    for (int col = k; col < count; ++col)
                        y[r][col] -= factor * y[k][col];

                    rhs[r] -= factor * rhs[k];
                }
            }

            Complex v[count];

            for (int k = count - 1; k >= 0; --k)
            {
                Complex sum = rhs[k];

                for (int col = k + 1; col < count; ++col)
                    sum -= y[k][col] * v[col];

                v[k] = sum / y[k][k];
            }

            return 13.1 * v[T];   // the chain's make-up gain
        }
    };

    double decibels (Complex h)   { return 20.0 * std::log10 (std::abs (h)); }

    // Host rates: 44100 runs the equalisers at twice the rate behind the half-band
    // interpolator, 96000 at the host rate.
    struct RateCase
    {
        double hostRate, workingRate, resonatorCorrection;
    };

    const RateCase rateCases[] = {
        { 44100.0, 88200.0, 1.088 },
        { 96000.0, 96000.0, 1.09 },
    };

    // The measured curve may differ from the network by the half-band filter's pass-band
    // ripple and the float arithmetic of the audio path.
    constexpr double toleranceDb = 0.001;
}

TEST (Response, MidrangeSectionsFollowTheirNetworks)
{
    const Midrange network { 0.6f, 0.7f, 0.8f };

    auto values = defaults();
    values[P::eqpOn] = 0.0f;
    values[P::meqLowFreq] = 0.0f;  values[P::meqLowPeak] = network.lowAmount;
    values[P::meqMidFreq] = 0.5f;  values[P::meqMidDip] = network.midAmount;
    values[P::meqHighFreq] = 0.25f; values[P::meqHighPeak] = network.highAmount;

    for (const auto& rate : rateCases)
    {
        SCOPED_TRACE (rate.hostRate);
        const auto points = FrequencyResponse::measure (values, rate.hostRate, 512);
        ASSERT_FALSE (points.empty());
        EXPECT_DOUBLE_EQ (points.front().frequency, 20.0);
        EXPECT_NEAR (points.back().frequency, 20000.0, 1.0e-6);

        double worst = 0.0, largest = 0.0;

        for (const auto& p : points)
        {
            const double expected = decibels (network.response (analogPoint (p.frequency, rate.workingRate)));
            worst = juce::jmax (worst, std::abs (p.decibels - expected));
            largest = juce::jmax (largest, std::abs (expected));
        }

        EXPECT_LT (worst, toleranceDb);
        EXPECT_GT (largest, 4.0);   // the setting is far from flat
    }
}

TEST (Response, ProgramEqualiserFollowsItsNetworkWithTheVolumes)
{
    auto values = defaults();
    values[P::meqOn] = 0.0f;
    values[P::eqpLowFreq] = 2.0f / 3.0f;   values[P::eqpLowBoost] = 0.6f;  values[P::eqpLowAtten] = 0.4f;
    values[P::eqpHighBoostFreq] = 0.5f;    values[P::eqpHighBoost] = 0.5f; values[P::eqpHighBoostBandwidth] = 0.3f;
    values[P::eqpHighAttenFreq] = 0.5f;    values[P::eqpHighAtten] = 0.4f;
    values[P::inputVol] = 0.65f;           // +6 dB
    values[P::outputVol] = 0.45f;          // -2 dB
    values[P::phaseOn] = 1.0f;             // polarity leaves the magnitude alone

    for (const auto& rate : rateCases)
    {
        SCOPED_TRACE (rate.hostRate);
        const Program network { 0.6f, 0.4f, 0.5f, 0.3f, 0.4f, rate.resonatorCorrection };
        const auto points = FrequencyResponse::measure (values, rate.hostRate, 512);
        double worst = 0.0;

        for (const auto& p : points)
        {
            const double expected = decibels (network.response (analogPoint (p.frequency, rate.workingRate))) + 4.0;
            worst = juce::jmax (worst, std::abs (p.decibels - expected));
        }

        EXPECT_LT (worst, toleranceDb);
    }
}

TEST (Response, SaturationIsLeftOutOfTheLinearPath)
{
    auto values = defaults();
    values[P::meqMidDip] = 0.8f;
    values[P::inputVol] = 0.8f;                 // would drive the waveshaper hard
    values[P::saturationAutoLevelOn] = 1.0f;    // and take the level back afterwards

    auto saturated = values;
    saturated[P::saturationOn] = 1.0f;

    const auto plain = FrequencyResponse::measure (values, 48000.0, 256);
    const auto withSaturation = FrequencyResponse::measure (saturated, 48000.0, 256);
    ASSERT_EQ (plain.size(), withSaturation.size());

    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ (plain[i].decibels, withSaturation[i].decibels) << plain[i].frequency;

    // The level is compensated: without that the curve would sit 12 dB up.
    EXPECT_NEAR (plain.front().decibels, 0.0, 0.2);
}

TEST (Response, MarksOnlyTheStepsThatDoSomething)
{
    const struct { std::vector<std::pair<int, float>> settings; std::vector<const char*> labels; } cases[] = {
        { {}, {} },
        { { { P::meqMidFreq, 0.5f }, { P::meqMidDip, 0.3f } }, { "mid dip 1.5 kHz" } },
        { { { P::meqLowFreq, 0.25f }, { P::meqLowPeak, 0.3f }, { P::meqHighFreq, 1.0f }, { P::meqHighPeak, 0.1f },
            { P::eqpLowFreq, 1.0f }, { P::eqpLowBoost, 0.2f }, { P::eqpLowAtten, 0.2f },
            { P::eqpHighBoostFreq, 1.0f }, { P::eqpHighBoost, 0.4f }, { P::eqpHighAttenFreq, 0.5f }, { P::eqpHighAtten, 0.1f } },
          { "low peak 300 Hz", "high peak 5 kHz", "low boost/atten 100 Hz", "high boost 16 kHz", "high atten 10 kHz" } },
        { { { P::eqpLowFreq, 1.0f / 3.0f }, { P::eqpLowAtten, 0.5f } }, { "low atten 30 Hz" } },
        { { { P::meqOn, 0.0f }, { P::meqMidDip, 0.3f }, { P::eqpOn, 0.0f }, { P::eqpHighBoost, 0.3f } }, {} },   // sections off
    };

    for (const auto& c : cases)
    {
        auto values = defaults();

        for (auto [index, value] : c.settings)
            values[(size_t) index] = value;

        const auto description = ResponsePlot::describe (values, "t", 48000.0);
        ASSERT_EQ (description.markers.size(), c.labels.size());

        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ (description.markers[i].label, juce::String (c.labels[i]));
    }

    const auto high = ResponsePlot::describe ([] { auto v = defaults(); v[P::eqpHighBoostFreq] = 0.5f; v[P::eqpHighBoost] = 1.0f; return v; }(), "t", 48000.0);
    ASSERT_EQ (high.markers.size(), 1u);
    EXPECT_EQ (high.markers[0].frequency, 8000.0);
}

TEST (Response, CsvHasTheMeasuredColumns)
{
    TempFolder temp;
    const auto run = runTool ({ "--set", "meqHighPeak=10", "--set", "meqHighFreq=3kHz", "--rate", "32000",
                                "--response", temp["r.csv"].getFullPathName() });
    ASSERT_EQ (run.status, 0) << run.err;

    auto lines = juce::StringArray::fromLines (temp["r.csv"].loadFileAsString().trimEnd());
    ASSERT_GT (lines.size(), 400);
    EXPECT_EQ (lines[0], "frequency_hz,magnitude_db");

    auto values = defaults();
    values[P::meqHighPeak] = 1.0f;
    values[P::meqHighFreq] = 0.5f;
    const auto points = FrequencyResponse::measure (values, 32000.0, 512);
    ASSERT_EQ ((size_t) lines.size() - 1, points.size());

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto columns = juce::StringArray::fromTokens (lines[(int) i + 1], ",", {});
        ASSERT_EQ (columns.size(), 2);
        EXPECT_NEAR (columns[0].getDoubleValue(), points[i].frequency, 1.0e-3);
        EXPECT_NEAR (columns[1].getDoubleValue(), points[i].decibels, 1.0e-4);
    }

    // At 32 kHz the curve ends just below half the rate.
    EXPECT_NEAR (points.back().frequency, 0.49 * 32000.0, 1.0e-6);
}

TEST (Response, PictureShowsTheCurveWhereItIs)
{
    TempFolder temp;
    const auto run = runTool ({ "--set", "meqHighPeak=10", "--set", "meqHighFreq=3kHz", "--set", "eqpOn=off",
                                "--response", temp["r.png"].getFullPathName() });
    ASSERT_EQ (run.status, 0) << run.err;

    const auto image = juce::ImageFileFormat::loadFrom (temp["r.png"]);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), ResponsePlot::width);
    EXPECT_EQ (image.getHeight(), ResponsePlot::height);

    // The high peak's analytic height at 3 kHz is (5100 + 10000) / 5100, +9.43 dB; the curve
    // should cross the 3 kHz column there and the 100 Hz column at about 0 dB.
    const auto area = ResponsePlot::plotArea();
    const double low = -12.0, high = 12.0;
    auto xOf = [&] (double f) { return (int) std::lround (area.getX() + std::log (f / 20.0) / std::log (1000.0) * area.getWidth()); };
    auto yOf = [&] (double db) { return (int) std::lround (area.getBottom() - (db - low) / (high - low) * area.getHeight()); };

    auto curveRowNear = [&] (int x, int y)
    {
        // The curve is the only dark blue thing in the plot.
        for (int dy = -6; dy <= 6; ++dy)
        {
            const auto c = image.getPixelAt (x, y + dy);

            if (c.getBlue() > 100 && c.getRed() < 80 && c.getGreen() < 110)
                return true;
        }

        return false;
    };

    EXPECT_TRUE (curveRowNear (xOf (3000.0), yOf (20.0 * std::log10 (15100.0 / 5100.0))));
    EXPECT_TRUE (curveRowNear (xOf (100.0), yOf (0.0)));
    EXPECT_FALSE (curveRowNear (xOf (100.0), yOf (9.4)));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
