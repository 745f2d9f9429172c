#pragma once

#include "dsp/SZBaseN.h"

extern template class SZBaseN<5>;

/** Fifth-order s-to-z filter: the form of the program equaliser. */
class SZBase5x : public SZBaseN<5>
{
public:
    SZBase5x() = default;
};
