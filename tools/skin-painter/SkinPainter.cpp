#include "tools/skin-painter/SkinPainter.h"

#include "editor/EditorLayout.h"
#include "tools/skin-painter/SkinDrawing.h"

#include <array>
#include <cmath>
#include <functional>

using namespace SkinDrawing;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

float degrees (float d) { return d * pi / 180.0f; }

juce::Rectangle<float> toFloat (EditorLayout::Rect r)
{
    return { (float) r.x, (float) r.y, (float) r.width, (float) r.height };
}

juce::Rectangle<int> toInt (EditorLayout::Rect r)
{
    return { r.x, r.y, r.width, r.height };
}

const EditorLayout::Control& control (const char* name)
{
    const auto* c = EditorLayout::findControl (name);
    jassert (c != nullptr);
    return *c;
}

juce::Point<float> centreOf (const char* name)
{
    return toFloat (control (name).bounds).getCentre();
}

//==============================================================================
/** Where a selector's knob sits and where each of its steps points, from the step areas alone. */
struct SelectorGeometry
{
    juce::Point<float> centre;   // editor pixels
    float captionRadius = 0.0f;
    float bodyRadius = 0.0f;
    std::array<float, EditorLayout::maxSelectorSteps> stepAngles {};
};

SelectorGeometry selectorGeometry (const EditorLayout::Selector& selector)
{
    // The captions stand on a circle around the knob: fit that circle (least squares on
    // x² + y² + D·x + E·y + F = 0) through the centres of the step areas.
    double s[3][4] = {};

    for (int i = 0; i < selector.steps; ++i)
    {
        const auto& a = selector.stepAreas[(size_t) i];
        const double x = a.getCentreX(), y = a.getCentreY();
        const double row[3] = { x, y, 1.0 };
        const double rhs = -(x * x + y * y);

        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
                s[r][c] += row[r] * row[c];
            s[r][3] += row[r] * rhs;
        }
    }

    // Gauss-Jordan on the 3 x 3 normal equations.
    for (int p = 0; p < 3; ++p)
    {
        int best = p;
        for (int r = p + 1; r < 3; ++r)
            if (std::abs (s[r][p]) > std::abs (s[best][p]))
                best = r;
        std::swap (s[p], s[best]);

        for (int r = 0; r < 3; ++r)
        {
            if (r == p)
                continue;
            const double f = s[r][p] / s[p][p];
            for (int c = p; c < 4; ++c)
                s[r][c] -= f * s[p][c];
        }
    }

    const double d = s[0][3] / s[0][0], e = s[1][3] / s[1][1], f = s[2][3] / s[2][2];
    const double cx = -d / 2.0, cy = -e / 2.0;

    const auto& bounds = control (selector.name).bounds;
    SelectorGeometry geometry;
    geometry.centre = { (float) (bounds.x + cx), (float) (bounds.y + cy) };
    geometry.captionRadius = (float) std::sqrt (cx * cx + cy * cy - f);

    float nearest = 1.0e9f;

    for (int i = 0; i < selector.steps; ++i)
    {
        const auto& a = selector.stepAreas[(size_t) i];
        const float dx = a.getCentreX() - (float) cx, dy = a.getCentreY() - (float) cy;
        geometry.stepAngles[(size_t) i] = std::atan2 (dx, -dy);

        // Distance from the centre to the nearest point of the caption's area.
        const float nx = juce::jlimit ((float) a.x, (float) a.getRight(), (float) cx);
        const float ny = juce::jlimit ((float) a.y, (float) a.getBottom(), (float) cy);
        nearest = juce::jmin (nearest, std::hypot (nx - (float) cx, ny - (float) cy));
    }

    // Leave room between knob and captions for the step dots.
    geometry.bodyRadius = juce::jlimit (21.0f, 29.0f, nearest - 7.0f);
    return geometry;
}

SelectorGeometry selectorGeometry (const char* name)
{
    return selectorGeometry (*EditorLayout::findSelector (name));
}

//==============================================================================
enum class ScaleKind { amount, volume, bandwidth };

struct KnobStyle
{
    const char* name;
    ScaleKind scale;
    const char* caption;
};

constexpr std::array<KnobStyle, 10> knobStyles {{
    { "inputVolKnob_",              ScaleKind::volume,    "INPUT" },
    { "outputVolKnob_",             ScaleKind::volume,    "OUTPUT" },
    { "meqLowPeakKnob_",            ScaleKind::amount,    "PEAK" },
    { "meqMidDipKnob_",             ScaleKind::amount,    "DIP" },
    { "meqHighPeakKnob_",           ScaleKind::amount,    "PEAK" },
    { "eqpLowBoostKnob_",           ScaleKind::amount,    "BOOST" },
    { "eqpLowAttenKnob_",           ScaleKind::amount,    "ATTEN" },
    { "eqpHighBoostKnob_",          ScaleKind::amount,    "BOOST" },
    { "eqpHighBoostBandwidthKnob_", ScaleKind::bandwidth, "BANDWIDTH" },
    { "eqpHighAttenKnob_",          ScaleKind::amount,    "ATTEN" },
}};

const KnobStyle& knobStyle (const char* name)
{
    for (const auto& k : knobStyles)
        if (juce::String (k.name) == name)
            return k;

    jassertfalse;
    return knobStyles[0];
}

/** Radii of a knob family, from the size of its frame. */
struct KnobRadii
{
    float body, cap, tickInner, tickMajor, tickMinor, numbers;
};

KnobRadii knobRadii (const char* name)
{
    if (knobStyle (name).scale == ScaleKind::volume)
        return { 14.5f, 0.76f, 17.0f, 20.5f, 19.0f, 26.0f };

    return { 17.5f, 0.77f, 20.0f, 23.5f, 22.0f, 28.5f };
}

// The caption printed below each selector. Its step values and unit are the parameter's own.
struct SelectorText
{
    const char* name;
    const char* caption;
};

