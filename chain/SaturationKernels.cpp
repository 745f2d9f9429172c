/*
 * Fills the saturation section's step and drain pointers for each lane layout: DoublePair pairs
 * for mono, and for stereo either TwoPairs or, where allowed and supported, 256-bit registers.
 */
#include "chain/SaturationKernels.h"

#include "chain/TwoPairs.h"

namespace tq3
{
SaturationKernels monoSaturationKernels()
{
    return { SaturationStages<DoublePair, 4, OversamplingFilter4x>::kernel(),
             SaturationStages<DoublePair, 2, OversamplingFilter2x>::kernel() };
}

bool wideLanesAvailable()
{
#if TQ3_WIDE_LANES
    // The static local asks the processor only once, on the first call.
    static const bool available = __builtin_cpu_supports ("avx2") != 0;
    return available;
#else
    return false;
#endif
}

SaturationKernels stereoSaturationKernels (bool allowWide)
{
#if TQ3_WIDE_LANES
    if (allowWide && wideLanesAvailable())
        return wideStereoSaturationKernels();
#else
    (void) allowWide;
#endif
    return { SaturationStages<TwoPairs, 4, OversamplingFilter4x>::kernel(),
             SaturationStages<TwoPairs, 2, OversamplingFilter2x>::kernel() };
}
} // namespace tq3
