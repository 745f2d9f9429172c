#pragma once

#include "tools/skin-painter/SkinFonts.h"

#include <vector>

/**
    Paints every picture of the skin: the editor background, the film strips of the knobs,
    selectors and buttons, the about panel, and the panels, captions and icons of the prompts.

    Knob and selector frames are cut from the finished background and the knob is drawn onto
    the cut-out, so a frame lines up with the background pixel for pixel. A knob's body, its
    shadow and its light are painted identically in every frame; only the pointer turns.
*/
class SkinPainter
{
public:
    /** What one picture must be: its role name, pixel size, frame count and whether it has alpha. */
    struct PictureFormat
    {
        const char* role;
        int width;
        int height;
        int frames;
        bool alpha;
    };

    struct Picture
    {
        PictureFormat format;
        juce::Image image;
    };

    /** Where one step caption of a selector is printed: its ink, relative to the selector's bounds. */
    struct StepCaption
    {
        const char* selector;
        int step;
        juce::String text;
        juce::Rectangle<float> ink;
    };

    explicit SkinPainter (const SkinFonts& fonts);

    /** Every picture of the skin, in the order of pictureFormats(). */
    std::vector<Picture> paintAll() const;

    /** One picture by role name; an invalid image for an unknown role. */
    juce::Image paint (const juce::String& role) const;

    /** The editor background; without step captions it shows what the captions cover. */
    juce::Image paintBackground (bool withStepCaptions = true) const;

    /** The step captions as the background prints them, selector by selector, step 0 first. */
    std::vector<StepCaption> getStepCaptions() const;

    /** A montage for people: the editor with its controls in place, the about panel and the prompts. */
    juce::Image paintPreview (const std::vector<Picture>& pictures) const;

    static const std::vector<PictureFormat>& pictureFormats();

    /** The knob travel: frame 0 at -150 degrees from straight up, the last frame at +150. */
    static constexpr float knobSweepDegrees = 300.0f;

    /** The pointer angle of a knob frame, radians clockwise from straight up. */
    static float knobFrameAngle (int frame, int frames);

private:
    const SkinFonts& fonts;

    juce::Image paintKnobStrip (const PictureFormat& format) const;
    juce::Image paintSelectorStrip (const PictureFormat& format) const;
    juce::Image paintButtonStrip (const PictureFormat& format) const;
    juce::Image paintAboutPanel() const;
    juce::Image paintAlertPanel() const;
    juce::Image paintBrowserPanel() const;
    juce::Image paintTitle (const juce::String& text) const;
    juce::Image paintPromptButton (const juce::String& caption) const;
    juce::Image paintIcon (const juce::String& role) const;

    void paintTopBar (juce::Graphics& g) const;
    void paintMidrangeSection (juce::Graphics& g) const;
    void paintProgramSection (juce::Graphics& g) const;
    void paintInputOutputSection (juce::Graphics& g) const;
    void paintKnobScale (juce::Graphics& g, const char* knob) const;
    void paintSelectorMarks (juce::Graphics& g, const char* selector) const;
    void paintStepCaptions (juce::Graphics& g, std::vector<StepCaption>* placed) const;
    void paintControlFace (juce::Graphics& g, const char* role, juce::Rectangle<float> frame, bool state) const;

    juce::Font captionFont (float height) const;
    juce::Font scaleFont (float height) const;

    JUCE_DECLARE_NON_COPYABLE (SkinPainter)
};
