#include "dsp/ProgramEqualiser.h"

#include <cmath>

namespace
{
    // Low frequency: Cx across the low attenuation resistance, Cy across the low boost
    // resistance. Rows: 0 or below, up to 1/3, up to 2/3, above.
    constexpr float lowFreqEdges[] = { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f };
    constexpr double lowAttenCapacitors[] = { 1e-7, 4.7e-8, 2.2e-8, 1.5e-8 };
    constexpr double lowBoostCapacitors[] = { 2.2e-6, 1e-6, 4.7e-7, 3.3e-7 };

    // High attenuation frequency: Ch in series with 75 ohms across part of the attenuator.
    // Rows: 0 or below, up to 0.5, above.
    constexpr float highAttenFreqEdges[] = { 0.0f, 0.5f };
    constexpr double highAttenCapacitors[] = { 1.5e-7, 9.4e-8, 4.7e-8 };

    // High boost frequency: the resonator's inductor and capacitor before correction.
    // Rows: 0 or below, up to 1/6, 1/3, 1/2, 2/3, 5/6, above.
    constexpr float highBoostFreqEdges[] = { 0.0f, 1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f };
    constexpr double resonatorInductors[] = { 0.175, 0.1, 0.09, 0.047, 0.035, 0.023, 0.019 };
    constexpr double resonatorCapacitors[] = { 1.5e-8, 1.5e-8, 1e-8, 6.8e-9, 6.8e-9, 6.8e-9, 3.3e-9 };

    // Correction of both resonator elements that keeps the digital boost on its labelled
    // frequency despite the unwarped bilinear transform, by working rate (up to 46000, 68100,
    // 92100, 136200, 184200, above) and row.
    constexpr float rateEdges[] = { 46000.0f, 68100.0f, 92100.0f, 136200.0f, 184200.0f };
    constexpr double resonatorCorrections[][7] = {
        { 1.022, 1.002, 1.016, 0.986, 0.844, 0.79,  0.652 },
        { 1.026, 1.004, 1.022, 1.004, 0.878, 0.836, 0.764 },
        { 1.034, 1.022, 1.05,  1.088, 0.99,  0.992, 1.116 },
        { 1.036, 1.018, 1.052, 1.09,  1.0,   1.006, 1.138 },
        { 1.036, 1.018, 1.052, 1.11,  1.02,  1.032, 1.22 },
        { 1.036, 1.018, 1.052, 1.11,  1.02,  1.038, 1.229 },
    };

    constexpr double attenuatorShuntResistor = 75.0;  // in series with Ch
    constexpr double outputSeriesResistor = 1000.0;   // from the low attenuator to the output node
    constexpr double outputReturnResistor = 10000.0;  // from the output node to the low boost

    // Audio taper of the low controls: 0 at 0, 0.1 at 0.5, 1 at 1.
    float taper (float x) noexcept
    {
        return (std::pow (81.0f, x) - 1.0f) * 0.0125f;
    }

    /** A polynomial in s of degree 5 at most, in ascending powers. */
    struct Polynomial
    {
        static constexpr int size = 6;
        double c[size] {};
    };

    Polynomial linear (double c0, double c1) noexcept
    {
        Polynomial p;
        p.c[0] = c0;
        p.c[1] = c1;
        return p;
    }

    Polynomial operator+ (const Polynomial& a, const Polynomial& b) noexcept
    {
        Polynomial sum;
        for (int i = 0; i < Polynomial::size; ++i)
            sum.c[i] = a.c[i] + b.c[i];
        return sum;
    }

    Polynomial operator* (double factor, const Polynomial& p) noexcept
    {
        Polynomial scaled;
        for (int i = 0; i < Polynomial::size; ++i)
            scaled.c[i] = factor * p.c[i];
        return scaled;
    }

    // Callers only multiply polynomials whose degrees add up to 5 at most.
    Polynomial operator* (const Polynomial& a, const Polynomial& b) noexcept
    {
        Polynomial product;
        for (int i = 0; i < Polynomial::size; ++i)
            for (int j = 0; i + j < Polynomial::size; ++j)
                product.c[i + j] += a.c[i] * b.c[j];
        return product;
    }
}

ProgramEqualiser::ProgramEqualiser()
{
    ProgramEqualiser::setSampleRate (sampleRate);
}

void ProgramEqualiser::setSampleRate (float rate)
{
    SZBase5x::setSampleRate (rate);
    setRampLength (circuitRampLength (rate));
}