constexpr std::array<SelectorText, 6> selectorTexts {{
    { "meqLowFreqKnob_",       "LOW FREQUENCY" },
    { "meqMidFreqKnob_",       "MID FREQUENCY" },
    { "meqHighFreqKnob_",      "HIGH FREQUENCY" },
    { "eqpLowFreqKnob_",       "LOW FREQUENCY" },
    { "eqpHighBoostFreqKnob_", "HIGH FREQUENCY" },
    { "eqpHighAttenFreqKnob_", "ATTEN SELECT" },
}};

const SelectorText& selectorText (const char* name)
{
    for (const auto& s : selectorTexts)
        if (juce::String (s.name) == name)
            return s;

    jassertfalse;
    return selectorTexts[0];
}

// The steps of the parameter a selector is bound to, as printed around it, and their unit.
const ParameterTable::Selector& selectorSteps (const char* name)
{
    const auto* layout = EditorLayout::findControl (name);
    jassert (layout != nullptr && ParameterTable::stepCount (layout->parameterIndex) > 0);
    return *ParameterTable::row (layout->parameterIndex).selector;
}

juce::Image blankImage (int width, int height, bool alpha)
{
    return juce::Image (alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true, juce::SoftwareImageType());
}
} // namespace

//==============================================================================
SkinPainter::SkinPainter (const SkinFonts& f) : fonts (f) {}

float SkinPainter::knobFrameAngle (int frame, int frames)
{
    const float p = frames > 1 ? (float) frame / (float) (frames - 1) : 0.0f;
    return degrees (-knobSweepDegrees * 0.5f + knobSweepDegrees * p);
}

juce::Font SkinPainter::captionFont (float height) const { return SkinFonts::make (fonts.condensedBold, height); }
juce::Font SkinPainter::scaleFont (float height) const   { return SkinFonts::make (fonts.condensedBold, height); }

const std::vector<SkinPainter::PictureFormat>& SkinPainter::pictureFormats()
{
    static const std::vector<PictureFormat> formats {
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
    return formats;
}

std::vector<SkinPainter::Picture> SkinPainter::paintAll() const
{
    std::vector<Picture> pictures;

    for (const auto& format : pictureFormats())
        pictures.push_back ({ format, paint (format.role) });

    return pictures;
}

juce::Image SkinPainter::paint (const juce::String& role) const
{
    const PictureFormat* format = nullptr;

    for (const auto& s : pictureFormats())
        if (role == s.role)
            format = &s;

    if (format == nullptr)
        return {};

    if (role == "editorBackgroundImage")  return paintBackground();
    if (role == "aboutPanelImage")        return paintAboutPanel();
    if (role == "alertPanelImage")        return paintAlertPanel();
    if (role == "browserPanelImage")      return paintBrowserPanel();
    if (role == "saveAsTitleImage")       return paintTitle ("SAVE AS");
    if (role == "loadTitleImage")         return paintTitle ("LOAD");
    if (role.endsWith ("IconImage"))      return paintIcon (role);
    if (role.endsWith ("KnobImage"))      return paintKnobStrip (*format);
    if (role.endsWith ("SelectorImage"))  return paintSelectorStrip (*format);

    struct PromptCaption { const char* role; const char* caption; };
    static constexpr PromptCaption promptCaptions[] = {
        { "okButtonImage", "OK" },           { "cancelButtonImage", "CANCEL" },
        { "saveButtonImage", "SAVE" },       { "loadButtonImage", "LOAD" },
        { "newFolderButtonImage", "NEW FOLDER" }, { "downloadButtonImage", "DOWNLOAD" },
        { "overwriteButtonImage", "OVERWRITE" },
    };

    for (const auto& p : promptCaptions)
        if (role == p.role)
            return paintPromptButton (p.caption);

    return paintButtonStrip (*format);
}

//==============================================================================
juce::Image SkinPainter::paintBackground (bool withStepCaptions) const
{
    auto image = blankImage (EditorLayout::editorWidth, EditorLayout::editorHeight, true);
    fillEnamel (image, image.getBounds(), Palette::enamel, 7, 2.2f);

    juce::Graphics g (image);
    paintTopBar (g);

    // The two halves of the panel, parted by an engraved rule, with a screw in each corner.
    {
        juce::Path rule;
        rule.startNewSubPath (14.0f, 205.5f);
        rule.lineTo (786.0f, 205.5f);
        rule.startNewSubPath (167.5f, 214.0f);
        rule.lineTo (167.5f, 438.0f);
        drawGroove (g, rule);
    }

    drawScrew (g, { 11.0f, 45.0f }, 4.5f, 0.5f);
    drawScrew (g, { 789.0f, 45.0f }, 4.5f, 2.1f);
    drawScrew (g, { 11.0f, 439.0f }, 4.5f, 1.2f);
    drawScrew (g, { 789.0f, 439.0f }, 4.5f, 2.7f);

    paintMidrangeSection (g);
    paintInputOutputSection (g);
    paintProgramSection (g);

    if (withStepCaptions)
        paintStepCaptions (g, nullptr);

    return image;
}

void SkinPainter::paintTopBar (juce::Graphics& g) const
{
    const float bar = (float) EditorLayout::topBarHeight;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b3035), 0.0f, 0.0f,
                                             Palette::topBar, 0.0f, bar, false));
    g.fillRect (0.0f, 0.0f, 800.0f, bar);

    // Fine horizontal brushing.
    for (int y = 0; y < (int) bar; ++y)
    {
        const float shade = (float) ((y * 37) % 7) / 7.0f;
        g.setColour (juce::Colours::white.withAlpha (0.012f + 0.018f * shade));
        g.fillRect (0, y, 800, 1);
    }

    // The bar's lower edge and the shadow it throws on the faceplate.
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.fillRect (0.0f, bar - 1.0f, 800.0f, 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), 0.0f, bar,
                                             juce::Colours::transparentBlack, 0.0f, bar + 6.0f, false));
    g.fillRect (0.0f, bar, 800.0f, 6.0f);

    // The maker's badge under the invisible about button.
    {
        const auto badge = toFloat (control ("aboutShowButton_").bounds).reduced (0.5f);
        const auto c = badge.getCentre();
        drawDiscShadow (g, c, badge.getWidth() * 0.5f, 2.0f, 0.6f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9edf0), badge.getX(), badge.getY(),
                                                 juce::Colour (0xff4d545a), badge.getRight(), badge.getBottom(), false));
        g.fillEllipse (badge);
        const auto inner = badge.reduced (2.2f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb07a2a), inner.getX(), inner.getY(),
                                                 juce::Colour (0xff6d4512), inner.getRight(), inner.getBottom(), false));
        g.fillEllipse (inner);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.drawEllipse (inner, 0.8f);
        drawCaption (g, SkinFonts::make (fonts.serifBold, 18.0f), "B", c, Palette::caption, Lettering::printed);
    }

    // Small captions between the buttons.
    drawCaption (g, captionFont (9.0f), "PRESET", { 157.5f, 16.5f }, Palette::captionDim, Lettering::printed, 0.8f);

    // The back-lit display behind the preset name.
    {
        const auto menu = toFloat (control ("presetMenu_").bounds);
        const auto field = juce::Rectangle<float> (224.5f, 3.5f, 261.0f, 24.0f);
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        g.fillRoundedRectangle (field.expanded (1.0f), 3.5f);
        g.setGradientFill (juce::ColourGradient (Palette::display.brighter (0.08f), 0.0f, field.getY(),
                                                 Palette::display.darker (0.12f), 0.0f, field.getBottom(), false));
        g.fillRoundedRectangle (field, 3.0f);

        // Inner shadow along the top: the glass sits behind the panel.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.28f), 0.0f, field.getY(),
                                                 juce::Colours::transparentBlack, 0.0f, field.getY() + 4.0f, false));
        g.fillRoundedRectangle (field, 3.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (field.expanded (1.5f), 4.0f, 0.8f);
        juce::ignoreUnused (menu);
    }

    // A and B either side of the switch.
    const auto ab = toFloat (control ("abButton_").bounds);
    drawCaption (g, captionFont (11.0f), "A", { ab.getX() - 6.0f, ab.getCentreY() - 1.0f }, Palette::caption, Lettering::printed);
    drawCaption (g, captionFont (11.0f), "B", { ab.getRight() + 7.0f, ab.getCentreY() - 1.0f }, Palette::caption, Lettering::printed);
    drawCaption (g, captionFont (9.0f), "COMPARE", { 562.0f, 16.5f }, Palette::captionDim, Lettering::printed, 0.8f);
}

