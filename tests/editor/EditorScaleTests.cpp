#include "editor/EditorLayout.h"
#include "tests/editor/EditorTestSupport.h"
#include "tools/editor-shot/EditorShot.h"

using namespace EditorTest;

namespace
{
/** The editor drawn as on screens of 1 and 2 physical pixels per editor pixel. */
class EditorScaleTest : public EditorFixture
{
protected:
    juce::Image draw (float scale) { return EditorShot::renderEditor (processor, false, scale); }
};

double luminance (const juce::Colour& c)
{
    return 0.299 * c.getRed() + 0.587 * c.getGreen() + 0.114 * c.getBlue();
}

/** Each 2 x 2 block of pixels averaged into one: the picture as a 1x screen would show it. */
juce::Image boxReduced (const juce::Image& doubled)
{
    juce::Image reduced (juce::Image::RGB, doubled.getWidth() / 2, doubled.getHeight() / 2, false);

    for (int y = 0; y < reduced.getHeight(); ++y)
    {
        for (int x = 0; x < reduced.getWidth(); ++x)
        {
            int r = 0, g = 0, b = 0;

            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const auto c = doubled.getPixelAt (2 * x + dx, 2 * y + dy);
                    r += c.getRed(); g += c.getGreen(); b += c.getBlue();
                }

            reduced.setPixelAt (x, y, juce::Colour ((juce::uint8) ((r + 2) / 4), (juce::uint8) ((g + 2) / 4), (juce::uint8) ((b + 2) / 4)));
        }
    }

    return reduced;
}

/** Mean absolute difference of the colour channels of two pictures over an area, 0 to 255;
    `b` is read `shift` pixels away. */
double meanError (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, juce::Point<int> shift = {})
{
    double sum = 0.0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto ca = a.getPixelAt (x, y), cb = b.getPixelAt (x + shift.x, y + shift.y);
            sum += std::abs (ca.getRed() - cb.getRed()) + std::abs (ca.getGreen() - cb.getGreen()) + std::abs (ca.getBlue() - cb.getBlue());
        }

    return sum / (3.0 * area.getWidth() * area.getHeight());
}

/**
    How sharp the edges in an area are: the mean squared brightness step between neighbouring
    pixels. Lettering drawn at the finer grid steps from ink to panel within a pixel or two;
    1x lettering enlarged spreads each step over twice as many pixels, and scores far lower.
*/
double edgeContrast (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    int count = 0;

    for (int y = area.getY(); y < area.getBottom() - 1; ++y)
        for (int x = area.getX(); x < area.getRight() - 1; ++x)
        {
            const double here = luminance (image.getPixelAt (x, y));
            const double right = luminance (image.getPixelAt (x + 1, y)) - here;
            const double below = luminance (image.getPixelAt (x, y + 1)) - here;
            sum += right * right + below * below;
            ++count;
        }

    return count > 0 ? sum / count : 0.0;
}

/** The 1x drawing enlarged to twice its size with the framework's high-quality resampling. */
juce::Image enlarged (const juce::Image& single)
{
    juce::Image result (juce::Image::ARGB, single.getWidth() * 2, single.getHeight() * 2, true);
    juce::Graphics g (result);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (single, result.getBounds().toFloat());
    return result;
}

/** Every step caption of every selector, in editor pixels. */
std::vector<juce::Rectangle<int>> stepCaptionAreas()
{
    std::vector<juce::Rectangle<int>> areas;

    for (const auto& selector : EditorLayout::selectors)
    {
        const auto& bounds = EditorLayout::findControl (selector.name)->bounds;

        for (int step = 0; step < selector.steps; ++step)
        {
            const auto& a = selector.stepAreas[(size_t) step];
            areas.push_back ({ bounds.x + a.x, bounds.y + a.y, a.width, a.height });
        }
    }

    return areas;
}

// Bounds for a reduced 2x drawing against the 1x drawing, over the whole editor and over any
// one control, set from what was measured: 2.3 over the editor, where the enamel's finer grain
// averages out; 8.6 at worst over one control, the 24-pixel badge whose lettering the 2x grid
// places up to half a pixel apart from the 1x grid. A knob shifted by 3 pixels, or missing,
// measures over 20.
constexpr double wholeEditorMeanErrorBound = 3.0;
constexpr double controlMeanErrorBound = 10.0;

