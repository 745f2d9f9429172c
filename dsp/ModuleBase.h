#pragma once

#include "dsp/DspBase.h"

/**
    A module that processes one sample, or one sample of each of two channels, at a time
    in double precision. In stereo both channels share the module's coefficients; each
    channel has its own signal history.
*/
class ModuleBase : public DspBase
{
public:
    /** Processes one sample of each of two channels in place. */
    virtual void processStereo (double& first, double& second) = 0;

    /** Processes one sample of the first channel in place. */
    virtual void processMono (double& sample) = 0;
};
