#include "resources/SkinLettering.h"
#include "tests/skin/SkinTestSupport.h"
#include "tools/skin-painter/IconPainter.h"
#include "tools/skin-painter/SetupArtPainter.h"
#include "tools/skin-painter/SkinPainter.h"

#include "SkinLetteringData.h"

#include <map>

using namespace SkinTest;

namespace
{
class SkinArt : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fonts = std::make_unique<SkinFonts>();
        juce::String error;
        fontsLoaded = fonts->load (juce::File (SkinFonts::defaultFolder), error);
        fontError = error.toStdString();
    }

    static void TearDownTestSuite() { fonts.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE (fontsLoaded) << fontError;
        painter = std::make_unique<SkinPainter> (*fonts);
    }

    static inline std::unique_ptr<SkinFonts> fonts;
    static inline bool fontsLoaded = false;
    static inline std::string fontError;
    std::unique_ptr<SkinPainter> painter;
};

// The printed value of every step, step 0 first.
const std::map<juce::String, std::vector<juce::String>> stepTexts {
    { "meqLowFreqKnob_",       { "200", "300", "500", "700", "1000" } },
    { "meqMidFreqKnob_",       { "0.2", "0.3", "0.5", "0.7", "1", "1.5", "2", "3", "4", "5", "7" } },
    { "meqHighFreqKnob_",      { "1.5", "2", "3", "4", "5" } },
    { "eqpLowFreqKnob_",       { "20", "30", "60", "100" } },
    { "eqpHighBoostFreqKnob_", { "3", "4", "5", "8", "10", "12", "16" } },
    { "eqpHighAttenFreqKnob_", { "5", "10", "20" } },
};

bool samePremultiplied (juce::Colour a, juce::Colour b, int tolerance)
{
    const auto pa = a.getPixelARGB(), pb = b.getPixelARGB();
    return std::abs (pa.getAlpha() - pb.getAlpha()) <= tolerance && std::abs (pa.getRed() - pb.getRed()) <= tolerance
        && std::abs (pa.getGreen() - pb.getGreen()) <= tolerance && std::abs (pa.getBlue() - pb.getBlue()) <= tolerance;
}
} // namespace

TEST_F (SkinArt, CommittedPicturesAreWhatThePainterPaints)
{
    // Fails when the painter changed and the PNG files were not painted again, at either scale.
    for (int scale : SkinPainter::scales)
    for (const auto& picture : painter->paintAll (scale))
    {
        SCOPED_TRACE (juce::String (picture.format.role) + " at scale " + juce::String (scale));
        const auto embedded = SkinImages::load (picture.format.role, scale);
        ASSERT_EQ (embedded.getBounds(), picture.image.getBounds());

        int mismatches = 0;

        // Storing alpha unpremultiplies and loading premultiplies again, which can move a
        // channel of a faint pixel by a step or two; opaque pictures must match exactly.
        const int tolerance = picture.image.hasAlphaChannel() ? 2 : 0;

        for (int y = 0; y < embedded.getHeight(); ++y)
            for (int x = 0; x < embedded.getWidth(); ++x)
                if (! samePremultiplied (embedded.getPixelAt (x, y), picture.image.getPixelAt (x, y), tolerance))
                    ++mismatches;

        EXPECT_EQ (mismatches, 0);
    }
}

