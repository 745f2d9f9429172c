#pragma once

#include "dsp/SZBaseN.h"

extern template class tq3::SZBaseN<5>;

/** Fifth-order s-to-z filter: the form of the program equaliser. */
class SZBase5x : public tq3::SZBaseN<5>
{
public:
    SZBase5x() = default;
};
