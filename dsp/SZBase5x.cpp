/*
 * Instantiates SZBaseN of order 5 once, matching its header's extern declaration.
 */
#include "dsp/SZBase5x.h"

template class tq3::SZBaseN<5>;
