#pragma once

#include "processor/ParameterTable.h"
#include <juce_core/juce_core.h>

/** Turns the values a user types on the command line into the plug-in's normalised values.

    Values are written in the units the plug-in shows: switches as on or off, volumes in decibels
    ("+3dB", "-2.5 dB"), amounts on the 0 to 10 scale ("6.5"), frequency selectors as one of their
    step captions ("1.5 kHz", "1.5kHz", "1500 Hz" or the bare caption number). Anything that does
    not name an accepted value is refused with a message that lists what is accepted. */
class ParameterValueParser
{
public:
    /** One parsed "ID=VALUE" assignment. */
    struct Assignment
    {
        int index = -1;
        float value = 0.0f;
        juce::String note;   // what was made of a normalised value outside 0 to 1; empty when none
    };

    /** Parses "ID=VALUE" with VALUE in display units (normalised = false) or as a normalised
        value from 0 to 1 (normalised = true). On failure `error` says why and what is accepted. */
    static bool parseAssignment (const juce::String& text, bool normalised, Assignment& result, juce::String& error);

    /** Parses a value in display units for parameter `index`. */
    static bool parseDisplayValue (int index, const juce::String& text, float& normalised, juce::String& error);

    /** Parses a normalised value. Any number is taken, "nan" and "inf" included, and held to what
        a parameter can hold (see ParameterTable::sanitise); `note` then says what became of it. */
    static bool parseNormalisedValue (int index, const juce::String& text, float& normalised, juce::String& error,
                                      juce::String& note);

    /** What parameter `index` accepts, as one line ("on, off", "-20 dB to +20 dB", the steps...). */
    static juce::String acceptedValues (int index);

    /** The ids of all parameters, comma separated. */
    static juce::String acceptedIds();

    /** A plain decimal number filling the whole text (surrounding spaces allowed). */
    static bool parseNumber (const juce::String& text, double& number);

    /** The frequency in Hz of a selector step caption such as "1.5 kHz" or "300 Hz". */
    static double captionFrequency (const juce::String& caption);
};
