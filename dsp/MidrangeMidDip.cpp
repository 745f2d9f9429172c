#include "dsp/MidrangeMidDip.h"

#include <cmath>

namespace
{
    // Upper edges of the selector rows: 0 or below, up to 0.1, 0.2, ... 0.9, above.
    constexpr float positionEdges[] = { 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f };

    // Inductance and nominal capacitance by row. 1.515e-6 and 7.032e-7 are stored as the
    // doubles just above and just below those values on purpose: the steps were tuned with them.
    constexpr double inductances[] = { 0.42, 0.277, 0.145, 0.145, 0.1, 0.061, 0.034, 0.034, 0.034, 0.034, 0.034 };
    constexpr double capacitances[] = { 1.5150000000000001e-6, 1.008e-6, 7.031999999999999e-7, 3.3e-7, 2.5432e-7,
                                        1.8394e-7, 1.7e-7, 6e-8, 3e-8, 1.6e-8, 1e-8 };

    // Capacitance corrections that keep the digital dips on their labelled frequencies
    // despite the unwarped bilinear transform, by working rate (up to 46000, 68100, 136200,
    // above) and row.
    constexpr float rateEdges[] = { 46000.0f, 68100.0f, 136200.0f };
    constexpr double capacitanceCorrections[][11] = {
        { 1.0, 1.0, 1.0, 1.08,  1.0, 1.0, 1.082, 1.348, 1.468, 1.7,  1.274 },
        { 1.0, 1.0, 1.0, 1.082, 1.0, 1.0, 1.082, 1.348, 1.48,  1.72, 1.312 },
        { 1.0, 1.0, 1.0, 1.082, 1.0, 1.0, 1.083, 1.372, 1.54,  1.83, 1.47 },
        { 1.0, 1.0, 1.0, 1.082, 1.0, 1.0, 1.083, 1.372, 1.54,  1.86, 1.515 },
    };

    constexpr double inputResistor = 510.0;    // series arm
    constexpr double dampingResistor = 270.0;  // in series with the inductor and capacitor
    constexpr float potentiometer = 2500.0f;   // dip control, split into Ru (across the resonator) and Rl
}

void MidrangeMidDip::networkPolynomials (float position, float amount, float rate,
                                         double* denominator, double* numerator) noexcept
{
    const int row = tableRow (position, positionEdges, 10);
    const int rateRow = tableRow (rate, rateEdges, 3);
    const double L = inductances[row];
    const double C = capacitances[row] * capacitanceCorrections[rateRow][row];

    // Taper of the dip control: 0 at amount 0, 1 at amount 1, most of its travel near the top.
    const float taper = 1.0f - (std::pow (81.0f, 1.0f - amount) - 1.0f) * 0.0125f;
    const double ru = static_cast<double> (taper * potentiometer);
    const double rl = static_cast<double> ((1.0f - taper) * potentiometer);

    // Divider: series arm 510, shunt arm Rl + (Ru parallel to 270 + L + C in series);
    // the shunt voltage over the input voltage. 137700 = 510 * 270.
    numerator[0] = ru + rl;
    numerator[1] = C * (dampingResistor * (ru + rl) + ru * rl);
    numerator[2] = L * C * (ru + rl);

    denominator[0] = ru + rl + inputResistor;
    denominator[1] = C * (137700.0 + dampingResistor * (ru + rl) + ru * rl + inputResistor * ru);
    denominator[2] = L * C * (inputResistor + ru + rl);
}