// The 2x captions' edge contrast must be at least this many times that of the 1x drawing
// enlarged; measured: 3.7 times.
constexpr double sharpnessRatioBound = 2.5;
} // namespace

TEST_F (EditorScaleTest, DrawnAtTwiceTheScaleAndBoxReducedItIsTheSingleScaleDrawing)
{
    const auto single = draw (1.0f);
    const auto doubled = draw (2.0f);
    ASSERT_EQ (single.getBounds(), juce::Rectangle<int> (0, 0, 800, 450));
    ASSERT_EQ (doubled.getBounds(), juce::Rectangle<int> (0, 0, 1600, 900));

    const auto reduced = boxReduced (doubled);
    const double whole = meanError (reduced, single, single.getBounds());
    std::cout << "[ measured ] mean error of the box-reduced 2x editor: " << whole << "\n";
    EXPECT_LT (whole, wholeEditorMeanErrorBound);

    // No control is missing or out of place: each one's own area agrees as well.
    double worst = 0.0;

    for (const auto& control : EditorLayout::controls)
    {
        if (control.hidden || control.kind == EditorLayout::ControlKind::presetMenu)
            continue;

        const juce::Rectangle<int> area { control.bounds.x, control.bounds.y, control.bounds.width, control.bounds.height };
        const double error = meanError (reduced, single, area);
        worst = std::max (worst, error);
        EXPECT_LT (error, controlMeanErrorBound) << control.name;
    }

    std::cout << "[ measured ] worst mean error over one control: " << worst << "\n";

    // The bound does catch a control that is out of place or missing: the same knob three
    // pixels to the side, or only the background where it should be, is well beyond it.
    const auto& dip = EditorLayout::findControl ("meqMidDipKnob_")->bounds;
    const juce::Rectangle<int> dipArea { dip.x, dip.y, dip.width, dip.height };
    const double shifted = meanError (reduced, single, dipArea, { 3, 0 });
    const double missing = meanError (reduced, SkinImages::load ("editorBackgroundImage"), dipArea);
    std::cout << "[ measured ] mean error over a knob shifted by 3 pixels: " << shifted << ", missing: " << missing << "\n";
    EXPECT_GT (shifted, controlMeanErrorBound);
    EXPECT_GT (missing, controlMeanErrorBound);
}

TEST_F (EditorScaleTest, CaptionsAreSharpAtTwiceTheScaleFromTheFirstFrame)
{
    const auto single = draw (1.0f);
    const auto doubled = draw (2.0f);
    const auto reference = enlarged (single);

    // The very first frame a fresh editor draws on a 2x screen, before the message loop has run
    // once: already from the 2x pictures, never the 1x ones stretched.
    std::unique_ptr<juce::AudioProcessorEditor> fresh (processor.createEditor());
    for (int tick = 0; tick < ARO_TQ3AudioProcessorEditor::presetRefreshTicks; ++tick)
        dynamic_cast<ARO_TQ3AudioProcessorEditor&> (*fresh).timerCallback();
    const auto first = fresh->createComponentSnapshot (fresh->getLocalBounds(), false, 2.0f);
    fresh.reset();

    double sharp = 0.0, soft = 0.0, firstContrast = 0.0;

    for (const auto& area : stepCaptionAreas())
    {
        sharp += edgeContrast (doubled, area * 2);
        soft += edgeContrast (reference, area * 2);
        firstContrast += edgeContrast (first, area * 2);
    }

    std::cout << "[ measured ] caption edge contrast: 2x " << sharp << ", 1x enlarged " << soft << ", first frame "
              << firstContrast << "\n";

    EXPECT_GT (sharp, sharpnessRatioBound * soft);
    EXPECT_TRUE (samePixels (first, doubled));
}

TEST_F (EditorScaleTest, AHostsContentScaleOfTwoDrawsWhatATwiceScaleScreenShows)
{
    const auto expected = draw (2.0f);

    // The framework's VST3 wrapper applies a host's content scale as the editor's scale factor.
    open();
    for (int tick = 1; tick < ARO_TQ3AudioProcessorEditor::presetRefreshTicks; ++tick)
        editor->timerCallback();

    juce::Component window;
    window.setVisible (true);
    window.addAndMakeVisible (*editor);
    editor->setScaleFactor (2.0f);
    window.setSize (1600, 900);

    window.createComponentSnapshot (window.getLocalBounds(), false, 1.0f);
    EditorShot::settleMessageQueue();
    const auto drawn = window.createComponentSnapshot (window.getLocalBounds(), false, 1.0f);

    EXPECT_TRUE (samePixels (drawn, expected));
    window.removeChildComponent (editor.get());
}

