#pragma once

#include "dsp/DspBase.h"

/**
    A module that processes whole buffers of 32-bit float samples in place and keeps its
    settings in an indexed parameter array.
*/
class FxBase : public DspBase
{
public:
    /** Stores a parameter value and applies it to the module's settings. Does nothing here. */
    virtual void setParameter (int index, float value);

    /** The stored value of a parameter, or 0 when the module has no parameter array. */
    virtual float getParameter (int index) const;

    /** The module's parameter value array, or nullptr when it has none. */
    virtual const float* getParameterValues() const;

    /** Processes two channel buffers in place. */
    virtual void processStereo (float* first, float* second, int numSamples) = 0;

    /** Processes one channel buffer in place. */
    virtual void processMono (float* samples, int numSamples) = 0;
};
