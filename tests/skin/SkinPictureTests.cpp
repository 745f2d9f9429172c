/*
 * Checks the embedded skin pictures against a fixed table of roles. At scale 1 and 2, each role
 * must decode to the listed size, split into whole frames, have alpha where marked and report its
 * role back. The embedded set must match the table exactly, and unknown roles or scales must give
 * no data and an invalid image. Each load must be a separate image. Every control in the editor
 * layout must get frames that fit its bounds. The table drives the first tests, while the last
 * reads the layout's own control list, so the two sources must agree.
 */
#include "tests/skin/SkinTestSupport.h"

#include <set>

namespace
{
// One row of the table: the role's 1x width, the height of its whole strip, the number of frames
// stacked vertically in that strip, and whether alpha is required.
struct ExpectedPicture
{
    const char* role;
    int width, height, frames;
    bool alpha;   // must carry an alpha channel
};

// Every picture the interface is drawn from, with its size, frame count and alpha.
const ExpectedPicture expectedPictures[] = {
    { "editorBackgroundImage",            800,  450,   1, true },
    { "fileButtonImage",                   78,   66,   2, false },
    { "presetDecButtonImage",              32,   66,   2, false },
    { "presetIncButtonImage",              33,   66,   2, false },
    { "abButtonImage",                     46,   52,   2, false },
    { "abCopyAToBImage",                   67,   66,   2, false },
    { "abCopyBToAImage",                   67,   66,   2, false },
    { "bypassButtonImage",                 50,   66,   2, false },
    { "saturationOnButtonImage",           28,   42,   2, false },
    { "saturationAutoLevelOnButtonImage",  29,   42,   2, false },
    { "phaseOnButtonImage",                33,   70,   2, false },
    { "meqOnButtonImage",                  36,   34,   2, false },
    { "eqpOnButtonImage",                  40,   44,   2, false },
    { "inputVolKnobImage",                 49, 4949, 101, false },
    { "outputVolKnobImage",                49, 4949, 101, false },
    { "meqLowPeakKnobImage",               58, 5757, 101, false },
    { "meqMidDipKnobImage",                58, 5757, 101, false },
    { "meqHighPeakKnobImage",              58, 5757, 101, false },
    { "eqpLowBoostKnobImage",              58, 5858, 101, false },
    { "eqpLowAttenKnobImage",              58, 5858, 101, false },
    { "eqpHighBoostKnobImage",             58, 5858, 101, false },
    { "eqpHighBoostBandwidthKnobImage",    59, 5858, 101, false },
    { "eqpHighAttenKnobImage",             59, 5858, 101, false },
    { "meqLowFreqSelectorImage",          109,  590,   5, false },
    { "meqMidFreqSelectorImage",          123, 1507,  11, false },
    { "meqHighFreqSelectorImage",         132,  590,   5, false },
    { "eqpLowFreqSelectorImage",          115,  452,   4, false },
    { "eqpHighBoostFreqSelectorImage",    110,  819,   7, false },
    { "eqpHighAttenFreqSelectorImage",    118,  366,   3, false },
    { "aboutPanelImage",                  430,  240,   1, true },
    { "alertPanelImage",                  486,  200,   1, true },
    { "browserPanelImage",                518,  226,   1, true },
    { "saveAsTitleImage",                 100,   20,   1, true },
    { "loadTitleImage",                   100,   20,   1, true },
    { "okButtonImage",                    108,   60,   2, true },
    { "cancelButtonImage",                108,   60,   2, true },
    { "saveButtonImage",                  108,   60,   2, true },
    { "loadButtonImage",                  108,   60,   2, true },
    { "newFolderButtonImage",             108,   60,   2, true },
    { "downloadButtonImage",              108,   60,   2, true },
    { "overwriteButtonImage",             108,   60,   2, true },
    { "warningIconImage",                  50,   50,   1, true },
    { "smileIconImage",                    50,   50,   1, true },
    { "frownIconImage",                    50,   50,   1, true },
};
} // namespace

TEST (SkinPictures, EveryRoleDecodesToItsSizeWithWholeFramesAndAlphaWhereMarked)
{
    // The 2x set: every picture twice as wide and twice as tall, with as many frames, so each
    // frame is twice the size of its 1x frame.
    for (int scale : { 1, 2 })
    {
        for (const auto& expected : expectedPictures)
        {
            SCOPED_TRACE (juce::String (expected.role) + " at scale " + juce::String (scale));

            // getData reports the byte count through size, so starting at zero makes the check
            // below fail when nothing is written.
            int size = 0;
            EXPECT_NE (SkinImages::getData (expected.role, size, scale), nullptr);
            EXPECT_GT (size, 0);

            const auto image = SkinImages::load (expected.role, scale);
            ASSERT_TRUE (image.isValid());
            EXPECT_EQ (image.getWidth(), expected.width * scale);
            EXPECT_EQ (image.getHeight(), expected.height * scale);
            // Frames stack vertically, so the height must divide evenly by the frame count. For
            // example, inputVolKnobImage at 2x is 9898 tall, which gives 98 per frame over 101
            // frames.
            EXPECT_EQ (image.getHeight() % expected.frames, 0);
            // The 1x frame height times the scale, in integer arithmetic: 4949 / 101 = 49, times 2
            // = 98, which matches the 2x strip divided by its frames.
            EXPECT_EQ (image.getHeight() / expected.frames, expected.height / expected.frames * scale);
            EXPECT_EQ (SkinImages::roleOf (image), expected.role);

            // Rows marked false are not checked either way, so such a picture may or may not carry
            // alpha.
            if (expected.alpha)
            {
                EXPECT_TRUE (image.hasAlphaChannel());
            }
        }
    }
}

