/*
 * Base life cycle: reset clears signal state, then initialises; the remaining hooks do nothing
 * here.
 */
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