void SkinPainter::paintKnobScale (juce::Graphics& g, const char* name) const
{
    const auto& style = knobStyle (name);
    const auto radii = knobRadii (name);
    const auto c = centreOf (name);
    const auto ink = Palette::caption;

    const int majors = style.scale == ScaleKind::volume ? 9 : 11;
    const int minorsPerMajor = 2;
    const int ticks = (majors - 1) * minorsPerMajor + 1;

    for (int i = 0; i < ticks; ++i)
    {
        const float a = knobFrameAngle (i, ticks);
        const bool major = i % minorsPerMajor == 0;
        drawTick (g, c, a, radii.tickInner, major ? radii.tickMajor : radii.tickMinor, major ? 1.3f : 0.8f,
                  major ? ink : ink.withAlpha (0.75f));
    }

    const auto font = scaleFont (style.scale == ScaleKind::volume ? 9.0f : 9.5f);

    // Each number stands a fixed gap beyond its tick, however wide it is in that direction.
    const auto drawNumber = [&] (const juce::String& text, float angle)
    {
        const auto size = textPath (font, text).getBounds();
        const float extent = std::abs (std::sin (angle)) * size.getWidth() * 0.5f + std::abs (std::cos (angle)) * size.getHeight() * 0.5f;
        drawCaption (g, font, text, polar (c, radii.tickMajor + 1.8f + extent, angle), ink, Lettering::printed);
    };

    if (style.scale == ScaleKind::amount)
    {
        for (int i = 0; i < majors; ++i)
            drawNumber (juce::String (i), knobFrameAngle (i, majors));
    }
    else if (style.scale == ScaleKind::volume)
    {
        const char* labels[] = { "-20", "-10", "0", "+10", "+20" };
        for (int i = 0; i < 5; ++i)
            drawNumber (labels[i], knobFrameAngle (i, 5));
    }
    else
    {
        // Narrow and wide bell curves mark the two ends of the bandwidth travel.
        const auto drawBell = [&] (float angle, float halfWidth)
        {
            const auto p = polar (c, radii.numbers - 1.0f, angle);
            juce::Path bell;
            const float w = 7.0f, h = 6.0f;
            bell.startNewSubPath (p.x - w, p.y + h * 0.5f);
            for (int k = 0; k <= 24; ++k)
            {
                const float x = -w + 2.0f * w * (float) k / 24.0f;
                const float y = h * std::exp (-(x * x) / (2.0f * halfWidth * halfWidth));
                bell.lineTo (p.x + x, p.y + h * 0.5f - y);
            }
            g.setColour (ink);
            g.strokePath (bell, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        };

        drawBell (knobFrameAngle (0, 2) - degrees (4.0f), 1.3f);
        drawBell (knobFrameAngle (1, 2) + degrees (4.0f), 3.6f);
    }

    // Captions go below the knob, except the input's, which has the saturation switches beneath it.
    const bool above = juce::String (name) == "inputVolKnob_";
    const float offset = style.scale == ScaleKind::volume ? 33.0f : 36.0f;
    drawCaption (g, captionFont (10.0f), style.caption, { c.x, above ? c.y - offset - 1.0f : c.y + offset }, ink, Lettering::engraved, 0.9f);
}

void SkinPainter::paintSelectorMarks (juce::Graphics& g, const char* name) const
{
    const auto* selector = EditorLayout::findSelector (name);
    const auto geometry = selectorGeometry (*selector);
    const auto& steps = selectorSteps (name);

    // A dot on the panel for every detent, between the knob and its caption.
    for (int i = 0; i < selector->steps; ++i)
    {
        const auto p = polar (geometry.centre, geometry.bodyRadius + 4.0f, geometry.stepAngles[(size_t) i]);
        g.setColour (Palette::caption);
        g.fillEllipse (juce::Rectangle<float> (2.6f, 2.6f).withCentre (p));
    }

    // The unit stands in the widest gap of the caption ring, facing away from the steps.
    float first = geometry.stepAngles[0], last = geometry.stepAngles[(size_t) selector->steps - 1];
    float gapMiddle = (first + last) * 0.5f + pi;
    const auto unitAt = polar (geometry.centre, geometry.captionRadius - 4.0f, gapMiddle);
    drawCaption (g, captionFont (9.5f), steps.unit, unitAt, Palette::captionDim, Lettering::printed, 0.4f);
}

void SkinPainter::paintStepCaptions (juce::Graphics& g, std::vector<StepCaption>* placed) const
{
    for (const auto& selector : EditorLayout::selectors)
    {
        const auto& steps = selectorSteps (selector.name);
        const auto& bounds = control (selector.name).bounds;

        for (int i = 0; i < selector.steps; ++i)
        {
            const auto area = toFloat (selector.stepAreas[(size_t) i].translated (bounds.x, bounds.y));
            const juce::String caption (steps.captions[(size_t) i]);

            // One size for all captions; a caption whose area is too small is set smaller.
            auto height = 11.0f;
            while (height > 7.0f)
            {
                const auto ink = textPath (captionFont (height), caption).getBounds();
                if (ink.getWidth() <= area.getWidth() - 1.0f && ink.getHeight() <= area.getHeight() - 1.0f)
                    break;
                height -= 0.5f;
            }

            const auto ink = drawCaption (g, captionFont (height), caption, area.getCentre(), Palette::caption, Lettering::engraved);

            if (placed != nullptr)
                placed->push_back ({ selector.name, i, caption, ink.translated ((float) -bounds.x, (float) -bounds.y) });
        }
    }
}

std::vector<SkinPainter::StepCaption> SkinPainter::getStepCaptions() const
{
    auto scratch = blankImage (EditorLayout::editorWidth, EditorLayout::editorHeight, true);
    juce::Graphics g (scratch);
    std::vector<StepCaption> placed;
    paintStepCaptions (g, &placed);
    return placed;
}

void SkinPainter::paintMidrangeSection (juce::Graphics& g) const
{
    for (auto* knob : { "meqLowPeakKnob_", "meqMidDipKnob_", "meqHighPeakKnob_" })
        paintKnobScale (g, knob);

    for (auto* name : { "meqLowFreqKnob_", "meqMidFreqKnob_", "meqHighFreqKnob_" })
    {
        paintSelectorMarks (g, name);
        const auto geometry = selectorGeometry (name);
        const auto& text = selectorText (name);
        const float y = juce::jmin (geometry.centre.y + geometry.captionRadius + 14.0f, 188.0f);
        drawCaption (g, captionFont (10.0f), text.caption, { geometry.centre.x, y }, Palette::caption, Lettering::engraved, 0.9f);
    }

    // The section's switch and name, below the middle selector.
    const auto sw = toFloat (control ("meqOnButton_").bounds);
    drawCaption (g, captionFont (10.0f), "MIDRANGE", { sw.getCentreX(), sw.getBottom() + 9.0f }, Palette::caption, Lettering::engraved, 1.2f);
    drawCaption (g, captionFont (8.0f), "IN", { sw.getRight() + 8.0f, sw.getCentreY() }, Palette::captionDim, Lettering::printed, 0.5f);
}

void SkinPainter::paintInputOutputSection (juce::Graphics& g) const
{
    paintKnobScale (g, "inputVolKnob_");
    paintKnobScale (g, "outputVolKnob_");

    const auto sat = toFloat (control ("saturationOnButton_").bounds);
    const auto autoLevel = toFloat (control ("saturationAutoLevelOnButton_").bounds);
    drawCaption (g, captionFont (9.0f), "SATURATION", { (sat.getX() + autoLevel.getRight()) * 0.5f, sat.getY() - 5.5f },
                 Palette::caption, Lettering::engraved, 0.7f);
    drawCaption (g, captionFont (8.0f), "ON", { sat.getCentreX(), sat.getBottom() + 6.0f }, Palette::captionDim, Lettering::printed, 0.5f);
    drawCaption (g, captionFont (8.0f), "AUTO", { autoLevel.getCentreX(), autoLevel.getBottom() + 6.0f }, Palette::captionDim, Lettering::printed, 0.5f);

    const auto phase = toFloat (control ("phaseOnButton_").bounds);
    drawCaption (g, captionFont (9.0f), "PHASE", { phase.getCentreX(), phase.getBottom() + 8.0f }, Palette::caption, Lettering::engraved, 0.7f);
}

void SkinPainter::paintProgramSection (juce::Graphics& g) const
{
    for (auto* knob : { "eqpLowBoostKnob_", "eqpLowAttenKnob_", "eqpHighBoostKnob_", "eqpHighBoostBandwidthKnob_", "eqpHighAttenKnob_" })
        paintKnobScale (g, knob);

    for (auto* name : { "eqpLowFreqKnob_", "eqpHighBoostFreqKnob_", "eqpHighAttenFreqKnob_" })
    {
        paintSelectorMarks (g, name);
        const auto geometry = selectorGeometry (name);
        const auto& text = selectorText (name);
        drawCaption (g, captionFont (10.0f), text.caption, { geometry.centre.x, geometry.centre.y + geometry.bodyRadius + 24.0f },
                     Palette::caption, Lettering::engraved, 0.9f);
    }

    // The product's name plate in the middle of the lower half.
    const float cx = 400.0f;
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 11.0f), "BRINTA", { cx, 236.0f }, Palette::captionDim, Lettering::engraved, 4.0f);
    drawCaption (g, SkinFonts::make (fonts.serifCondensedBold, 36.0f), "ARO-TQ3", { cx, 266.0f }, Palette::caption, Lettering::engraved, 1.0f);
    drawCaption (g, captionFont (9.0f), "PASSIVE TUBE EQUALIZER", { cx, 292.0f }, Palette::captionDim, Lettering::printed, 1.6f);

    {
        juce::Path rules;
        rules.startNewSubPath (cx - 60.0f, 303.5f);
        rules.lineTo (cx + 60.0f, 303.5f);
        drawGroove (g, rules);
    }

    const auto sw = toFloat (control ("eqpOnButton_").bounds);
    drawCaption (g, captionFont (10.0f), "PROGRAM", { sw.getCentreX(), sw.getBottom() + 10.0f }, Palette::caption, Lettering::engraved, 1.2f);
    drawCaption (g, captionFont (8.0f), "IN", { sw.getRight() + 9.0f, sw.getCentreY() }, Palette::captionDim, Lettering::printed, 0.5f);
}

