#include "processor/ParameterTable.h"

namespace
{
    using Kind = ParameterTable::Kind;

    constexpr ParameterTable::Row rows[ParameterTable::numParameters] = {
        { "bypass",                Kind::switchKind, 1.0f, 0 },
        { "inputVol",              Kind::gain,       0.5f, 0 },
        { "saturationOn",          Kind::switchKind, 0.0f, 0 },
        { "saturationAutoLevelOn", Kind::switchKind, 0.0f, 0 },
        { "meqOn",                 Kind::switchKind, 1.0f, 0 },
        { "meqLowFreq",            Kind::selector,   0.0f, 5 },
        { "meqLowPeak",            Kind::amount,     0.0f, 0 },
        { "meqMidFreq",            Kind::selector,   0.0f, 11 },
        { "meqMidDip",             Kind::amount,     0.0f, 0 },
        { "meqHighFreq",           Kind::selector,   0.0f, 5 },
        { "meqHighPeak",           Kind::amount,     0.0f, 0 },
        { "eqpOn",                 Kind::switchKind, 1.0f, 0 },
        { "eqpLowFreq",            Kind::selector,   0.0f, 4 },
        { "eqpLowBoost",           Kind::amount,     0.0f, 0 },
        { "eqpLowAtten",           Kind::amount,     0.0f, 0 },
        { "eqpHighBoostFreq",      Kind::selector,   0.0f, 7 },
        { "eqpHighBoost",          Kind::amount,     0.0f, 0 },
        { "eqpHighBoostBandwidth", Kind::amount,     0.5f, 0 },
        { "eqpHighAttenFreq",      Kind::selector,   0.0f, 3 },
        { "eqpHighAtten",          Kind::amount,     0.0f, 0 },
        { "outputVol",             Kind::gain,       0.5f, 0 },
        { "phaseOn",               Kind::switchKind, 0.0f, 0 },
    };

    constexpr const char* lowFreqTexts[]       = { "200 Hz", "300 Hz", "500 Hz", "700 Hz", "1000 Hz" };
    constexpr const char* midFreqTexts[]       = { "0.2 kHz", "0.3 kHz", "0.5 kHz", "0.7 kHz", "1 kHz", "1.5 kHz",
                                                   "2 kHz", "3 kHz", "4 kHz", "5 kHz", "7 kHz" };
    constexpr const char* highFreqTexts[]      = { "1.5 kHz", "2 kHz", "3 kHz", "4 kHz", "5 kHz" };
    constexpr const char* eqpLowFreqTexts[]    = { "20 Hz", "30 Hz", "60 Hz", "100 Hz" };
    constexpr const char* eqpBoostFreqTexts[]  = { "3 kHz", "4 kHz", "5 kHz", "8 kHz", "10 kHz", "12 kHz", "16 kHz" };
    constexpr const char* eqpAttenFreqTexts[]  = { "5 kHz", "10 kHz", "20 kHz" };

    const char* const* captionsOf (int index)
    {
        switch (index)
        {
            case ParameterTable::meqLowFreq:       return lowFreqTexts;
            case ParameterTable::meqMidFreq:       return midFreqTexts;
            case ParameterTable::meqHighFreq:      return highFreqTexts;
            case ParameterTable::eqpLowFreq:       return eqpLowFreqTexts;
            case ParameterTable::eqpHighBoostFreq: return eqpBoostFreqTexts;
            case ParameterTable::eqpHighAttenFreq: return eqpAttenFreqTexts;
            default:                               return nullptr;
        }
    }

    // Each selector's intervals are tested from the first step upwards; a value that passes no
    // test (above the last bound, or not a number) lands on the last step. Most bounds are single
    // precision; the thirds and sixths of the 4- and 7-step selectors are double-precision
    // constants compared against the value widened to double.
    int selectorPosition (int index, float v)
    {
        const double d = v;

        switch (index)
        {
            case ParameterTable::meqLowFreq:
            case ParameterTable::meqHighFreq:
                if (v < 0.125f) return 0;
                if (v >= 0.125f && v < 0.375f) return 1;
                if (v >= 0.375f && v < 0.625f) return 2;
                if (v >= 0.625f && v < 0.875f) return 3;
                return 4;

            case ParameterTable::meqMidFreq:
            {
                static constexpr float upperBounds[] = { 0.05f, 0.15f, 0.25f, 0.35f, 0.45f,
                                                         0.55f, 0.65f, 0.75f, 0.85f, 0.95f };
                if (v < upperBounds[0]) return 0;

                for (int k = 1; k < 10; ++k)
                    if (v >= upperBounds[k - 1] && v < upperBounds[k])
                        return k;

                return 10;
            }

            case ParameterTable::eqpLowFreq:
                if (d < 0.166667) return 0;
                if (d >= 0.166667 && v < 0.5f) return 1;
                if (v >= 0.5f && d < 0.833334) return 2;
                return 3;

            case ParameterTable::eqpHighBoostFreq:
                if (d < 0.0833333) return 0;
                if (d >= 0.0833333 && v < 0.25f) return 1;
                if (v >= 0.25f && d <= 0.416667) return 2;
                if (d > 0.416667 && d <= 0.58333) return 3;
                if (d > 0.58333 && v <= 0.75f) return 4;
                if (v > 0.75f && d <= 0.91666) return 5;
                return 6;

            case ParameterTable::eqpHighAttenFreq:
                if (v < 0.25f) return 0;
                if (v >= 0.25f && v < 0.75f) return 1;
                return 2;

            default:
                return 0;
        }
    }
}

const ParameterTable::Row& ParameterTable::row (int index) noexcept
{
    jassert (isValidIndex (index));
    return rows[index];
}

juce::String ParameterTable::id (int index)
{
    return isValidIndex (index) ? juce::String (rows[index].id) : juce::String();
}

float ParameterTable::defaultValue (int index) noexcept
{
    return isValidIndex (index) ? rows[index].defaultValue : 0.0f;
}

int ParameterTable::indexOf (const juce::String& id) noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (id == rows[i].id)
            return i;

    return -1;
}

juce::String ParameterTable::valueText (int index, float v)
{
    if (! isValidIndex (index))
        return {};

    switch (rows[index].kind)
    {
        case Kind::switchKind:
            return v == 0.0f ? "Off" : "On";

        case Kind::gain:
            return juce::String ((double) (v * 40.0f - 20.0f), 2) + "db";

        case Kind::amount:
            return juce::String ((double) (v * 10.0f), 2);

        case Kind::selector:
            return selectorText (index, selectorPosition (index, v));
    }

    return {};
}

juce::String ParameterTable::selectorText (int index, int position)
{
    if (auto* captions = captionsOf (index))
        if (position >= 0 && position < rows[index].positions)
            return captions[position];

    return {};
}
