#pragma once

#include "chain/BrintaEqChain.h"

#include <array>
#include <string>
#include <string_view>

/**
    Everything that each of the 22 host parameters is, in one place: its id (which doubles as the
    host name, the document key and the editor's binding key), its kind and default, the text a
    value shows, how a document stores it, and where it goes in the effect chain. Selectors also
    carry their steps as printed on the panel, with their unit.

    The host texts, the documents, the editor, the skin painter and the offline renderer all read
    this table. Plain C++ without JUCE, so that every layer can use it.
*/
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

    /** Parameter indices, in host order. */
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

    /** Gains run from -20 to +20 dB over the value range 0 to 1. */
    static constexpr float minimumDecibels = -20.0f;
    static constexpr float decibelSpan = 40.0f;

    /** Amounts are shown on a 0 to 10 scale. */
    static constexpr float amountScale = 10.0f;

    /** The most steps a selector has (the mid frequency's eleven). */
    static constexpr int maxSteps = 11;

    /** What a stepped frequency selector adds to its row. */
    struct Selector
    {
        int steps;
        const char* unit;                              // "Hz" or "kHz"
        std::array<const char*, maxSteps> captions;    // step k as printed on the panel, without the unit

        /** Upper edges of steps 0 .. steps - 2, as the filter models place a value between steps:
            a value above edge k lies past step k. A value at or below the first edge (and one
            that is not a number) is step 0; one above the last edge is the last step. */
        std::array<float, maxSteps - 1> stepEdges;

        /** Documents store the step a value selects (stepOf), and read a stored number back as
            number / documentScale when `documentDivides`, else as number x (1 / documentScale). */
        float documentScale;
        bool documentDivides;
    };

    /** One row of the table. */
    struct Row
    {
        const char* id;
        Kind kind;
        float defaultValue;
        int chainIndex;              // the effect chain's parameter it feeds, or noChainIndex
        const Selector* selector;    // selectors only
    };

    /** Parameters that act in the processor only. */
    static constexpr int noChainIndex = -1;

    static constexpr bool isValidIndex (int index) noexcept   { return index >= 0 && index < numParameters; }

    /** The row of a valid index. */
    static constexpr const Row& row (int index) noexcept;

    /** The id of row i, or an empty text out of range. */
    static constexpr const char* id (int index) noexcept
    {
        return isValidIndex (index) ? row (index).id : "";
    }

    /** The default of row i, or 0 out of range. */
    static constexpr float defaultValue (int index) noexcept
    {
        return isValidIndex (index) ? row (index).defaultValue : 0.0f;
    }

    /** The name a person reads for row i, after the panel's captions, made unique where the panel
        prints one caption twice ("LOW BOOST", "PROGRAM HIGH FREQUENCY"); empty out of range. */
    static constexpr const char* caption (int index) noexcept;

    /** The index whose id is exactly the given text, or -1. */
    static int indexOf (std::string_view id) noexcept;

    /** The one rule for a value from outside (a host, a document, a command line): one that is not
        a finite number reads as 0, any other is held to 0 ... 1, the range of every parameter. */
    static constexpr float sanitise (float v) noexcept
    {
        return ! (v - v == 0.0f) || v <= 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }

    /** The same rule for a number read from text, before it is narrowed to a float: 1e40 is a
        finite number and is held to 1. */
    static constexpr float sanitise (double v) noexcept
    {
        return ! (v - v == 0.0) || v <= 0.0 ? 0.0f : (v > 1.0 ? 1.0f : (float) v);
    }

    /** The rule for value i from outside: `sanitise`, and a switch held at 0 or 1 (on above 0,
        as the audio path reads it), so that what a host sets is what it reads back. */
    static constexpr float sanitise (int index, float v) noexcept
    {
        const float held = sanitise (v);
        return isValidIndex (index) && row (index).kind == Kind::switchKind ? (held > 0.0f ? 1.0f : 0.0f) : held;
    }

    /** How far outside 0 ... 1 a stored number may lie and still be the value at the edge: the
        rounding of a number written with five decimals, with room to spare. */
    static constexpr double documentRounding = 1.0e-6;

    /** The rule for a number that a document (a state, a slot, a preset) stores: a finite number
        within rounding of 0 ... 1 is held to it; anything else is damaged (a preset written by
        hand, or a file gone bad), reads as 0 and sets `damaged`. A damaged value never plays
        louder than its setting at 0 would. */
    static constexpr float documentValue (double v, bool& damaged) noexcept
    {
        if (! (v - v == 0.0) || v < -documentRounding || v > 1.0 + documentRounding)
        {
            damaged = true;
            return 0.0f;
        }

        return sanitise (v);
    }

    /** The text the host shows for value v of row i; empty out of range. */
    static std::string valueText (int index, float v);

    /** The step a selector value selects: the step the filter models play, the documents store
        and the text shows. */
    static int stepOf (int index, float v) noexcept;

    /** What reading a value's text gave. */
    enum class TextReading { value, outOfRange, notUnderstood };

    /** The normalised value a text names, in the forms the host shows ("-6.00db", "5.00", "On",
        "300 Hz") and their close variants ("-6 dB", "+3dB", "on", "1.5kHz", "1500 Hz", a bare step
        number in the step's own unit or in Hz). Gains and amounts outside their range give
        outOfRange with the value unclamped; a selector text that names no step, or a text that is
        no value at all, gives notUnderstood. */
    static TextReading valueOfText (int index, std::string_view text, float& value);

    /** A plain decimal number filling the whole text (spaces around it allowed); no "nan" or
        "inf", nothing after it. */
    static bool readNumber (std::string_view text, double& number);

    /** The frequency in Hz of a text such as "1.5 kHz" or "300 Hz"; 0 when it is none. */
    static double frequencyOfText (std::string_view text);

    /** A selector step as the host shows it ("200 Hz", "1.5 kHz"); empty for anything else. */
    static std::string selectorText (int index, int step);

    /** The number of steps of a selector, 0 for other kinds. */
    static constexpr int stepCount (int index) noexcept
    {
        return isValidIndex (index) && row (index).selector != nullptr ? row (index).selector->steps : 0;
    }

    /** The value of selector step k: k / (steps - 1). */
    static constexpr float stepValue (int index, int step) noexcept
    {
        return stepCount (index) > 1 ? (float) step / (float) (stepCount (index) - 1) : 0.0f;
    }

    /** The gain of a volume value in decibels: v x 40 - 20, in single precision. */
    static float decibelsOf (float v) noexcept   { return v * decibelSpan + minimumDecibels; }
};