//==============================================================================
namespace
{
/**
    A strip of a turning knob: the background under the knob's frame, the knob body painted once
    on top, and then one frame per pointer position, each a copy of that body plus its pointer.
*/
juce::Image paintTurningStrip (const juce::Image& background, juce::Rectangle<int> frameArea, int frames,
                               const std::function<void (juce::Graphics&)>& paintBody,
                               const std::function<void (juce::Graphics&, int)>& paintPointer)
{
    const int width = frameArea.getWidth(), frameHeight = frameArea.getHeight();

    auto body = blankImage (width, frameHeight, false);
    {
        juce::Graphics g (body);
        g.drawImageAt (background.getClippedImage (frameArea), 0, 0);
        paintBody (g);
    }

    auto strip = blankImage (width, frameHeight * frames, false);
    juce::Graphics g (strip);

    for (int frame = 0; frame < frames; ++frame)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (0, frame * frameHeight);
        g.reduceClipRegion (0, 0, width, frameHeight);
        g.drawImageAt (body, 0, 0);
        paintPointer (g, frame);
    }

    return strip;
}
} // namespace

juce::Image SkinPainter::paintKnobStrip (const PictureFormat& format) const
{
    const auto* c = EditorLayout::findControlByImage (format.role);
    const auto radii = knobRadii (c->name);
    const juce::Point<float> centre ((float) c->bounds.width * 0.5f, (float) c->bounds.height * 0.5f);

    return paintTurningStrip (paintBackground(), toInt (c->bounds).withSize (format.width, format.height / format.frames), format.frames,
                              [&] (juce::Graphics& g) { drawBakeliteKnob (g, centre, radii.body, radii.cap); },
                              [&] (juce::Graphics& g, int frame)
                              {
                                  drawPointer (g, centre, knobFrameAngle (frame, format.frames), radii.body * 0.28f, radii.body - 1.5f, 2.0f);
                              });
}

