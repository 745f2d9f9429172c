/*
 * Defaults for modules without parameters: writes are ignored, reads give 0, and there is no value
 * array.
 */
#include "dsp/FxBase.h"

void FxBase::setParameter (int, float) {}

float FxBase::getParameter (int) const
{
    return 0.0f;
}

const float* FxBase::getParameterValues() const
{
    return nullptr;
}
