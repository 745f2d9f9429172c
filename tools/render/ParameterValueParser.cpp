/*
 * Turns typed "ID=VALUE" text into a parameter index and a normalised value, and builds messages
 * that list what each parameter accepts. Display values go through ParameterTable::valueOfText,
 * and when it fails a reason is chosen by the parameter's kind. Normalised values are read with
 * strtod and passed through ParameterTable::sanitise. parseAssignment finds the parameter by id,
 * then hands the value to one of the two parsers.
 */
#include "tools/render/ParameterValueParser.h"

#include <cstdlib>

namespace
{
    using Kind = ParameterTable::Kind;

    constexpr double minimumDecibels = ParameterTable::minimumDecibels;
    // The top of the gain range is derived from the bottom plus the span, so both limits follow
    // the table.
    constexpr double maximumDecibels = ParameterTable::minimumDecibels + ParameterTable::decibelSpan;
    constexpr double amountScale = ParameterTable::amountScale;

    juce::String quoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }

    // Builds messages such as: inputVol: "abc" is not a level in dB; accepted: followed by the
    // range.
    juce::String refusal (int index, const juce::String& text, const juce::String& reason)
    {
        return juce::String (ParameterTable::id (index)) + ": " + quoted (text) + " " + reason
             + "; accepted: " + ParameterValueParser::acceptedValues (index);
    }
}

bool ParameterValueParser::parseNumber (const juce::String& text, double& number)
{
    // Both helpers pass the text to ParameterTable as UTF-8, so the command line parses exactly as
    // the table does.
    return ParameterTable::readNumber (text.toRawUTF8(), number);
}

double ParameterValueParser::captionFrequency (const juce::String& caption)
{
    return ParameterTable::frequencyOfText (caption.toRawUTF8());
}

juce::String ParameterValueParser::acceptedValues (int index)
{
    // An invalid index gives an empty string rather than reading a table row.
    if (! ParameterTable::isValidIndex (index))
        return {};

    const auto& row = ParameterTable::row (index);

    switch (row.kind)
    {
        case Kind::switchKind:
            // Only the bypass switch spells out what on and off mean.
            return index == ParameterTable::bypass ? "on (processing), off (bypassed)" : "on, off";

        case Kind::gain:
            // The limits are cast to int, so a fractional limit is cut toward zero in the text;
            // the "+" is written literally before the top limit.
            return juce::String ((int) minimumDecibels) + " dB to +" + juce::String ((int) maximumDecibels) + " dB";

        case Kind::amount:
            return "0 to " + juce::String ((int) amountScale);

        case Kind::selector:
        {
            juce::StringArray steps;

            // Lists every step caption in table order, as selectorText gives them.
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

    // Out of range and not understood are told apart. A value the table reads as out of range gets
    // that reason, and any other failure gets a reason chosen by kind below.
    switch (ParameterTable::valueOfText (index, text.toRawUTF8(), normalised))
    {
        case ParameterTable::TextReading::value:
            return true;

        case ParameterTable::TextReading::outOfRange:
            error = refusal (index, text, "is out of range");
            return false;

        case ParameterTable::TextReading::notUnderstood:
            break;
    }

    switch (ParameterTable::row (index).kind)
    {
        case Kind::switchKind:  error = refusal (index, text, "is not a switch setting"); break;
        case Kind::gain:        error = refusal (index, text, "is not a level in dB"); break;
        case Kind::amount:      error = refusal (index, text, "is not a number"); break;
        case Kind::selector:    error = refusal (index, text, "matches no step"); break;
    }

    return false;
}

bool ParameterValueParser::parseNormalisedValue (int index, const juce::String& text, float& normalised,
                                                 juce::String& error, juce::String& note)
{
    // The trimmed text must be consumed whole by strtod, so "0.5x" and empty text are refused
    // while surrounding spaces are allowed.
    const auto trimmed = text.trim().toStdString();
    char* end = nullptr;
    const double number = trimmed.empty() ? 0.0 : std::strtod (trimmed.c_str(), &end);

    if (trimmed.empty() || end != trimmed.c_str() + trimmed.size())
    {
        error = juce::String (ParameterTable::id (index)) + ": " + quoted (text) + " is not a normalised value; accepted: 0 to 1";
        return false;
    }

    // The number is passed to ParameterTable::sanitise, which sets what the parameter actually
    // receives.
    normalised = ParameterTable::sanitise (number);

    // A note is written when the stored float does not compare equal to the number read; NaN never
    // compares equal, so "nan" always gets a note.
    if (! ((double) normalised == number))
        note = juce::String (ParameterTable::id (index)) + ": " + quoted (text.trim()) + " is outside 0 to 1; "
             + juce::String (normalised) + " is used";

    return true;
}

bool ParameterValueParser::parseAssignment (const juce::String& text, bool normalised, Assignment& result, juce::String& error)
{
    if (! text.containsChar ('='))
    {
        error = quoted (text) + " is not of the form ID=VALUE";
        return false;
    }

    // Splits at the first "=": "a=b=c" names "a" with value "b=c". The id is trimmed, while the
    // value goes on as typed.
    const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = text.fromFirstOccurrenceOf ("=", false, false);
    const int index = ParameterTable::indexOf (id.toRawUTF8());

    if (index < 0)
    {
        error = "unknown parameter " + quoted (id) + "; accepted: " + acceptedIds();
        return false;
    }

    float parsed = 0.0f;
    // The note is filled only on the normalised path; index and value are written to the result
    // only when parsing succeeds.
    const bool ok = normalised ? parseNormalisedValue (index, value, parsed, error, result.note)
                               : parseDisplayValue (index, value, parsed, error);

    if (! ok)
        return false;

    result.index = index;
    result.value = parsed;
    return true;
}
