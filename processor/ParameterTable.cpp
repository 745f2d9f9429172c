#include "processor/ParameterTable.h"

#include <cstdio>

namespace
{
    // Two decimals, as the host shows gains and amounts.
    std::string twoDecimals (double value)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%.2f", value);
        return text;
    }
}

int ParameterTable::indexOf (std::string_view id) noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (id == row (i).id)
            return i;

    return -1;
}

int ParameterTable::textStep (int index, float v) noexcept
{
    const int steps = stepCount (index);
    const double d = v;

    for (int k = 0; k + 1 < steps; ++k)
    {
        const auto& bound = row (index).selector->textBounds[(size_t) k];

        if (bound.inclusive ? d <= bound.bound : d < bound.bound)
            return k;
    }

    return steps > 0 ? steps - 1 : 0;
}

std::string ParameterTable::valueText (int index, float v)
{
    if (! isValidIndex (index))
        return {};

    switch (row (index).kind)
    {
        case Kind::switchKind:  return v == 0.0f ? "Off" : "On";
        case Kind::gain:        return twoDecimals ((double) decibelsOf (v)) + "db";
        case Kind::amount:      return twoDecimals ((double) (v * amountScale));
        case Kind::selector:    return selectorText (index, textStep (index, v));
    }

    return {};
}

std::string ParameterTable::selectorText (int index, int step)
{
    if (step < 0 || step >= stepCount (index))
        return {};

    const auto& selector = *row (index).selector;
    return std::string (selector.captions[(size_t) step]) + " " + selector.unit;
}
