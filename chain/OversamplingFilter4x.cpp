/*
 * Holds the fixed coefficients of the 15th-order low-pass and loads them into its SymmetricIir
 * base on construction; only the first half of the symmetric numerator is stored.
 */
#include "chain/OversamplingFilter4x.h"

namespace
{
// Symmetric numerator: b0 .. b7 (b8 .. b15 mirror b7 .. b0).
constexpr double numerator[] = {
    0.000133886445546638, -0.00072940493374975, 0.00224187933728392, -0.00458803975531573,
    0.00693206172610851,  -0.00777362071039186, 0.00621672801454279, -0.00235411042444469,
};

// a1 .. a15 (a0 = 1).
constexpr double feedback[] = {
    -10.6297283117038,  54.6905709145593,  -179.9399941626,   422.216453784336,  -746.882396357365,
    1027.39306218948,   -1117.76106976387, 968.860993674569,  -668.628015289808, 364.210128249404,
    -153.7310020977,    48.6658415218735,  -10.9079058361976, 1.54814153205503,  -0.104921287635143,
};

// The build fails unless the eight stored taps and fifteen feedback terms match the base's
// numeratorTaps and order.
static_assert (sizeof (numerator) / sizeof (double) == OversamplingFilter4x::numeratorTaps);
static_assert (sizeof (feedback) / sizeof (double) == OversamplingFilter4x::order);
} // namespace

OversamplingFilter4x::OversamplingFilter4x()
{
    loadCoefficients (numerator, feedback);
}