TEST (SkinPictures, TheEmbeddedSetIsExactlyTheListedRoles)
{
    std::set<juce::String> expected;

    for (const auto& p : expectedPictures)
        expected.insert (p.role);

    // Both sets must list the same roles, compared as sets so that order does not matter.
    for (int scale : { 1, 2 })
    {
        std::set<juce::String> embedded;

        for (const auto& role : SkinImages::getRoleNames (scale))
            embedded.insert (role);

        EXPECT_EQ (embedded, expected) << "scale " << scale;
    }

    // No third set exists, so scale 3 lists no roles at all.
    EXPECT_TRUE (SkinImages::getRoleNames (3).isEmpty());
}

TEST (SkinPictures, UnknownRolesGiveNoDataAndAnInvalidImage)
{
    // Near misses of a real role: empty, a prefix, a suffix, an extension and upper case. Each one
    // must miss.
    for (const char* role : { "", "editorBackground", "editorBackgroundImage_png", "editorBackgroundImage.png", "EDITORBACKGROUNDIMAGE" })
    {
        SCOPED_TRACE (role);
        // size starts non-zero, so the check below proves that getData clears it on a miss.
        int size = 123;
        EXPECT_EQ (SkinImages::getData (role, size), nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_FALSE (SkinImages::load (role).isValid());
    }

    // Only the two sets exist.
    for (int scale : { 0, 3, -1 })
    {
        // A real role at a scale outside 1 and 2 must miss just as an unknown role does.
        int size = 123;
        EXPECT_EQ (SkinImages::getData ("okButtonImage", size, scale), nullptr) << scale;
        EXPECT_EQ (size, 0);
        EXPECT_FALSE (SkinImages::load ("okButtonImage", scale).isValid()) << scale;
    }

    // An image that was not loaded from the skin has no role.
    EXPECT_TRUE (SkinImages::roleOf (juce::Image (juce::Image::RGB, 4, 4, true)).isEmpty());
    EXPECT_TRUE (SkinImages::roleOf (juce::Image()).isEmpty());
}

TEST (SkinPictures, EveryLoadDecodesAFreshImage)
{
    auto first = SkinImages::load ("okButtonImage");
    auto second = SkinImages::load ("okButtonImage");
    ASSERT_TRUE (first.isValid() && second.isValid());
    // Different pixel data shows that each load decodes its own image and does not hand out one
    // shared copy.
    EXPECT_NE (first.getPixelData(), second.getPixelData());

    // Drawing into one copy leaves the next load untouched.
    first.clear (first.getBounds(), juce::Colours::red);
    EXPECT_NE (SkinImages::load ("okButtonImage").getPixelAt (0, 0), juce::Colours::red);
}

TEST (SkinPictures, FramesFitTheControlsThatShowThem)
{
    // Controls with no picture are skipped. For the rest, the expected frame layout depends on the
    // kind of control.
    for (const auto& control : EditorLayout::controls)
    {
        if (control.image == nullptr)
            continue;

        SCOPED_TRACE (control.name);
        const auto image = SkinImages::load (control.image);
        ASSERT_TRUE (image.isValid());

        if (control.kind == EditorLayout::ControlKind::knob)
        {
            EXPECT_EQ (image.getWidth(), control.bounds.width);
            // A knob strip holds 101 frames, and each frame is exactly the control's bounds.
            EXPECT_EQ (image.getHeight(), control.bounds.height * 101);
        }
        else if (control.kind == EditorLayout::ControlKind::selector)
        {
            // A selector's frame is exactly its knob area.
            const auto* selector = EditorLayout::findSelector (control.name);
            ASSERT_NE (selector, nullptr);
            EXPECT_EQ (image.getWidth(), selector->knobArea.width);
            // steps comes from the selector layout and must equal the picture's frame count. For
            // example, a 118-tall knob area over 5 steps needs a 590-tall strip.
            EXPECT_EQ (image.getHeight(), selector->knobArea.height * selector->steps);
        }
        else if (control.kind == EditorLayout::ControlKind::aboutPanel)
        {
            // The about panel is a single frame drawn at exactly the control's size.
            EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (control.bounds.width, control.bounds.height));
        }
        else
        {
            // Buttons scale their frame to their bounds; the two saturation switches are one pixel off.
            EXPECT_LE (std::abs (image.getWidth() - control.bounds.width), 1);
            // Buttons have two frames, so the strip is twice the control's height, while the width
            // may differ by one pixel.
            EXPECT_EQ (image.getHeight(), control.bounds.height * 2);
        }
    }

    // The background is one frame covering the whole editor.
    const auto background = SkinImages::load ("editorBackgroundImage");
    EXPECT_EQ (background.getWidth(), EditorLayout::editorWidth);
    EXPECT_EQ (background.getHeight(), EditorLayout::editorHeight);
}
