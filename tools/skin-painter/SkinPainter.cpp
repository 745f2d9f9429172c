/*
 * Lists every picture the skin is made of, with its size and frame count, and sends each one to
 * the painter that makes it. The background is painted once per request and passed to the strip
 * painter, which makes the buttons, knobs and selectors. Prompts and the about panel are painted
 * without it. paintAll returns the pictures in table order, paint makes a single picture by role,
 * and paintPreview looks pictures up by role to compose the preview.
 */
#include "tools/skin-painter/SkinPainter.h"

#include "tools/skin-painter/AboutPanelPainter.h"
#include "tools/skin-painter/BackgroundPainter.h"
#include "tools/skin-painter/PreviewPainter.h"
#include "tools/skin-painter/PromptPainter.h"
#include "tools/skin-painter/StripPainter.h"

SkinPainter::SkinPainter (const SkinFonts& f) : fonts (f) {}

const std::vector<SkinPainter::PictureFormat>& SkinPainter::pictureFormats()
{
    // Each entry gives a role, a width, a height, a frame count and a final flag. The height holds
    // every frame: 4949 = 49 × 101, 5757 = 57 × 101, 1507 = 137 × 11, and each 66-high two-frame
    // button has 33-pixel frames.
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

std::vector<SkinPainter::Picture> SkinPainter::paintAll (int scale) const
{
    // The background is painted once, with step captions, and shared by every picture, so the
    // strips are not each given a fresh one.
    const auto background = paintBackground (true, scale);
    std::vector<Picture> pictures;

    for (const auto& format : pictureFormats())
        pictures.push_back ({ format, paintPicture (format, background, scale) });

    return pictures;
}

juce::Image SkinPainter::paint (const juce::String& role, int scale) const
{
    for (const auto& format : pictureFormats())
        if (role == format.role)
            return paintPicture (format, paintBackground (true, scale), scale);

    return {};
}

juce::Image SkinPainter::paintPicture (const PictureFormat& format, const juce::Image& background, int scale) const
{
    const juce::String role (format.role);

    // The order of these tests matters: exact roles are matched first, then suffixes. The prompt
    // and strip painters are only built once control gets past the branches before them.
    if (role == "editorBackgroundImage")  return background;
    if (role == "aboutPanelImage")        return AboutPanelPainter (fonts, scale).paint();

    // Built once here and shared by every prompt branch below.
    const PromptPainter prompts (fonts, scale);

    if (role == "alertPanelImage")        return prompts.paintAlertPanel();
    if (role == "browserPanelImage")      return prompts.paintBrowserPanel();
    if (role == "saveAsTitleImage")       return prompts.paintTitle ("SAVE AS");
    if (role == "loadTitleImage")         return prompts.paintTitle ("LOAD");
    // The suffix catches the warning, smile and frown icons.
    if (role.endsWith ("IconImage"))      return prompts.paintIcon (role);

    struct PromptCaption { const char* role; const char* caption; };
    static constexpr PromptCaption promptCaptions[] = {
        { "okButtonImage", "OK" },           { "cancelButtonImage", "CANCEL" },
        { "saveButtonImage", "SAVE" },       { "loadButtonImage", "LOAD" },
        { "newFolderButtonImage", "NEW FOLDER" }, { "downloadButtonImage", "DOWNLOAD" },
        { "overwriteButtonImage", "OVERWRITE" },
    };

    for (const auto& p : promptCaptions)
        if (role == p.role)
            return prompts.paintPromptButton (p.caption);

    const StripPainter strips (fonts, background, scale);

    // Knob and selector strips take their frame count from the format. Buttons below are given
    // only width and height.
    if (role.endsWith ("KnobImage"))      return strips.paintKnobStrip (format.role, format.width, format.height, format.frames);
    if (role.endsWith ("SelectorImage"))  return strips.paintSelectorStrip (format.role, format.width, format.height, format.frames);

    // Any role not matched above ends up here, including a role added to the table without a
    // branch of its own.
    return strips.paintButtonStrip (format.role, format.width, format.height);
}

juce::Image SkinPainter::paintBackground (bool withStepCaptions, int scale) const
{
    // paintAll and paint both pass true, so the pictures they return carry the step captions.
    return BackgroundPainter (fonts, scale).paint (withStepCaptions);
}

std::vector<SkinPainter::StepCaption> SkinPainter::getStepCaptions() const
{
    // A scale-1 painter supplies the captions and where they stand, without painting at a higher
    // density.
    return BackgroundPainter (fonts, 1).stepCaptions();
}

juce::Image SkinPainter::paintPreview (const std::vector<Picture>& pictures) const
{
    // Each lookup searches the list in order and returns the first picture with that role. A role
    // not in the list gives a null image.
    return PreviewPainter (fonts).paint ([&pictures] (const char* role) -> juce::Image
    {
        for (const auto& p : pictures)
            if (juce::String (p.format.role) == role)
                return p.image;
        return {};
    });
}
