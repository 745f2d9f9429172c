#include "tools/render/ParameterValueParser.h"
#include <cmath>
#include <cstdlib>

namespace
{
    using Kind = ParameterTable::Kind;

    constexpr double minimumDecibels = ParameterTable::minimumDecibels;
    constexpr double maximumDecibels = ParameterTable::minimumDecibels + ParameterTable::decibelSpan;
    constexpr double amountScale = ParameterTable::amountScale;

    // Two frequencies name the same step when they agree this closely (relative).
    constexpr double frequencyTolerance = 1.0e-9;

    juce::String quoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }

    juce::String refusal (int index, const juce::String& text, const juce::String& reason)
    {
        return juce::String (ParameterTable::id (index)) + ": " + quoted (text) + " " + reason
             + "; accepted: " + ParameterValueParser::acceptedValues (index);
    }

    bool parseSwitch (const juce::String& text, float& normalised)
    {
        const auto word = text.trim().toLowerCase();

        if (word == "on" || word == "true" || word == "yes" || word == "1")
        {
            normalised = 1.0f;
            return true;
        }

        if (word == "off" || word == "false" || word == "no" || word == "0")
        {
            normalised = 0.0f;
            return true;
        }

        return false;
    }

    // Splits "1.5 kHz", "1.5kHz", "+3dB" into the number and its (lower-case) unit.
    bool splitNumberAndUnit (const juce::String& text, double& number, juce::String& unit)
    {
        const auto trimmed = text.trim();
        int end = 0;

        while (end < trimmed.length() && juce::String ("0123456789+-.eE").containsChar (trimmed[end]))
            ++end;

        // A unit starting with e or E (none does) would be swallowed above; give back trailing letters.
        while (end > 0 && (trimmed[end - 1] == 'e' || trimmed[end - 1] == 'E'))
            --end;

        unit = trimmed.substring (end).trim().toLowerCase();
        return ParameterValueParser::parseNumber (trimmed.substring (0, end), number);
    }

    bool sameFrequency (double a, double b)
    {
        return std::abs (a - b) <= frequencyTolerance * std::abs (b);
    }
}

bool ParameterValueParser::parseNumber (const juce::String& text, double& number)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return false;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const double parsed = std::strtod (utf8.c_str(), &end);

    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (parsed))
        return false;

    number = parsed;
    return true;
}

double ParameterValueParser::captionFrequency (const juce::String& caption)
{
    double number = 0.0;
    juce::String unit;

    if (! splitNumberAndUnit (caption, number, unit))
        return 0.0;

    return unit == "khz" ? number * 1000.0 : number;
}

juce::String ParameterValueParser::acceptedValues (int index)
{
    if (! ParameterTable::isValidIndex (index))
        return {};

    const auto& row = ParameterTable::row (index);

    switch (row.kind)
    {
        case Kind::switchKind:
            return index == ParameterTable::bypass ? "on (processing), off (bypassed)" : "on, off";

        case Kind::gain:
            return juce::String ((int) minimumDecibels) + " dB to +" + juce::String ((int) maximumDecibels) + " dB";

        case Kind::amount:
            return "0 to " + juce::String ((int) amountScale);

        case Kind::selector:
        {
            juce::StringArray steps;

            for (int k = 0; k < ParameterTable::stepCount (index); ++k)
                steps.add (ParameterTable::selectorText (index, k));

            return steps.joinIntoString (", ");
        }
    }

    return {};
}

juce::String ParameterValueParser::acceptedIds()
{
    juce::StringArray ids;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        ids.add (ParameterTable::id (i));

    return ids.joinIntoString (", ");
}

bool ParameterValueParser::parseDisplayValue (int index, const juce::String& text, float& normalised, juce::String& error)
{
    if (! ParameterTable::isValidIndex (index))
    {
        error = "no parameter with index " + juce::String (index);
        return false;
    }

    const auto& row = ParameterTable::row (index);
    double number = 0.0;
    juce::String unit;

    switch (row.kind)
    {
        case Kind::switchKind:
            if (parseSwitch (text, normalised))
                return true;

            error = refusal (index, text, "is not a switch setting");
            return false;

        case Kind::gain:
            if (! splitNumberAndUnit (text, number, unit) || ! (unit.isEmpty() || unit == "db"))
            {
                error = refusal (index, text, "is not a level in dB");
                return false;
            }

            if (number < minimumDecibels || number > maximumDecibels)
            {
                error = refusal (index, text, "is out of range");
                return false;
            }

            normalised = (float) ((number - minimumDecibels) / (maximumDecibels - minimumDecibels));
            return true;

        case Kind::amount:
            if (! parseNumber (text, number))
            {
                error = refusal (index, text, "is not a number");
                return false;
            }

            if (number < 0.0 || number > amountScale)
            {
                error = refusal (index, text, "is out of range");
                return false;
            }

            normalised = (float) (number / amountScale);
            return true;

        case Kind::selector:
        {
            if (splitNumberAndUnit (text, number, unit) && (unit.isEmpty() || unit == "hz" || unit == "khz" || unit == "k"))
            {
                const double hertz = (unit == "khz" || unit == "k") ? number * 1000.0 : number;

                for (int k = 0; k < ParameterTable::stepCount (index); ++k)
                {
                    const auto caption = juce::String (ParameterTable::selectorText (index, k));
                    const double stepHertz = captionFrequency (caption);
                    double captionNumber = 0.0;
                    parseNumber (row.selector->captions[(size_t) k], captionNumber);

                    // A bare number may be given in the caption's own unit or in Hz.
                    const bool matches = unit.isEmpty() ? (sameFrequency (number, captionNumber) || sameFrequency (number, stepHertz))
                                                        : sameFrequency (hertz, stepHertz);

                    if (matches)
                    {
                        // The stepped knobs write exactly k / (n - 1).
                        normalised = ParameterTable::stepValue (index, k);
                        return true;
                    }
                }
            }

            error = refusal (index, text, "matches no step");
            return false;
        }
    }

    return false;
}

bool ParameterValueParser::parseNormalisedValue (int index, const juce::String& text, float& normalised, juce::String& error)
{
    double number = 0.0;

    if (! parseNumber (text, number) || number < 0.0 || number > 1.0)
    {
        error = juce::String (ParameterTable::id (index)) + ": " + quoted (text) + " is not a normalised value; accepted: 0 to 1";
        return false;
    }

    normalised = (float) number;
    return true;
}

bool ParameterValueParser::parseAssignment (const juce::String& text, bool normalised, Assignment& result, juce::String& error)
{
    if (! text.containsChar ('='))
    {
        error = quoted (text) + " is not of the form ID=VALUE";
        return false;
    }

    const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = text.fromFirstOccurrenceOf ("=", false, false);
    const int index = ParameterTable::indexOf (id.toRawUTF8());

    if (index < 0)
    {
        error = "unknown parameter " + quoted (id) + "; accepted: " + acceptedIds();
        return false;
    }

    float parsed = 0.0f;
    const bool ok = normalised ? parseNormalisedValue (index, value, parsed, error)
                               : parseDisplayValue (index, value, parsed, error);

    if (! ok)
        return false;

    result.index = index;
    result.value = parsed;
    return true;
}
