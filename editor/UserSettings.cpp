#include "editor/UserSettings.h"

juce::File UserSettings::configurationFolder()
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework's default for Linux is the home folder itself; preferences belong in the
    // folder the desktop's base-directory rules name.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    if (juce::File::isAbsolutePath (fromEnvironment))
        return juce::File (fromEnvironment);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
   #else
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
   #endif
}

juce::File UserSettings::file()
{
    return configurationFolder().getChildFile ("Brinta").getChildFile ("ARO-TQ3.settings");
}

juce::PropertiesFile::Options UserSettings::options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "ARO-TQ3";
    o.folderName = "Brinta";
    o.filenameSuffix = ".settings";
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    o.millisecondsBeforeSaving = -1;   // saved explicitly, at once
    o.ignoreCaseOfKeyNames = false;
    return o;
}

int UserSettings::getInt (const char* key, int fallback)
{
    const auto settingsFile = file();

    if (! settingsFile.existsAsFile())
        return fallback;

    // A damaged file parses as no properties at all, so every key falls back.
    juce::PropertiesFile properties (settingsFile, options());
    const auto text = properties.getValue (key).trim();

    if (text.isEmpty() || ! text.containsOnly ("-0123456789") || text.lastIndexOfChar ('-') > 0)
        return fallback;

    return text.getIntValue();
}

bool UserSettings::setInt (const char* key, int value)
{
    const auto settingsFile = file();

    if (! settingsFile.getParentDirectory().createDirectory().wasOk())
        return false;

    // Read what is there now, so that the other preferences, perhaps just changed by another
    // host, are kept.
    juce::PropertiesFile properties (settingsFile, options());
    properties.setValue (key, value);
    return properties.saveIfNeeded();
}
