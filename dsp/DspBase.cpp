#include "dsp/DspBase.h"

void DspBase::setSampleRate (float rate)
{
    sampleRate = rate;
}

const char* DspBase::getName() const
{
    return name;
}

void DspBase::reset()
{
    clearState();
    initialise();
}

void DspBase::clearState() {}

void DspBase::initialise() {}

void DspBase::updateCoefficients() {}

int DspBase::rateBand (float rate) noexcept
{
    // Roughly the midpoints between the common rate families (32k/44.1k/48k, 88.2k/96k, 176.4k/192k).
    constexpr float bandEdges[] = { 34050.0f, 68000.0f, 136000.0f };

    int band = 0;
    for (const float edge : bandEdges)
        if (rate >= edge)
            ++band;
    return band;
}