juce::Image SkinPainter::paintSelectorStrip (const PictureFormat& format) const
{
    const auto* c = EditorLayout::findControlByImage (format.role);
    const auto* selector = EditorLayout::findSelector (c->name);
    const auto geometry = selectorGeometry (*selector);
    const auto area = selector->knobArea.translated (c->bounds.x, c->bounds.y);
    const auto centre = geometry.centre - juce::Point<float> ((float) area.x, (float) area.y);

    return paintTurningStrip (paintBackground(), toInt (area).withSize (format.width, format.height / format.frames), format.frames,
                              [&] (juce::Graphics& g) { drawBakeliteKnob (g, centre, geometry.bodyRadius, 0.72f); },
                              [&] (juce::Graphics& g, int frame)
                              {
                                  drawPointer (g, centre, geometry.stepAngles[(size_t) frame], geometry.bodyRadius * 0.2f,
                                               geometry.bodyRadius - 1.5f, 2.6f);
                              });
}

juce::Image SkinPainter::paintButtonStrip (const PictureFormat& format) const
{
    const auto* c = EditorLayout::findControlByImage (format.role);

    // The copy button's second face has no control of its own; it takes the first face's place.
    if (c == nullptr && juce::String (format.role) == "abCopyBToAImage")
        c = EditorLayout::findControl ("abCopyButton_");

    jassert (c != nullptr);
    const int frameHeight = format.height / 2;
    auto strip = blankImage (format.width, format.height, format.alpha);
    juce::Graphics g (strip);

    // Each face carries the panel behind its control. Where the control is a pixel wider or
    // narrower than the frame it stretches the frame, so the panel is squeezed to the frame here
    // and comes out in place on screen.
    const auto panel = paintBackground().getClippedImage (toInt (c->bounds));

    for (int state = 0; state < 2; ++state)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (0, state * frameHeight);
        g.reduceClipRegion (0, 0, format.width, frameHeight);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (panel, { 0.0f, 0.0f, (float) format.width, (float) frameHeight });

        paintControlFace (g, format.role, { 0.0f, 0.0f, (float) format.width, (float) frameHeight }, state == 1);
    }

    return strip;
}

