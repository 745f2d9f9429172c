#pragma once

#include "chain/SymmetricIir.h"

/** 14th-order elliptic low-pass around the saturation when it runs at twice the host rate: the
    interpolation filter after zero-stuffing and the decimation filter after the waveshaper.
    Unity gain at DC, flat to about 0.229 of its own rate, at least 96 dB down from 0.25 of it
    (the host's Nyquist frequency). Holds two channels; the mono form uses the first. */
class OversamplingFilter2x : public tq3::SymmetricIir<14>
{
public:
    OversamplingFilter2x();
};
