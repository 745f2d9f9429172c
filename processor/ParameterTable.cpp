/*
 * Turns a normalised value into the text a host shows, and typed text back into a value, with
 * number reading that no locale can change. readNumberAndUnit splits a text into a leading numeric
 * run and a lower-case unit, and readNumber checks the numeric part with from_chars. A selector
 * value maps to a step through its row's step edges. A selector text is matched against each
 * step's caption within a relative tolerance.
 */
#include "processor/ParameterTable.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace
{
    // Two frequencies name the same step when they agree this closely (relative).
    constexpr double frequencyTolerance = 1.0e-9;

    std::string_view trimmed (std::string_view text)
    {
        // The casts to unsigned char keep isspace and tolower defined for bytes above 127.
        while (! text.empty() && std::isspace ((unsigned char) text.front()))
            text.remove_prefix (1);

        while (! text.empty() && std::isspace ((unsigned char) text.back()))
            text.remove_suffix (1);

        return text;
    }

    std::string lowerCase (std::string_view text)
    {
        std::string result (text);

        for (auto& c : result)
            c = (char) std::tolower ((unsigned char) c);

        return result;
    }

    // "1.5 kHz", "1.5kHz", "+3dB": the number and its unit in lower case.
    bool readNumberAndUnit (std::string_view text, double& number, std::string& unit)
    {
        text = trimmed (text);
        // The number ends at the first character no number may hold: "1.5 kHz" gives end 3, the
        // number "1.5" and the unit "khz".
        size_t end = text.find_first_not_of ("0123456789+-.eE");

        if (end == std::string_view::npos)
            end = text.size();

        // No unit starts with e or E: give trailing ones back to the unit.
        while (end > 0 && (text[end - 1] == 'e' || text[end - 1] == 'E'))
            --end;

        unit = lowerCase (trimmed (text.substr (end)));
        return ParameterTable::readNumber (text.substr (0, end), number);
    }

    bool sameFrequency (double a, double b)
    {
        // The tolerance is relative to b, so when b is 0 only an a of exactly 0 matches.
        return std::abs (a - b) <= frequencyTolerance * std::abs (b);
    }

    // Two decimals, as the host shows gains and amounts; with a full stop whatever the host's
    // locale says (printf's "%.2f" in the C locale, which to_chars follows).
    std::string twoDecimals (double value)
    {
        char text[64];
        const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::fixed, 2);
        return std::string (text, result.ptr);
    }
}

bool ParameterTable::readNumber (std::string_view text, double& number)
{
    auto digits = trimmed (text);

    // Letters are refused here, so "nan", "inf" or "0x10" never reach from_chars.
    if (digits.empty() || digits.find_first_not_of ("0123456789+-.eE") != std::string_view::npos)
        return false;

    // Read the same in every locale (a host may have set one that writes "0,5"); from_chars
    // takes no plus sign of its own, and one sign at most is a number.
    if (digits.front() == '+')
    {
        digits.remove_prefix (1);

        if (digits.empty() || digits.front() == '+' || digits.front() == '-')
            return false;
    }

    double parsed = 0.0;
    const auto result = std::from_chars (digits.data(), digits.data() + digits.size(), parsed);

    // The whole trimmed text must be used: "1.2.3" stops after "1.2" and is refused, and "1e999"
    // fails with an out-of-range error.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || ! std::isfinite (parsed))
        return false;

    number = parsed;
    return true;
}

double ParameterTable::frequencyOfText (std::string_view text)
{
    double number = 0.0;
    std::string unit;

    if (! readNumberAndUnit (text, number, unit))
        return 0.0;

    // Any unit other than "khz", including none or one such as "db", is taken as Hz.
    return unit == "khz" ? number * 1000.0 : number;
}

int ParameterTable::indexOf (std::string_view id) noexcept
{
    // A linear search; the match is exact and case-sensitive.
    for (int i = 0; i < numParameters; ++i)
        if (id == row (i).id)
            return i;

    return -1;
}

