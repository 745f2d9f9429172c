#pragma once

#include "chain/SymmetricIir.h"

/** 15th-order elliptic low-pass around the saturation when it runs at four times the host rate:
    the interpolation filter after zero-stuffing and the decimation filter after the waveshaper.
    Unity gain at DC, flat to about 0.115 of its own rate, at least 96 dB down from 0.125 of it
    (the host's Nyquist frequency). Holds two channels; the mono form uses the first. */
class OversamplingFilter4x : public tq3::SymmetricIir<15>
{
public:
    OversamplingFilter4x();
};