/** The table itself, in host order. */
namespace ParameterRows
{
using Kind = ParameterTable::Kind;
using Selector = ParameterTable::Selector;

// Step edges are the steps' own values in single precision, as the models compare them.
inline constexpr Selector meqLowFreqSteps {
    5, "Hz", { "200", "300", "500", "700", "1000" },
    { 0.0f, 0.25f, 0.5f, 0.75f },
    4.0f, false };

inline constexpr Selector meqMidFreqSteps {
    11, "kHz", { "0.2", "0.3", "0.5", "0.7", "1", "1.5", "2", "3", "4", "5", "7" },
    { 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f },
    10.0f, true };

inline constexpr Selector meqHighFreqSteps {
    5, "kHz", { "1.5", "2", "3", "4", "5" },
    { 0.0f, 0.25f, 0.5f, 0.75f },
    4.0f, false };

inline constexpr Selector eqpLowFreqSteps {
    4, "Hz", { "20", "30", "60", "100" },
    { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f },
    3.0f, true };

inline constexpr Selector eqpHighBoostFreqSteps {
    7, "kHz", { "3", "4", "5", "8", "10", "12", "16" },
    { 0.0f, 1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f },
    6.0f, true };

inline constexpr Selector eqpHighAttenFreqSteps {
    3, "kHz", { "5", "10", "20" },
    { 0.0f, 0.5f },
    2.0f, false };

inline constexpr int none = ParameterTable::noChainIndex;

inline constexpr ParameterTable::Row rows[ParameterTable::numParameters] = {
    { "bypass",                Kind::switchKind, 1.0f, none,                                 nullptr },
    { "inputVol",              Kind::gain,       0.5f, none,                                 nullptr },
    { "saturationOn",          Kind::switchKind, 0.0f, BrintaEqChain::saturationOn,          nullptr },
    { "saturationAutoLevelOn", Kind::switchKind, 0.0f, none,                                 nullptr },
    { "meqOn",                 Kind::switchKind, 1.0f, BrintaEqChain::meqOn,                 nullptr },
    { "meqLowFreq",            Kind::selector,   0.0f, BrintaEqChain::meqLowFreq,            &meqLowFreqSteps },
    { "meqLowPeak",            Kind::amount,     0.0f, BrintaEqChain::meqLowPeak,            nullptr },
    { "meqMidFreq",            Kind::selector,   0.0f, BrintaEqChain::meqMidFreq,            &meqMidFreqSteps },
    { "meqMidDip",             Kind::amount,     0.0f, BrintaEqChain::meqMidDip,             nullptr },
    { "meqHighFreq",           Kind::selector,   0.0f, BrintaEqChain::meqHighFreq,           &meqHighFreqSteps },
    { "meqHighPeak",           Kind::amount,     0.0f, BrintaEqChain::meqHighPeak,           nullptr },
    { "eqpOn",                 Kind::switchKind, 1.0f, BrintaEqChain::eqpOn,                 nullptr },
    { "eqpLowFreq",            Kind::selector,   0.0f, BrintaEqChain::eqpLowFreq,            &eqpLowFreqSteps },
    { "eqpLowBoost",           Kind::amount,     0.0f, BrintaEqChain::eqpLowBoost,           nullptr },
    { "eqpLowAtten",           Kind::amount,     0.0f, BrintaEqChain::eqpLowAtten,           nullptr },
    { "eqpHighBoostFreq",      Kind::selector,   0.0f, BrintaEqChain::eqpHighBoostFreq,      &eqpHighBoostFreqSteps },
    { "eqpHighBoost",          Kind::amount,     0.0f, BrintaEqChain::eqpHighBoost,          nullptr },
    { "eqpHighBoostBandwidth", Kind::amount,     0.5f, BrintaEqChain::eqpHighBoostBandwidth, nullptr },
    { "eqpHighAttenFreq",      Kind::selector,   0.0f, BrintaEqChain::eqpHighAttenFreq,      &eqpHighAttenFreqSteps },
    { "eqpHighAtten",          Kind::amount,     0.0f, BrintaEqChain::eqpHighAtten,          nullptr },
    { "outputVol",             Kind::gain,       0.5f, none,                                 nullptr },
    { "phaseOn",               Kind::switchKind, 0.0f, none,                                 nullptr },
};
} // namespace ParameterRows

constexpr const ParameterTable::Row& ParameterTable::row (int index) noexcept
{
    return ParameterRows::rows[index];
}

namespace ParameterRows
{
// In host order, as the rows.
inline constexpr const char* captions[ParameterTable::numParameters] = {
    "POWER", "INPUT", "SATURATION ON", "SATURATION AUTO", "MIDRANGE IN",
    "MIDRANGE LOW FREQUENCY", "LOW PEAK", "MID FREQUENCY", "DIP", "MIDRANGE HIGH FREQUENCY", "HIGH PEAK",
    "PROGRAM IN", "PROGRAM LOW FREQUENCY", "LOW BOOST", "LOW ATTEN", "PROGRAM HIGH FREQUENCY", "HIGH BOOST",
    "BANDWIDTH", "ATTEN SELECT", "HIGH ATTEN", "OUTPUT", "PHASE",
};
} // namespace ParameterRows

constexpr const char* ParameterTable::caption (int index) noexcept
{
    return isValidIndex (index) ? ParameterRows::captions[index] : "";
}