// The application icon (resources/icons) is painted like the skin and committed like it.
TEST_F (SkinArt, CommittedIconsAreWhatThePainterPaints)
{
    const IconPainter icons (*fonts);

    for (int size : IconPainter::sizes())
    {
        SCOPED_TRACE ("icon of " + juce::String (size) + " pixels");
        const auto file = juce::File (TQ3_ICON_FOLDER).getChildFile (IconPainter::fileName (size));
        const auto committed = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (committed.isValid()) << file.getFullPathName();

        const auto painted = icons.paint (size);
        ASSERT_EQ (committed.getBounds(), painted.getBounds());

        int mismatches = 0;

        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (! samePremultiplied (committed.getPixelAt (x, y), painted.getPixelAt (x, y), 2))
                    ++mismatches;

        EXPECT_EQ (mismatches, 0);

        // A round badge on a transparent square: clear corners, an opaque middle.
        EXPECT_EQ (painted.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (painted.getPixelAt (size - 1, 0).getAlpha(), 0);
        EXPECT_EQ (painted.getPixelAt (size / 2, size / 2).getAlpha(), 255);
    }
}

// The setup program's side picture (resources/setup) is committed as the BMP file it takes.
TEST_F (SkinArt, CommittedSetupPictureIsWhatThePainterPaints)
{
    const auto painted = SetupArtPainter (*fonts).paint();
    ASSERT_EQ (painted.getWidth(), SetupArtPainter::width);
    ASSERT_EQ (painted.getHeight(), SetupArtPainter::height);
    const auto bmp = SetupArtPainter::toBmp (painted);

    // 24 bits a pixel in rows padded to four bytes, after the two headers.
    EXPECT_EQ (bmp.getSize(), (size_t) (54 + ((SetupArtPainter::width * 3 + 3) & ~3) * SetupArtPainter::height));

    juce::MemoryBlock committed;
    ASSERT_TRUE (juce::File (TQ3_SETUP_ART_FOLDER).getChildFile (SetupArtPainter::fileName).loadFileAsData (committed));
    EXPECT_TRUE (committed == bmp) << "paint it again: tools/skin-painter/paint.sh";

    // The file's first stored row is the picture's bottom row: the dark foot band.
    const auto* pixels = static_cast<const juce::uint8*> (bmp.getData()) + 54;
    const auto bottomLeft = painted.getPixelAt (0, SetupArtPainter::height - 1);
    EXPECT_EQ (pixels[0], bottomLeft.getBlue());
    EXPECT_EQ (pixels[2], bottomLeft.getRed());
    EXPECT_LT (bottomLeft.getBrightness(), 0.2f);
}

// The lettering the plug-in writes values in is the painter's condensed bold: the committed stream
// is what the painter writes now, and it reads back with the same glyph widths.
TEST_F (SkinArt, CommittedLetteringIsWhatThePainterWrites)
{
    const auto painted = fonts->captionLettering();
    const juce::MemoryBlock embedded (SkinLetteringData::captionLettering_typeface,
                                      (size_t) SkinLetteringData::captionLettering_typefaceSize);
    EXPECT_TRUE (painted == embedded) << "paint the lettering again (tools/skin-painter/paint.sh)";

    const auto lettering = SkinLettering::loadCaptionTypeface();
    ASSERT_NE (lettering, nullptr);

    for (const char* text : { "-3.00db", "1000 Hz", "4.50", "On", "Off", "0.2 kHz" })
        EXPECT_NEAR (lettering->getStringWidth (text), fonts->condensedBold->getStringWidth (text), 1.0e-4f) << text;
}

TEST_F (SkinArt, PaintingTwiceGivesTheSamePixels)
{
    const auto a = painter->paintBackground();
    const auto b = painter->paintBackground();

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            ASSERT_EQ (a.getPixelAt (x, y).getARGB(), b.getPixelAt (x, y).getARGB()) << x << ", " << y;
}

TEST_F (SkinArt, StepCaptionsArePrintedInsideTheirStepAreasInStepOrder)
{
    const auto captions = painter->getStepCaptions();
    size_t next = 0;

    for (const auto& selector : EditorLayout::selectors)
    {
        const auto& texts = stepTexts.at (selector.name);
        ASSERT_EQ ((int) texts.size(), selector.steps);

        for (int step = 0; step < selector.steps; ++step)
        {
            SCOPED_TRACE (juce::String (selector.name) + " step " + juce::String (step));
            ASSERT_LT (next, captions.size());
            const auto& caption = captions[next++];

            EXPECT_EQ (juce::String (caption.selector), selector.name);
            EXPECT_EQ (caption.step, step);
            EXPECT_EQ (caption.text, texts[(size_t) step]);

            const auto area = toRectangle (selector.stepAreas[(size_t) step]).toFloat();
            EXPECT_FALSE (caption.ink.isEmpty());
            EXPECT_TRUE (area.contains (caption.ink)) << "ink " << caption.ink.toString() << " area " << area.toString();
        }
    }

    EXPECT_EQ (next, captions.size());
}

TEST_F (SkinArt, StepCaptionInkLiesOnlyWithinStepAreas)
{
    // What the captions add to the background, found by painting it without them.
    const auto with = painter->paintBackground (true);
    const auto without = painter->paintBackground (false);

    std::vector<juce::Rectangle<int>> areas;
    std::vector<int> inkPerArea;

    for (const auto& selector : EditorLayout::selectors)
    {
        const auto& bounds = EditorLayout::findControl (selector.name)->bounds;

        for (int step = 0; step < selector.steps; ++step)
            areas.push_back (toRectangle (selector.stepAreas[(size_t) step]).translated (bounds.x, bounds.y));
    }

    inkPerArea.resize (areas.size());
    int stray = 0;

    for (int y = 0; y < with.getHeight(); ++y)
    {
        for (int x = 0; x < with.getWidth(); ++x)
        {
            if (with.getPixelAt (x, y) == without.getPixelAt (x, y))
                continue;

            bool inside = false;

            for (size_t i = 0; i < areas.size(); ++i)
            {
                // Edge smoothing may tint the pixel just outside the area.
                if (areas[i].expanded (1).contains (x, y))
                {
                    inside = true;
                    ++inkPerArea[i];
                }
            }

            if (! inside)
                ++stray;
        }
    }

    EXPECT_EQ (stray, 0);

    for (size_t i = 0; i < areas.size(); ++i)
        EXPECT_GT (inkPerArea[i], 8) << "no caption printed in " << areas[i].toString();
}

TEST_F (SkinArt, KnobFramesTurnEvenlyOverTheSweepAndOnlyThePointerChanges)
{
    for (const auto& control : EditorLayout::controls)
    {
        if (control.kind != EditorLayout::ControlKind::knob)
            continue;

        constexpr int frames = 101;
        std::map<int, std::vector<double>> anglesAtScale;

        // Neighbouring frames are 3 degrees apart. The measure reads a 1x pointer to within a
        // degree; on the 2x strips it was seen to wander up to 1.04 degrees, so there, and between
        // the two sets, a frame is where it belongs when it reads within half a step.
        constexpr double halfFrameStep = 1.5;

        for (int scale : { 1, 2 })
        {
            SCOPED_TRACE (juce::String (control.name) + " at scale " + juce::String (scale));
            const auto strip = SkinImages::load (control.image, scale);
            ASSERT_TRUE (strip.isValid());
            const double s = scale;

            std::vector<std::vector<Sample>> pointers;
            std::vector<Line> lines;

            for (int frame = 0; frame < frames; ++frame)
            {
                pointers.push_back (pointerPixels (strip, frames, frame, { (frame + 50) % frames }));
                lines.push_back (fitLine (pointers.back()));
                ASSERT_GE (lines.back().weight, 5.0 * s) << "no pointer in frame " << frame;
            }

            // The pointers pivot on the middle of the frame, where the scale on the background is centred.
            const auto pivot = commonPoint (lines);
            EXPECT_NEAR (pivot.x, control.bounds.width * 0.5 * s, s);
            EXPECT_NEAR (pivot.y, control.bounds.height * 0.5 * s, s);

            auto& angles = anglesAtScale[scale];

            for (int frame = 0; frame < frames; ++frame)
            {
                const double expected = -150.0 + 300.0 * frame / 100.0;
                angles.push_back (pointerAngle (pointers[(size_t) frame], pivot, 4.0 * s));
                EXPECT_NEAR (angleDifference (angles.back(), expected), 0.0, scale == 1 ? 1.0 : halfFrameStep) << "frame " << frame;
            }

            // Everything but the pointer (body, light, shadow, scale) is identical in every frame.
            const auto first = frameOf (strip, 0, frames);
            const double reach = std::min (control.bounds.width, control.bounds.height) * 0.5 * s;
            const auto tip = [&] (double degrees)
            {
                const double a = degrees * juce::MathConstants<double>::pi / 180.0;
                return pivot + juce::Point<double> (std::sin (a), -std::cos (a)) * reach;
            };

            for (int frame : { 1, 25, 50, 75, 100 })
            {
                const auto other = frameOf (strip, frame, frames);
                int stray = 0;

                for (int y = 0; y < first.getHeight(); ++y)
                    for (int x = 0; x < first.getWidth(); ++x)
                        if (first.getPixelAt (x, y) != other.getPixelAt (x, y))
                        {
                            const juce::Point<double> p (x + 0.5, y + 0.5);
                            const double d = std::min (distanceToSegment (p, pivot, tip (-150.0)),
                                                       distanceToSegment (p, pivot, tip (-150.0 + 3.0 * frame)));
                            if (d > 4.0 * s)
                                ++stray;
                        }

                EXPECT_EQ (stray, 0) << "frame " << frame << " differs from frame 0 away from the pointers";
            }
        }

        // Frame k points the same way in both sets, so a knob does not jump when the editor
        // moves to a screen of another scale.
        for (int frame = 0; frame < frames; ++frame)
            EXPECT_NEAR (angleDifference (anglesAtScale[2][(size_t) frame], anglesAtScale[1][(size_t) frame]), 0.0, halfFrameStep)
                << control.name << " frame " << frame;
    }
}

TEST_F (SkinArt, SelectorFrameKPointsAtTheCaptionOfStepK)
{
    for (int scale : { 1, 2 })
    for (const auto& selector : EditorLayout::selectors)
    {
        SCOPED_TRACE (juce::String (selector.name) + " at scale " + juce::String (scale));
        const auto* control = EditorLayout::findControl (selector.name);
        const auto strip = SkinImages::load (control->image, scale);
        ASSERT_TRUE (strip.isValid());
        const int frames = selector.steps;

        std::vector<Line> lines;

        for (int frame = 0; frame < frames; ++frame)
        {
            std::vector<int> others;
            for (int o = 0; o < frames; ++o)
                if (o != frame)
                    others.push_back (o);

            lines.push_back (fitLine (pointerPixels (strip, frames, frame, others)));
            ASSERT_GE (lines.back().weight, 5.0 * scale) << "no pointer in frame " << frame;
        }

        // The pivot in the strip's pixels, and in the selector's own, where its step areas are given.
        const auto stripPivot = commonPoint (lines);
        const auto pivot = stripPivot / (double) scale;

        for (int frame = 0; frame < frames; ++frame)
        {
            const double angle = pointerAngle (lines[(size_t) frame], stripPivot);

            // The step whose caption lies nearest the pointer's direction, seen from the pivot.
            int nearest = -1;
            double nearestDifference = 360.0;

            for (int step = 0; step < frames; ++step)
            {
                const auto& a = selector.stepAreas[(size_t) step];
                const juce::Point<double> centre (a.x - selector.knobArea.x + a.width * 0.5,
                                                  a.y - selector.knobArea.y + a.height * 0.5);
                const double toCaption = std::atan2 (centre.x - pivot.x, -(centre.y - pivot.y)) * 180.0 / juce::MathConstants<double>::pi;
                const double difference = std::abs (angleDifference (angle, toCaption));

                if (difference < nearestDifference)
                {
                    nearestDifference = difference;
                    nearest = step;
                }
            }

            EXPECT_EQ (nearest, frame);
            EXPECT_LT (nearestDifference, 8.0) << "frame " << frame;
        }
    }
}

TEST_F (SkinArt, SwitchLampsAreDarkWhenOffAndGlowWhenOn)
{
    // Strongly coloured bright pixels are the lit glass; the white glint of a dark jewel is not.
    const auto glowingPixels = [] (const juce::Image& frame)
    {
        int count = 0;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
            {
                const auto c = frame.getPixelAt (x, y);
                if (c.getAlpha() > 200 && c.getSaturation() > 0.5f && c.getBrightness() > 0.75f)
                    ++count;
            }
        return count;
    };

    for (const char* role : { "bypassButtonImage", "saturationOnButtonImage", "saturationAutoLevelOnButtonImage",
                              "phaseOnButtonImage", "meqOnButtonImage", "eqpOnButtonImage" })
    {
        SCOPED_TRACE (role);
        const auto strip = SkinImages::load (role);
        EXPECT_LE (glowingPixels (frameOf (strip, 0, 2)), 2);
        EXPECT_GE (glowingPixels (frameOf (strip, 1, 2)), 12);
    }
}

TEST_F (SkinArt, EveryTwoStateFaceShowsItsStateChange)
{
    for (const auto& format : SkinPainter::pictureFormats())
    {
        if (format.frames != 2)
            continue;

        SCOPED_TRACE (format.role);
        const auto strip = SkinImages::load (format.role);
        const auto up = frameOf (strip, 0, 2), down = frameOf (strip, 1, 2);
        int changed = 0;

        for (int y = 0; y < up.getHeight(); ++y)
            for (int x = 0; x < up.getWidth(); ++x)
                if (std::abs (luminance (up.getPixelAt (x, y)) - luminance (down.getPixelAt (x, y))) > 10.0)
                    ++changed;

        EXPECT_GT (changed, up.getWidth() * up.getHeight() / 50);
    }
}
