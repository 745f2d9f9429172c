#include "dsp/MidrangeLowPeak.h"

namespace
{
    constexpr double seriesResistor = 1000.0;     // shunt arm across which the output is taken
    constexpr float potentiometer = 2500.0f;      // boost control

    // Upper edges of the selector rows: 0 or below, up to 0.25, 0.5, 0.75, above.
    constexpr float positionEdges[] = { 0.0f, 0.25f, 0.5f, 0.75f };

    // Inductance and nominal capacitance by row. The first capacitance is the double just
    // below 1.23e-6 on purpose: the section's lowest step was tuned with that value.
    constexpr double inductances[] = { 0.52, 0.42, 0.2, 0.2, 0.12 };
    constexpr double capacitances[] = { 1.2299999999999999e-6, 6.8e-7, 4.7e-7, 2.2e-7, 2.2e-7 };

    // Capacitance corrections that keep the digital peaks on their labelled frequencies
    // despite the unwarped bilinear transform, by working rate (up to 46000, 68100, above)
    // and row.
    constexpr float rateEdges[] = { 46000.0f, 68100.0f };
    constexpr double capacitanceCorrections[][5] = {
        { 1.0, 0.992, 1.082, 1.172, 0.97 },
        { 1.0, 0.99,  1.082, 1.172, 0.962 },
        { 1.0, 0.98,  1.072, 1.156, 0.962 },
    };
}

void MidrangeLowPeak::networkPolynomials (float position, float amount, float rate,
                                          double* denominator, double* numerator) noexcept
{
    const int row = tableRow (position, positionEdges, 4);
    const int rateRow = tableRow (rate, rateEdges, 2);
    const double capacitance = capacitances[row] * capacitanceCorrections[rateRow][row];

    peakNetwork (seriesResistor, potentiometer, amount, inductances[row], capacitance,
                 denominator, numerator);
}