TEST_F (EditorScaleTest, ClicksAtEditorCoordinatesLandOnTheSameControlsAtEveryScale)
{
    open();

    // The host's window holds the editor, which the host scales as the framework's plug-in
    // wrapper does for a content scale.
    juce::Component window;
    window.setVisible (true);
    window.addAndMakeVisible (*editor);

    std::vector<std::pair<juce::Point<int>, const char*>> targets;

    for (const auto& control : EditorLayout::controls)
        if (! control.hidden)
            targets.push_back ({ { control.bounds.x + control.bounds.width / 2, control.bounds.y + control.bounds.height / 2 }, control.name });

    for (float scale : { 1.0f, 1.5f, 2.0f })
    {
        editor->setScaleFactor (scale);
        window.setSize (juce::roundToInt (800 * scale), juce::roundToInt (450 * scale));

        for (const auto& [point, name] : targets)
        {
            const auto onScreen = (point.toFloat() * scale).roundToInt();
            auto* hit = window.getComponentAt (onScreen);
            ASSERT_NE (hit, nullptr) << name << " at scale " << scale;

            // The hit may be a part of the control (the preset menu's label editor); walk up to the editor's child.
            while (hit->getParentComponent() != nullptr && hit->getParentComponent() != editor.get())
                hit = hit->getParentComponent();

            EXPECT_EQ (hit->getName(), juce::String (name)) << "scale " << scale;

            // Exactly the editor's point at whole scales; at 1.5 a screen pixel is two thirds of an editor pixel.
            const auto local = hit->getLocalPoint (&window, onScreen);
            const int tolerance = juce::approximatelyEqual (scale, std::round (scale)) ? 0 : 1;
            EXPECT_LE (local.getDistanceFrom (point - hit->getPosition()), tolerance) << name << " at scale " << scale;
        }
    }

    // A click on a step caption picks that step at scale 2, as at 1.
    editor->setScaleFactor (2.0f);
    window.setSize (1600, 900);
    auto& selector = child<BrintaAroKnob> ("meqMidFreqKnob_");
    const auto caption = selector.getStepAreas()[3].getCentre() + selector.getPosition();
    auto* hit = window.getComponentAt (caption * 2);
    ASSERT_EQ (hit, &selector);

    const auto local = hit->getLocalPoint (&window, caption * 2);
    selector.mouseDown (mouseEventAt (selector, local));
    selector.mouseUp (mouseEventAt (selector, local));
    pump (30);
    EXPECT_FLOAT_EQ (value (ParameterTable::meqMidFreq), 0.3f);

    window.removeChildComponent (editor.get());
}

