#pragma once

#include "dsp/SZBaseN.h"

extern template class tq3::SZBaseN<2>;

/** Second-order s-to-z filter: the form of the three midrange sections. */
class SZBase2x : public tq3::SZBaseN<2>
{
public:
    SZBase2x() = default;
};
