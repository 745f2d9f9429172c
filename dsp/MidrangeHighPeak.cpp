#include "dsp/MidrangeHighPeak.h"

namespace
{
    constexpr double seriesResistor = 5100.0;     // shunt arm across which the output is taken
    constexpr float potentiometer = 10000.0f;     // boost control

    // Upper edges of the selector rows: 0 or below, up to 0.25, 0.5, 0.75, above.
    constexpr float positionEdges[] = { 0.0f, 0.25f, 0.5f, 0.75f };

    constexpr double inductances[] = { 0.625, 0.625, 0.625, 0.477, 0.477 };
    constexpr double capacitances[] = { 1.8016e-8, 1.0086e-8, 3.9e-9, 3.3e-9, 2e-9 };

    // Capacitance corrections that keep the digital peaks on their labelled frequencies
    // despite the unwarped bilinear transform, by working rate (up to 46000, 68100, 136200,
    // above) and row.
    constexpr float rateEdges[] = { 46000.0f, 68100.0f, 136200.0f };
    constexpr double capacitanceCorrections[][5] = {
        { 1.0, 1.0, 1.126, 0.952, 0.97 },
        { 1.0, 1.0, 1.126, 0.962, 0.99 },
        { 1.0, 1.0, 1.136, 1.0,   1.04 },
        { 1.0, 1.0, 1.145, 1.01,  1.057 },
    };
}

void MidrangeHighPeak::networkPolynomials (float position, float amount, float rate,
                                           double* denominator, double* numerator) noexcept
{
    const int row = tableRow (position, positionEdges, 4);
    const int rateRow = tableRow (rate, rateEdges, 3);
    const double capacitance = capacitances[row] * capacitanceCorrections[rateRow][row];

    peakNetwork (seriesResistor, potentiometer, amount, inductances[row], capacitance,
                 denominator, numerator);
}
