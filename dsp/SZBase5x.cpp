#include "dsp/SZBase5x.h"

template class SZBaseN<5>;
