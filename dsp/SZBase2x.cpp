/*
 * Instantiates SZBaseN of order 2 once, matching its header's extern declaration.
 */
#include "dsp/SZBase2x.h"

template class tq3::SZBaseN<2>;