void SkinPainter::paintControlFace (juce::Graphics& g, const char* roleName, juce::Rectangle<float> frame, bool on) const
{
    const juce::String role (roleName);
    const auto c = frame.getCentre();
    const float press = on ? 1.0f : 0.0f;

    const auto arrow = [&] (juce::Point<float> centre, float size, bool right)
    {
        juce::Path p;
        const float s = right ? 1.0f : -1.0f;
        p.addTriangle (centre.x - s * size * 0.45f, centre.y - size * 0.6f,
                       centre.x - s * size * 0.45f, centre.y + size * 0.6f,
                       centre.x + s * size * 0.6f, centre.y);
        g.setColour (Palette::caption.withAlpha (on ? 0.75f : 1.0f));
        g.fillPath (p);
    };

    if (role == "fileButtonImage")
    {
        drawButtonPlate (g, frame.reduced (4.0f, 5.0f), 3.0f, on);
        drawCaption (g, captionFont (11.0f), "FILE", { c.x - 6.0f, c.y + press }, Palette::caption, Lettering::printed, 1.2f);
        juce::Path tri;
        tri.addTriangle (c.x + 14.0f, c.y - 2.0f + press, c.x + 22.0f, c.y - 2.0f + press, c.x + 18.0f, c.y + 2.5f + press);
        g.setColour (Palette::caption);
        g.fillPath (tri);
    }
    else if (role == "presetDecButtonImage" || role == "presetIncButtonImage")
    {
        const bool right = role == "presetIncButtonImage";
        drawButtonPlate (g, frame.reduced (4.0f, 5.0f), 3.0f, on);
        arrow ({ c.x, c.y + press }, 8.0f, right);
    }
    else if (role == "abCopyAToBImage" || role == "abCopyBToAImage")
    {
        const bool aToB = role == "abCopyAToBImage";
        drawButtonPlate (g, frame.reduced (4.0f, 5.0f), 3.0f, on);
        const auto font = captionFont (11.0f);
        drawCaption (g, font, aToB ? "A" : "B", { c.x - 16.0f, c.y + press }, Palette::caption, Lettering::printed);
        drawCaption (g, font, aToB ? "B" : "A", { c.x + 16.0f, c.y + press }, Palette::caption, Lettering::printed);
        arrow ({ c.x, c.y + press }, 7.0f, true);
    }
    else if (role == "bypassButtonImage")
    {
        drawButtonPlate (g, frame.reduced (3.0f, 5.0f), 3.0f, false);
        drawJewelLamp (g, { c.x - 9.0f, c.y }, 7.0f, Palette::redLamp, on, 9.5f);

        // The power symbol: a broken ring with a bar through its gap.
        const juce::Point<float> p (c.x + 11.0f, c.y);
        juce::Path ring;
        ring.addCentredArc (p.x, p.y, 5.5f, 5.5f, 0.0f, degrees (40.0f), degrees (320.0f), true);
        g.setColour (Palette::caption);
        g.strokePath (ring, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.drawLine (p.x, p.y - 7.5f, p.x, p.y - 1.0f, 1.6f);
    }
    else if (role == "abButtonImage")
    {
        // A slide switch: a dark slot and a chrome slider that sits at A or at B.
        const auto slot = juce::Rectangle<float> (4.0f, 7.0f, frame.getWidth() - 8.0f, 12.0f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.fillRoundedRectangle (slot, 6.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (slot.expanded (0.5f), 6.5f, 0.8f);

        const float x = on ? slot.getRight() - 19.0f : slot.getX() + 1.0f;
        const auto knob = juce::Rectangle<float> (x, slot.getY() - 3.0f, 18.0f, slot.getHeight() + 6.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (knob.translated (0.5f, 1.2f), 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeef1f3), 0.0f, knob.getY(),
                                                 juce::Colour (0xff6b7278), 0.0f, knob.getBottom(), false));
        g.fillRoundedRectangle (knob, 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        for (int i = -1; i <= 1; ++i)
            g.drawLine (knob.getCentreX() + (float) i * 3.5f, knob.getY() + 4.0f, knob.getCentreX() + (float) i * 3.5f, knob.getBottom() - 4.0f, 1.0f);
    }
    else if (role == "phaseOnButtonImage")
    {
        const juce::Point<float> p (c.x, c.y - 1.0f);
        drawJewelLamp (g, p, 14.0f, Palette::amberLamp, on, 16.5f);

        // Polarity: a ring crossed by a slash.
        g.setColour (on ? juce::Colour (0xff3a1c00).withAlpha (0.9f) : Palette::caption.withAlpha (0.85f));
        g.drawEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (p), 1.6f);
        g.drawLine (p.x - 6.0f, p.y + 6.0f, p.x + 6.0f, p.y - 6.0f, 1.6f);
    }
    else if (role == "saturationOnButtonImage" || role == "saturationAutoLevelOnButtonImage")
    {
        drawJewelLamp (g, c, 8.5f, role == "saturationOnButtonImage" ? Palette::amberLamp : Palette::greenLamp, on,
                       frame.getHeight() * 0.5f);
    }
    else if (role == "meqOnButtonImage" || role == "eqpOnButtonImage")
    {
        drawJewelLamp (g, c, frame.getHeight() * 0.5f - 1.5f, Palette::amberLamp, on, frame.getHeight() * 0.5f);
    }
}

//==============================================================================
namespace
{
/** A light panel with rounded corners, transparent outside them. */
void drawLightPanel (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawRoundedRectangle (area.reduced (1.5f), corner - 1.0f, 1.0f);
    g.setColour (juce::Colour (0xff3c4a56));
    g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);
}
} // namespace

juce::Image SkinPainter::paintAboutPanel() const
{
    auto image = blankImage (430, 240, true);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();

    drawLightPanel (g, area, 10.0f, juce::Colour (0xfff1ebdc), juce::Colour (0xffdcd3bd));

    // A blue-grey band across the foot, in the faceplate's enamel.
    {
        juce::Path band;
        band.addRoundedRectangle (1.0f, 176.0f, 428.0f, 63.0f, 9.0f, 9.0f, false, false, true, true);
        g.setColour (Palette::enamel);
        g.fillPath (band);
        g.setColour (Palette::engraveShade.withAlpha (0.6f));
        g.fillRect (1.0f, 176.0f, 428.0f, 1.0f);
    }

    // The version line: the caption here, the number written by the panel's label at x 75.
    drawCaption (g, SkinFonts::make (fonts.sansBold, 12.0f), "Version", { 44.0f, 26.0f }, juce::Colour (0xff323232), Lettering::printed);
    g.setColour (juce::Colour (0x33323232));
    g.fillRect (16.0f, 40.0f, 398.0f, 1.0f);

    // The maker's badge and the product's name.
    {
        const juce::Point<float> c (66.0f, 103.0f);
        drawDiscShadow (g, c, 34.0f, 5.0f, 0.35f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9edf0), c.x - 30.0f, c.y - 34.0f,
                                                 juce::Colour (0xff4d545a), c.x + 30.0f, c.y + 34.0f, false));
        g.fillEllipse (juce::Rectangle<float> (68.0f, 68.0f).withCentre (c));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb98431), c.x - 24.0f, c.y - 28.0f,
                                                 juce::Colour (0xff6d4512), c.x + 24.0f, c.y + 28.0f, false));
        g.fillEllipse (juce::Rectangle<float> (60.0f, 60.0f).withCentre (c));
        drawCaption (g, SkinFonts::make (fonts.serifBold, 50.0f), "B", c, Palette::caption, Lettering::printed);
    }

    // Name, kind and a line on what is inside, centred on one axis right of the badge.
    const juce::Colour ink (0xff26313a);
    const float axis = 262.0f;
    drawCaption (g, SkinFonts::make (fonts.serifCondensedBold, 46.0f), "ARO-TQ3", { axis, 90.0f }, ink, Lettering::printed, 1.0f);
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 12.0f), "PASSIVE TUBE EQUALIZER", { axis, 125.0f }, ink.withAlpha (0.8f), Lettering::printed, 2.2f);
    drawCaption (g, SkinFonts::make (fonts.condensed, 11.0f), "Midrange and program equalizer circuit models", { axis, 146.0f },
                 ink.withAlpha (0.75f), Lettering::printed);

    drawCaption (g, SkinFonts::make (fonts.condensedBold, 13.0f), "BRINTA", { 215.0f, 197.0f }, Palette::caption, Lettering::engraved, 5.0f);
    drawCaption (g, SkinFonts::make (fonts.condensed, 10.0f), "Designed and built by Brinta. Click anywhere to close.", { 215.0f, 219.0f },
                 Palette::captionDim, Lettering::printed);

    drawScrew (g, { 12.0f, 207.0f }, 4.0f, 0.8f);
    drawScrew (g, { 418.0f, 207.0f }, 4.0f, 2.2f);
    return image;
}

