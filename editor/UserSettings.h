#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    The per-user preferences of the editor, kept in one small file shared by every instance and
    every host on the machine: "Brinta/ARO-TQ3.settings" in the user's configuration folder
    ($XDG_CONFIG_HOME or ~/.config on Linux, %APPDATA% on Windows), in the framework's
    properties-file XML format.

    Each read takes the file as it is on disk at that moment, so a preference changed in another
    host is seen by the next editor opened here. A missing, unreadable or damaged file reads as
    the defaults; a file that cannot be written leaves the preference for this session only.
    Message thread only.
*/
class UserSettings
{
public:
    /** Keys of the preferences and what they hold. */
    static constexpr const char* showValuesKey = "showValues";   // 0 or 1
    static constexpr const char* editorSizeKey = "editorSize";   // percent

    /** The settings file itself. */
    static juce::File file();

    /** The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
        ~/.config on Linux; the application data folder elsewhere. */
    static juce::File configurationFolder();

    /** An integer preference, or `fallback` when the file does not hold a usable one. */
    static int getInt (const char* key, int fallback);

    /** Stores an integer preference; false when the file could not be written. */
    static bool setInt (const char* key, int value);

private:
    static juce::PropertiesFile::Options options();
};