void ProgramEqualiser::setLowFreq (float value) noexcept        { lowFreq = tq3::clampSetting (value, 0.0f, 1.0f); }
void ProgramEqualiser::setLowBoost (float value) noexcept       { lowBoost = tq3::clampSetting (value, 0.0f, 1.0f); }
void ProgramEqualiser::setLowAtten (float value) noexcept       { lowAtten = tq3::clampSetting (value, 0.0f, 1.0f); }
void ProgramEqualiser::setHighBoostFreq (float value) noexcept  { highBoostFreq = tq3::clampSetting (value, 0.0f, 1.0f); }
void ProgramEqualiser::setBandwidth (float value) noexcept      { bandwidth = tq3::clampSetting (value, 0.0f, 1.0f); }
void ProgramEqualiser::setHighBoost (float value) noexcept      { highBoost = tq3::clampSetting (value, 0.0f, 1.0f); }
void ProgramEqualiser::setHighAttenFreq (float value) noexcept  { highAttenFreq = tq3::clampSetting (value, 0.0f, 1.0f); }
void ProgramEqualiser::setHighAtten (float value) noexcept      { highAtten = tq3::clampSetting (value, 0.0f, 1.0f); }

void ProgramEqualiser::computeAnalogPolynomials (double* denominator, double* numerator) const noexcept
{
    // Element values, in float as the controls' resolution is float, then widened.
    const double ha = static_cast<double> (highAtten * 1000.0f);          // 1 kOhm attenuator, S to wiper V
    const double hb = static_cast<double> ((1.0f - highAtten) * 1000.0f); // wiper V to R
    const double la = static_cast<double> (taper (lowAtten) * 99990.0f + 10.0f);  // 10 Ohm to 100 kOhm
    const double lb = static_cast<double> (taper (lowBoost) * 9999.0f + 1.0f);    // 1 Ohm to 10 kOhm
    const double ba = static_cast<double> (highBoost * 10000.0f);          // 10 kOhm boost pot, IN to wiper W
    const double bb = static_cast<double> ((1.0f - highBoost) * 10000.0f); // wiper W to S
    const double rw = static_cast<double> (bandwidth * 2100.0f + 100.0f);  // 100 Ohm to 2.2 kOhm

    const int lowRow = tableRow (lowFreq, lowFreqEdges, 3);
    const double cx = lowAttenCapacitors[lowRow];
    const double cy = lowBoostCapacitors[lowRow];
    const double ch = highAttenCapacitors[tableRow (highAttenFreq, highAttenFreqEdges, 2)];

    const int boostRow = tableRow (highBoostFreq, highBoostFreqEdges, 6);
    const double correction = resonatorCorrections[tableRow (sampleRate, rateEdges, 5)][boostRow];
    const double L = resonatorInductors[boostRow] * correction;
    const double C = resonatorCapacitors[boostRow] * correction;

    // Node impedances written as numerator polynomials with their denominators kept:
    // low boost Lb || Cy, the attenuator branch between S and R, the low attenuator La || Cx
    // with the two output resistors, and the resonator Rw + L + C across Ba.
    const Polynomial dB = linear (1.0, cy * lb);
    const Polynomial qH = linear (1.0, ch * (attenuatorShuntResistor + ha));
    const Polynomial nH = hb * qH + ha * linear (1.0, attenuatorShuntResistor * ch);
    const Polynomial dL = linear (1.0, cx * la);
    const Polynomial nO = linear (la, 0.0) + (outputSeriesResistor + outputReturnResistor) * dL;

    Polynomial r;
    r.c[0] = 1.0;
    r.c[1] = C * rw;
    r.c[2] = L * C;
    const Polynomial qB = r + linear (0.0, C * ba);
    const Polynomial nB = bb * qB + ba * r;

    const Polynomial sigma = nH * dL + nO * qH;

    const Polynomial n = qB * (lb * sigma + outputReturnResistor * nH * dL * dB);
    const Polynomial d = (nB * dB + lb * qB) * sigma + qB * dB * nH * nO;

    for (int i = 0; i <= order; ++i)
    {
        numerator[i] = n.c[i];
        denominator[i] = d.c[i];
    }
}

void ProgramEqualiser::updateCoefficients()
{
    prepareCoefficients();

    double denominator[order + 1];
    double numerator[order + 1];
    computeAnalogPolynomials (denominator, numerator);
    setAnalogCoefficients (denominator, numerator);
}
