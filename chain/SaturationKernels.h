#pragma once

#include "chain/OversamplingFilter2x.h"
#include "chain/OversamplingFilter4x.h"
#include "chain/SaturationStages.h"

namespace tq3
{
/** The saturation section's entry points for both processing modes. */
struct SaturationKernels
{
    SaturationKernel<OversamplingFilter4x> atFourTimes;
    SaturationKernel<OversamplingFilter2x> atTwiceTheRate;
};

/** One channel, its filters paired in two lanes. */
SaturationKernels monoSaturationKernels();

/** Two channels, their filters paired in four lanes: in one 256-bit register where the
    processor has AVX2 and `allowWide` is set, otherwise in two 128-bit ones. Both give the
    same bits. */
SaturationKernels stereoSaturationKernels (bool allowWide = true);

/** Whether stereoSaturationKernels can use the 256-bit form on this processor. */
bool wideLanesAvailable();

/** The 256-bit form itself; it exists in builds for x86-64 only, and may be called only where
    wideLanesAvailable says so. */
SaturationKernels wideStereoSaturationKernels();
} // namespace tq3
