/*
 * Holds the one-pole high-pass's setup and entry points: construction zeroes state and
 * coefficients, setCutoff derives g and gNorm from the current rate, and both process calls run
 * through processLanes.
 */
#include "chain/BrintaHighPass.h"

#include <cmath>

BrintaHighPass::BrintaHighPass()
{
    BrintaHighPass::clearState();
    BrintaHighPass::initialise();
}

void BrintaHighPass::clearState()
{
    state[0] = state[1] = 0.0;
}

void BrintaHighPass::initialise()
{
    cutoff = 0.0f;
    g[0] = g[1] = 0.0;
    gNorm[0] = gNorm[1] = 0.0;
}

void BrintaHighPass::setCutoff (float hz)
{
    constexpr double pi = 3.141592653589793;
    cutoff = hz;
    // Uses the rate at the time of the call, so a later rate change needs setCutoff again; for
    // example, 10 Hz at 176400 Hz gives g ≈ tan(1.781e-4) ≈ 1.781e-4.
    g[0] = g[1] = std::tan (static_cast<double> (cutoff) * pi / static_cast<double> (sampleRate));
    gNorm[0] = gNorm[1] = 1.0 / (g[0] + 1.0);
}

void BrintaHighPass::processStereo (double& first, double& second)
{
    // Both channels go through one DoublePair pass.
    tq3::processInLanes (first, second, [this] (tq3::DoublePair x) { return processLanes (x); });
}

void BrintaHighPass::processMono (double& sample)
{
    sample = processLanes (sample);
}