int ParameterTable::stepOf (int index, float v) noexcept
{
    const int steps = stepCount (index);
    int step = 0;

    // Walks up the edges. For meqLowFreq (edges 0, 0.25, 0.5, 0.75), 0.3 passes 0 and 0.25 and
    // stops at 0.5, giving step 2. 0.25 itself stops at its own edge and gives step 1. A NaN
    // passes no edge and stays at step 0.
    while (step + 1 < steps && v > row (index).selector->stepEdges[(size_t) step])
        ++step;

    return step;
}

std::string ParameterTable::valueText (int index, float v)
{
    if (! isValidIndex (index))
        return {};

    switch (row (index).kind)
    {
        // Only exactly 0 shows "Off"; any other value, a NaN included, shows "On".
        case Kind::switchKind:  return v == 0.0f ? "Off" : "On";
        // 0.35 gives 0.35 x 40 - 20 = -6, shown as "-6.00db".
        case Kind::gain:        return twoDecimals ((double) decibelsOf (v)) + "db";
        case Kind::amount:      return twoDecimals ((double) (v * amountScale));
        case Kind::selector:    return selectorText (index, stepOf (index, v));
    }

    return {};
}

std::string ParameterTable::selectorText (int index, int step)
{
    if (step < 0 || step >= stepCount (index))
        return {};

    const auto& selector = *row (index).selector;
    // meqMidFreq step 5 gives "1.5 kHz".
    return std::string (selector.captions[(size_t) step]) + " " + selector.unit;
}

ParameterTable::TextReading ParameterTable::valueOfText (int index, std::string_view text, float& value)
{
    if (! isValidIndex (index))
        return TextReading::notUnderstood;

    double number = 0.0;
    std::string unit;

    switch (row (index).kind)
    {
        case Kind::switchKind:
        {
            const auto word = lowerCase (trimmed (text));

            if (word == "on" || word == "true" || word == "yes" || word == "1")
                value = 1.0f;
            else if (word == "off" || word == "false" || word == "no" || word == "0")
                value = 0.0f;
            else
                return TextReading::notUnderstood;

            return TextReading::value;
        }

        case Kind::gain:
        {
            if (! readNumberAndUnit (text, number, unit) || ! (unit.empty() || unit == "db"))
                return TextReading::notUnderstood;

            // "-6 dB" gives (-6 + 20) / 40 = 0.35. The range test uses the number as typed, so the
            // unclamped value goes back with outOfRange.
            value = (float) ((number - minimumDecibels) / decibelSpan);
            return number < minimumDecibels || number > minimumDecibels + decibelSpan ? TextReading::outOfRange
                                                                                       : TextReading::value;
        }

        case Kind::amount:
        {
            if (! readNumber (text, number))
                return TextReading::notUnderstood;

            // "7.5" gives 0.75.
            value = (float) (number / amountScale);
            return number < 0.0 || number > amountScale ? TextReading::outOfRange : TextReading::value;
        }

        case Kind::selector:
        {
            if (! readNumberAndUnit (text, number, unit) || ! (unit.empty() || unit == "hz" || unit == "khz" || unit == "k"))
                return TextReading::notUnderstood;

            const auto& selector = *row (index).selector;
            // Captions printed in kHz are scaled by 1000 so that every step can be compared in Hz.
            const double unitScale = std::string_view (selector.unit) == "kHz" ? 1000.0 : 1.0;
            const double hertz = (unit == "khz" || unit == "k") ? number * 1000.0 : number;

            for (int k = 0; k < selector.steps; ++k)
            {
                double caption = 0.0;
                // The captions are plain decimals, so each one reads as a number.
                readNumber (selector.captions[(size_t) k], caption);
                // For meqHighFreq, "2", "2000", "2k" and "2 kHz" all match step 1 (caption "2",
                // 2000 Hz) and give the value 1/4.
                const double stepHertz = caption * unitScale;

                // A bare number may be given in the step's own unit or in Hz.
                const bool matches = unit.empty() ? (sameFrequency (number, caption) || sameFrequency (number, stepHertz))
                                                  : sameFrequency (hertz, stepHertz);

                if (matches)
                {
                    value = stepValue (index, k);
                    return TextReading::value;
                }
            }

            // A frequency between steps is not rounded: "250 Hz" names no meqLowFreq step.
            return TextReading::notUnderstood;
        }
    }

    // Reached only for a kind outside the enum.
    return TextReading::notUnderstood;
}
