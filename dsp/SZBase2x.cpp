#include "dsp/SZBase2x.h"

template class SZBaseN<2>;
