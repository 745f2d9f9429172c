/*
 * Tests the editor-shot tool. Its argument parser accepts or refuses a table of command lines and
 * fills a request with channel, settings, pictures and scale. A request is then applied to the
 * processor and rendered at 800 by 450. The result is compared with a live editor's snapshot and
 * written out as a PNG. applyRequest runs before renderEditor so that the picture shows the loaded
 * preset and settings.
 */
#include "tests/editor/EditorTestSupport.h"
#include "tools/editor-shot/EditorShot.h"

using namespace EditorTest;

namespace
{
class EditorShotTest : public EditorFixture {};
} // namespace

TEST (EditorShotArguments, AcceptsTheDocumentedFormsAndRefusesTheRest)
{
    struct Case
    {
        const char* arguments;
        bool accepted;
    };

    // Each line is split on spaces. Refusals cover an empty line, three file names, a name not
    // ending in .png, a value outside 0 to 1, an unknown knob, channel "C", a bare flag with no
    // value, an unknown flag, and scales of 0.5, 5 or "two".
    const Case cases[] = {
        { "out.png", true },
        { "--channel b --set meqMidDip=0.4 --set bypass=0 out.png browser.png", true },
        { "--preset Factory/Warm.atqp out.png", true },
        { "", false },
        { "a.png b.png c.png", false },
        { "out.jpg", false },
        { "--set meqMidDip=1.5 out.png", false },
        { "--set meqMidDip=-0.5 out.png", false },
        { "--set noSuchKnob=0.5 out.png", false },
        { "--channel C out.png", false },
        { "--preset", false },
        { "--frobnicate out.png", false },
        { "--scale 2 out.png browser.png", true },
        { "--scale 1.5 out.png", true },
        { "--scale 0.5 out.png", false },
        { "--scale 5 out.png", false },
        { "--scale two out.png", false },
        { "out.png --scale", false },
    };

    for (const auto& c : cases)
    {
        EditorShot::Request request;
        juce::String error;
        const bool accepted = EditorShot::parseArguments (juce::StringArray::fromTokens (c.arguments, false), request, error);
        EXPECT_EQ (accepted, c.accepted) << c.arguments;
        // A fresh error string per case must stay empty exactly when the line is accepted, so
        // every refusal carries a message.
        EXPECT_EQ (error.isEmpty(), c.accepted) << c.arguments;
    }

    EditorShot::Request request;
    juce::String error;
    ASSERT_TRUE (EditorShot::parseArguments (juce::StringArray::fromTokens ("--channel B --set eqpHighBoost=0.25 a.png b.png", false),
                                             request, error));
    // "B" becomes channel 1 and eqpHighBoost becomes parameter index 16; without --scale the scale
    // stays 1.
    EXPECT_EQ (request.channel, 1);
    ASSERT_EQ (request.settings.size(), 1u);
    EXPECT_EQ (request.settings[0].first, 16);
    EXPECT_EQ (request.settings[0].second, 0.25f);
    EXPECT_EQ (request.editorPicture.getFileName(), "a.png");
    EXPECT_EQ (request.browserPicture.getFileName(), "b.png");
    EXPECT_EQ (request.scale, 1.0f);

    // The same request is reused here, so only the scale read from this line is checked.
    ASSERT_TRUE (EditorShot::parseArguments (juce::StringArray::fromTokens ("--scale 2 a.png", false), request, error));
    EXPECT_EQ (request.scale, 2.0f);
}

TEST_F (EditorShotTest, RendersTheEditorAsAWindowShowsItAndTheBrowserOverIt)
{
    writePreset ("Shot.atqp", 8, 0.7f);

    EditorShot::Request request;
    request.presetPath = "Shot.atqp";
    request.settings = { { 16, 0.25f } };
    juce::String error;
    // The preset sets index 8 to 0.7 and the listed setting sets index 16 to 0.25; the preset's
    // path becomes the active one.
    ASSERT_TRUE (EditorShot::applyRequest (request, processor, error)) << error;
    EXPECT_FLOAT_EQ (value (8), 0.7f);
    EXPECT_FLOAT_EQ (value (16), 0.25f);
    EXPECT_EQ (processor.getActivePresetPath(), "Shot.atqp");

    const auto picture = EditorShot::renderEditor (processor, false);
    ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 800, 450));

    // The same as an editor that has been open for a few ticks.
    open();
    editor->timerCallback();
    editor->timerCallback();
    EXPECT_TRUE (samePixels (picture, snapshot (*editor)));

    const auto withBrowser = EditorShot::renderEditor (processor, true);
    ASSERT_EQ (withBrowser.getBounds(), picture.getBounds());
    // The browser drawn over the editor changes pixels but not the picture's 800 by 450 bounds.
    EXPECT_FALSE (samePixels (withBrowser, picture));

    const auto file = home.getRoot().getChildFile ("shot.png");
    ASSERT_TRUE (EditorShot::writePng (picture, file, error)) << error;
    // Reading the file back checks that what was written decodes to a picture of the same size.
    const auto readBack = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (readBack.getBounds(), picture.getBounds());

    // A preset that is not there is an error, not an empty picture.
    request.presetPath = "Missing.atqp";
    EXPECT_FALSE (EditorShot::applyRequest (request, processor, error));
    EXPECT_TRUE (error.contains ("Missing.atqp"));
}
