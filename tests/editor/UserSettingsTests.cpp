/*
 * Tests where the plug-in's user settings file lives and how integer keys are written and read
 * back, each in a fresh home with XDG_CONFIG_HOME unset. One test follows the file as the
 * environment changes and checks the stored XML; the other gives damaged or unusable files and
 * expects the caller's default back.
 */
#include "editor/UserSettings.h"
#include "tests/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** A fresh home with no XDG_CONFIG_HOME, restored afterwards. */
struct SettingsHome
{
    // The home member is built before this body runs, so once the variable is unset every path
    // first resolves under that home's .config folder.
    SettingsHome()
    {
        if (const char* xdg = std::getenv ("XDG_CONFIG_HOME"))
            savedXdg = xdg;

        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~SettingsHome()
    {
        // An empty saved value is put back as unset, the same as one that was absent.
        if (savedXdg.isNotEmpty())
            ::setenv ("XDG_CONFIG_HOME", savedXdg.toRawUTF8(), 1);
        else
            ::unsetenv ("XDG_CONFIG_HOME");
    }

    juce::String savedXdg;
    ControlsTest::TemporaryHome home;
};
} // namespace

TEST (UserSettings, LivesInTheConfigurationFolderAndKeepsEveryKey)
{
    SettingsHome h;
    const auto expected = h.home.getRoot().getChildFile (".config/Brinta/ARO-TQ3.settings");
    EXPECT_EQ (UserSettings::file(), expected);

    // No file exists yet, so the default passed in comes back.
    EXPECT_EQ (UserSettings::getInt (UserSettings::editorSizeKey, 100), 100);
    ASSERT_TRUE (UserSettings::setInt (UserSettings::editorSizeKey, 150));
    ASSERT_TRUE (UserSettings::setInt (UserSettings::showValuesKey, 1));
    EXPECT_TRUE (expected.existsAsFile());
    EXPECT_EQ (UserSettings::getInt (UserSettings::editorSizeKey, 100), 150);
    EXPECT_EQ (UserSettings::getInt (UserSettings::showValuesKey, 0), 1);

    // The framework's properties XML, readable and editable by hand.
    const auto xml = juce::parseXML (expected);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));

    // XDG_CONFIG_HOME moves the file; a relative one is ignored, as the desktop's rules say.
    const auto elsewhere = h.home.getRoot().getChildFile ("xdg");
    ::setenv ("XDG_CONFIG_HOME", elsewhere.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (UserSettings::file(), elsewhere.getChildFile ("Brinta/ARO-TQ3.settings"));
    // The path is worked out on each call: no file exists under the new folder, so 100 comes back
    // although 150 was stored under the home.
    EXPECT_EQ (UserSettings::getInt (UserSettings::editorSizeKey, 100), 100);
    ::setenv ("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ (UserSettings::file(), expected);
}

TEST (UserSettings, ADamagedOrUnusableFileReadsAsTheDefaults)
{
    SettingsHome h;
    const auto settings = UserSettings::file();
    ASSERT_TRUE (settings.getParentDirectory().createDirectory().wasOk());

    // Each text must read as the default: nothing, binary bytes, XML cut short, a value that is no
    // number, one that starts with a digit but is not a whole number, and a root tag other than
    // PROPERTIES.
    const char* damaged[] = {
        "",
        "\x01\x02\xff binary",
        "<PROPERTIES><VALUE name=\"editorSize\" val=\"150\"",                  // cut short
        "<PROPERTIES><VALUE name=\"editorSize\" val=\"huge\"/></PROPERTIES>",
        "<PROPERTIES><VALUE name=\"editorSize\" val=\"1-50\"/></PROPERTIES>",
        "<OTHER><VALUE name=\"editorSize\" val=\"150\"/></OTHER>",
    };

    for (const auto* text : damaged)
    {
        SCOPED_TRACE (text);
        ASSERT_TRUE (settings.replaceWithText (text));
        EXPECT_EQ (UserSettings::getInt (UserSettings::editorSizeKey, 100), 100);
    }

    // Writing over a damaged file makes a good one.
    ASSERT_TRUE (UserSettings::setInt (UserSettings::editorSizeKey, 175));
    EXPECT_EQ (UserSettings::getInt (UserSettings::editorSizeKey, 100), 175);

    // A folder where the file should be: defaults, and a write that says it failed.
    ASSERT_TRUE (settings.deleteFile());
    // A directory at the settings path can be neither read nor replaced as a file.
    ASSERT_TRUE (settings.createDirectory().wasOk());
    EXPECT_EQ (UserSettings::getInt (UserSettings::showValuesKey, 0), 0);
    EXPECT_FALSE (UserSettings::setInt (UserSettings::showValuesKey, 1));
}