juce::Image SkinPainter::paintAlertPanel() const
{
    auto image = blankImage (486, 200, true);
    juce::Graphics g (image);
    drawLightPanel (g, image.getBounds().toFloat(), 9.0f, juce::Colour (0xffe3e5e6), juce::Colour (0xffc3c7ca));

    // A thin enamel band at the head and a groove above the buttons.
    g.setColour (Palette::enamel);
    g.fillRect (1.0f, 4.0f, 484.0f, 3.0f);
    juce::Path groove;
    groove.startNewSubPath (20.0f, 144.5f);
    groove.lineTo (466.0f, 144.5f);
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.strokePath (groove, juce::PathStrokeType (1.0f));
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.strokePath (groove, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 1.0f));
    return image;
}

juce::Image SkinPainter::paintBrowserPanel() const
{
    // Stretched over the whole 800 x 450 editor, so only broad shapes: the list side on the
    // left, the button column on the right of a vertical divider.
    auto image = blankImage (518, 226, true);
    juce::Graphics g (image);
    drawLightPanel (g, image.getBounds().toFloat(), 5.0f, juce::Colour (0xffd9dcde), juce::Colour (0xffbfc4c8));

    const float divider = 388.5f;  // 600 of the editor's 800 pixels, between list and buttons
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    g.fillRect (divider, 6.0f, 1.0f, 214.0f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.fillRect (divider + 1.0f, 6.0f, 1.0f, 214.0f);

    g.setColour (Palette::enamel.withAlpha (0.15f));
    g.fillRoundedRectangle (divider + 10.0f, 6.0f, 518.0f - divider - 16.0f, 214.0f, 4.0f);
    return image;
}

juce::Image SkinPainter::paintTitle (const juce::String& text) const
{
    auto image = blankImage (100, 20, true);
    juce::Graphics g (image);
    drawCaption (g, SkinFonts::make (fonts.condensedBold, 15.0f), text, { 50.0f, 10.0f }, juce::Colour (0xff26313a), Lettering::printed, 1.5f);
    return image;
}

juce::Image SkinPainter::paintPromptButton (const juce::String& caption) const
{
    auto image = blankImage (108, 60, true);
    juce::Graphics g (image);

    for (int state = 0; state < 2; ++state)
    {
        const bool pressed = state == 1;
        const auto face = juce::Rectangle<float> (1.0f, (float) state * 30.0f + 1.0f, 106.0f, 27.0f);
        drawButtonPlate (g, face, 4.0f, pressed);
        drawCaption (g, captionFont (12.0f), caption, { face.getCentreX(), face.getCentreY() + (pressed ? 1.0f : 0.0f) },
                     Palette::caption, Lettering::printed, 1.0f);
    }

    return image;
}

juce::Image SkinPainter::paintIcon (const juce::String& role) const
{
    auto image = blankImage (50, 50, true);
    juce::Graphics g (image);
    const juce::Colour amber (0xfff2b233), ink (0xff2a2018);

    if (role == "warningIconImage")
    {
        juce::Path triangle;
        triangle.addTriangle (25.0f, 4.0f, 47.0f, 44.0f, 3.0f, 44.0f);
        triangle = triangle.createPathWithRoundedCorners (4.0f);
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillPath (triangle, juce::AffineTransform::translation (0.0f, 1.5f));
        g.setGradientFill (juce::ColourGradient (amber.brighter (0.3f), 0.0f, 4.0f, amber.darker (0.25f), 0.0f, 44.0f, false));
        g.fillPath (triangle);
        g.setColour (ink.withAlpha (0.6f));
        g.strokePath (triangle, juce::PathStrokeType (1.0f));
        g.setColour (ink);
        g.fillRoundedRectangle (22.8f, 15.0f, 4.4f, 16.0f, 2.0f);
        g.fillEllipse (22.5f, 34.0f, 5.0f, 5.0f);
        return image;
    }

    const bool smile = role == "smileIconImage";
    const auto face = juce::Rectangle<float> (4.0f, 4.0f, 42.0f, 42.0f);
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillEllipse (face.translated (0.0f, 1.5f));
    g.setGradientFill (juce::ColourGradient (amber.brighter (0.35f), 14.0f, 8.0f, amber.darker (0.3f), 36.0f, 44.0f, true));
    g.fillEllipse (face);
    g.setColour (ink.withAlpha (0.6f));
    g.drawEllipse (face, 1.0f);

    g.setColour (ink);
    g.fillEllipse (16.0f, 16.0f, 5.0f, 6.5f);
    g.fillEllipse (29.0f, 16.0f, 5.0f, 6.5f);

    juce::Path mouth;
    if (smile)
    {
        mouth.startNewSubPath (15.0f, 29.0f);
        mouth.quadraticTo (25.0f, 40.0f, 35.0f, 29.0f);
    }
    else
    {
        mouth.startNewSubPath (15.0f, 37.0f);
        mouth.quadraticTo (25.0f, 27.0f, 35.0f, 37.0f);
    }
    g.strokePath (mouth, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

//==============================================================================
juce::Image SkinPainter::paintPreview (const std::vector<Picture>& pictures) const
{
    const auto find = [&pictures] (const char* role) -> juce::Image
    {
        for (const auto& p : pictures)
            if (juce::String (p.format.role) == role)
                return p.image;
        return {};
    };

    // One frame of a strip drawn at a control's place, as the controls draw it.
    const auto frameOf = [&] (const char* role, int frame, int frames)
    {
        const auto strip = find (role);
        const int h = strip.getHeight() / frames;
        return strip.getClippedImage ({ 0, frame * h, strip.getWidth(), h });
    };

    auto montage = blankImage (1500, 700, false);
    juce::Graphics g (montage);
    g.fillAll (juce::Colour (0xff1b1d1f));

    // The editor with every control in place, at a plausible setting.
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (10, 10);
        g.drawImageAt (find ("editorBackgroundImage"), 0, 0);

        const std::pair<const char*, float> knobValues[] = {
            { "inputVolKnob_", 0.5f }, { "outputVolKnob_", 0.62f }, { "meqLowPeakKnob_", 0.3f },
            { "meqMidDipKnob_", 0.0f }, { "meqHighPeakKnob_", 0.55f }, { "eqpLowBoostKnob_", 0.4f },
            { "eqpLowAttenKnob_", 0.15f }, { "eqpHighBoostKnob_", 0.7f }, { "eqpHighBoostBandwidthKnob_", 0.5f },
            { "eqpHighAttenKnob_", 1.0f },
        };

        for (const auto& [name, value] : knobValues)
        {
            const auto& c = control (name);
            g.drawImageAt (frameOf (c.image, (int) std::ceil (value * 100.0f), 101), c.bounds.x, c.bounds.y);
        }

        const std::pair<const char*, int> selectorSteps[] = {
            { "meqLowFreqKnob_", 1 }, { "meqMidFreqKnob_", 6 }, { "meqHighFreqKnob_", 4 },
            { "eqpLowFreqKnob_", 2 }, { "eqpHighBoostFreqKnob_", 0 }, { "eqpHighAttenFreqKnob_", 2 },
        };

        for (const auto& [name, step] : selectorSteps)
        {
            const auto& c = control (name);
            const auto& s = *EditorLayout::findSelector (name);
            g.drawImageAt (frameOf (c.image, step, s.steps), c.bounds.x + s.knobArea.x, c.bounds.y + s.knobArea.y);
        }

        const std::pair<const char*, bool> buttons[] = {
            { "fileButton_", false }, { "presetDecButton_", false }, { "presetIncButton_", true },
            { "abButton_", false }, { "abCopyButton_", false }, { "bypassButton_", false },
            { "saturationOnButton_", true }, { "saturationAutoLevelOnButton_", true }, { "phaseOnButton_", false },
            { "meqOnButton_", true }, { "eqpOnButton_", true },
        };

        for (const auto& [name, on] : buttons)
        {
            const auto& c = control (name);
            g.drawImage (frameOf (c.image, on ? 1 : 0, 2), toFloat (c.bounds));
        }

        g.setColour (juce::Colours::black);
        g.setFont (SkinFonts::make (fonts.sans, 15.0f));
        g.drawText ("Warm Vocal Bus", toInt (control ("presetMenu_").bounds).reduced (4, 0), juce::Justification::centredLeft);
    }

    // The about panel with its version line.
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (830, 10);
        g.drawImageAt (find ("aboutPanelImage"), 0, 0);
        g.setColour (juce::Colour (0xff323232));
        g.setFont (SkinFonts::make (fonts.sans, 15.0f));
        g.drawText ("1.0.5 (64bit)", 75, 18, 360, 16, juce::Justification::centredLeft);
    }

    // The prompt buttons and browser titles on the browser's grey.
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (830, 262);
        g.drawImage (find ("browserPanelImage"), { 0.0f, 0.0f, 430.0f, 198.0f });
        const char* roles[] = { "okButtonImage", "cancelButtonImage", "saveButtonImage", "loadButtonImage",
                                "newFolderButtonImage", "downloadButtonImage", "overwriteButtonImage" };
        for (int i = 0; i < 7; ++i)
            g.drawImageAt (frameOf (roles[i], i == 1 ? 1 : 0, 2), 20 + (i % 3) * 136, 20 + (i / 3) * 44);
        g.drawImageAt (find ("saveAsTitleImage"), 156, 152);
        g.drawImageAt (find ("loadTitleImage"), 292, 152);
    }

    // The alert with each of its icons and button layouts.
    struct AlertSample { const char* icon; const char* message; int buttons; };
    const AlertSample alerts[] = {
        { "warningIconImage", "Are you sure you want to overwrite \"Warm Vocal Bus.atqp\"?", 2 },
        { "smileIconImage", "The preset was saved.", 1 },
        { "frownIconImage", "User manual on: \"Brinta/User Manuals/ARO-TQ3 Manual.pdf\" is not available.", 1 },
    };

    for (int i = 0; i < 3; ++i)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (10 + i * 496, 480);
        g.drawImageAt (find ("alertPanelImage"), 0, 0);
        const auto icon = find (alerts[i].icon);
        g.drawImageAt (icon, 243 - icon.getWidth() / 2, 12);
        g.setColour (juce::Colours::black);
        g.setFont (SkinFonts::make (fonts.sans, 15.0f));
        g.drawFittedText (alerts[i].message, 49, 60, 389, 80, juce::Justification::centred, 3);

        if (alerts[i].buttons == 2)
        {
            g.drawImageAt (frameOf ("okButtonImage", 0, 2), 129, 154);
            g.drawImageAt (frameOf ("cancelButtonImage", 0, 2), 248, 154);
        }
        else
        {
            g.drawImageAt (frameOf ("okButtonImage", 0, 2), 189, 154);
        }
    }

    return montage;
}