TEST_F (EditorScaleTest, PanelsAndPromptsDrawTheirPicturesFromTheDoubleScaleSet)
{
    open();

    // Where a 2x picture is opaque, the panel drawn at scale 2 shows exactly its pixels.
    const auto countMismatches = [] (const juce::Image& drawn, juce::Point<int> origin, const juce::Image& picture,
                                     juce::Rectangle<int> skip)
    {
        int opaque = 0, mismatches = 0;

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
            {
                const auto expected = picture.getPixelAt (x, y);

                if (expected.getAlpha() != 255 || skip.contains (x, y))
                    continue;

                ++opaque;

                if (drawn.getPixelAt (origin.x + x, origin.y + y) != expected)
                    ++mismatches;
            }

        EXPECT_GT (opaque, picture.getWidth() * picture.getHeight() / 4);
        return mismatches;
    };

    const auto drawAtTwice = [] (juce::Component& panel)
    {
        panel.createComponentSnapshot (panel.getLocalBounds(), true, 2.0f);
        EditorShot::settleMessageQueue();
        return panel.createComponentSnapshot (panel.getLocalBounds(), true, 2.0f);
    };

    const auto frame0 = [] (const char* role)
    {
        const auto strip = SkinImages::load (role, 2);
        return strip.getClippedImage ({ 0, 0, strip.getWidth(), strip.getHeight() / 2 });
    };

    // The about panel, except where its version label writes over it.
    auto& about = child<BrintaSplashScreen> ("aboutContainer_");
    about.setVersionText ("1.0.5 (64bit)");
    about.show();
    EXPECT_EQ (countMismatches (drawAtTwice (about), {}, SkinImages::load ("aboutPanelImage", 2), { 150, 36, 720, 32 }), 0);
    about.hide();

    // The alert: its panel above the icon, its icon and its buttons.
    auto& alert = child<BrintaAlertComponent> ("alert_");
    alert.setMessage ("Twice as sharp");
    alert.show (2, 1);
    const auto alertDrawn = drawAtTwice (alert);
    const auto alertPanel = SkinImages::load ("alertPanelImage", 2);
    EXPECT_EQ (countMismatches (alertDrawn, {}, alertPanel.getClippedImage ({ 0, 0, alertPanel.getWidth(), 24 }), {}), 0);
    EXPECT_EQ (countMismatches (alertDrawn, { 2 * 243 - 50, 24 }, SkinImages::load ("warningIconImage", 2), {}), 0);
    EXPECT_EQ (countMismatches (alertDrawn, { 2 * 129, 2 * 154 }, frame0 ("okButtonImage"), {}), 0);
    EXPECT_EQ (countMismatches (alertDrawn, { 2 * 248, 2 * 154 }, frame0 ("cancelButtonImage"), {}), 0);
    alert.hide();

    // The save browser: its title and its buttons.
    editor->performFileMenuItem (ARO_TQ3AudioProcessorEditor::savePresetAsItem);
    auto& browser = child<BrintaAroTQ3PresetBrowser> ("savePresetBrowser_");
    ASSERT_TRUE (browser.isVisible());
    const auto browserDrawn = drawAtTwice (browser);
    EXPECT_EQ (countMismatches (browserDrawn, { 2 * 639, 2 * 404 }, frame0 ("cancelButtonImage"), {}), 0);
    EXPECT_EQ (countMismatches (browserDrawn, { 2 * 639, 2 * 328 }, frame0 ("newFolderButtonImage"), {}), 0);
    browser.hide();
}

TEST_F (EditorScaleTest, EditorsOfAProcessShareOnePictureSetDecodedForTheScaleTheyAreDrawnAt)
{
    // Decoded bytes of the process's pictures as they are now; zero when no editor holds them.
    const auto decodedNow = [] { return juce::SharedResourcePointer<SkinImageCache>()->getDecodedBytes(); };
    const auto isDecoded = [] (const char* role, int scale)
    { return juce::SharedResourcePointer<SkinImageCache>()->isDecoded (role, scale); };
    ASSERT_EQ (decodedNow(), 0u);

    // The first editor drawn at 1 decodes the 1x pictures it shows, and nothing of the 2x set.
    open();
    snapshot (*editor);
    const auto afterFirst = decodedNow();
    EXPECT_GT (afterFirst, 0u);
    EXPECT_TRUE (isDecoded ("meqMidDipKnobImage", 1));
    EXPECT_FALSE (isDecoded ("meqMidDipKnobImage", 2));
    EXPECT_FALSE (isDecoded ("aboutPanelImage", 1));

    // A second editor of another instance decodes nothing more.
    ARO_TQ3AudioProcessor otherProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> second (otherProcessor.createEditor());
    const auto secondAtOne = second->createComponentSnapshot (second->getLocalBounds(), false, 1.0f);
    EXPECT_EQ (decodedNow(), afterFirst);

    // Drawn at 2, it adds the 2x set, which the first editor then draws from as well.
    second->createComponentSnapshot (second->getLocalBounds(), false, 2.0f);
    EXPECT_TRUE (isDecoded ("meqMidDipKnobImage", 2));
    const auto afterDouble = decodedNow();
    EXPECT_GT (afterDouble, afterFirst);
    editor->createComponentSnapshot (editor->getLocalBounds(), false, 2.0f);
    EXPECT_EQ (decodedNow(), afterDouble);

    // With the last editor closed, every picture is released.
    second.reset();
    EXPECT_EQ (decodedNow(), afterDouble);
    editor.reset();
    EXPECT_EQ (decodedNow(), 0u);
}
