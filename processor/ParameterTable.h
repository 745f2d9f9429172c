#pragma once

#include <juce_core/juce_core.h>

/** The 22 host parameters: ids (which double as host names, document keys and editor binding
    keys), defaults, kinds and the text each value shows to the host. */
class ParameterTable
{
public:
    enum class Kind
    {
        switchKind,   // on when the value is above 0
        gain,         // value x 40 - 20 dB
        amount,       // shown on a 0 to 10 scale
        selector      // one of n positions k / (n - 1)
    };

    enum Index
    {
        bypass,
        inputVol,
        saturationOn,
        saturationAutoLevelOn,
        meqOn,
        meqLowFreq,
        meqLowPeak,
        meqMidFreq,
        meqMidDip,
        meqHighFreq,
        meqHighPeak,
        eqpOn,
        eqpLowFreq,
        eqpLowBoost,
        eqpLowAtten,
        eqpHighBoostFreq,
        eqpHighBoost,
        eqpHighBoostBandwidth,
        eqpHighAttenFreq,
        eqpHighAtten,
        outputVol,
        phaseOn,
        numParameters
    };

    struct Row
    {
        const char* id;
        Kind kind;
        float defaultValue;
        int positions;   // selectors only: the number of steps
    };

    static bool isValidIndex (int index) noexcept   { return index >= 0 && index < numParameters; }

    /** The row of a valid index. */
    static const Row& row (int index) noexcept;

    /** The id of row i, or an empty text out of range. */
    static juce::String id (int index);

    /** The default of row i, or 0 out of range. */
    static float defaultValue (int index) noexcept;

    /** The index whose id is exactly the given text, or -1. */
    static int indexOf (const juce::String& id) noexcept;

    /** The text the host shows for value v of row i; empty out of range. */
    static juce::String valueText (int index, float v);

    /** The text of a selector position as the host shows it (the step captions). */
    static juce::String selectorText (int index, int position);
};
