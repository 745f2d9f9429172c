/*
 * Builds one 1500 x 700 picture of the finished skin from pictures fetched by role name through
 * the caller's lookup. It draws four groups in turn, each under its own saved graphics state with
 * its own origin: the editor with fixed sample settings, the about panel, the browser panel with
 * the prompt buttons and titles, and a row of three alerts. Multi-frame strips are cut into equal
 * frames by the local helper, and one frame is drawn from each. A strip's height should therefore
 * divide evenly by its frame count, or the leftover rows are never shown.
 */
#include "tools/skin-painter/PreviewPainter.h"

#include "tools/skin-painter/SkinGeometry.h"

#include <cmath>

using namespace SkinGeometry;

PreviewPainter::PreviewPainter (const SkinFonts& f) : fonts (f) {}

juce::Image PreviewPainter::paint (const PictureLookup& find) const
{
    // One frame of a strip drawn at a control's place, as the controls draw it.
    const auto frameOf = [&] (const char* role, int frame, int frames)
    {
        const auto strip = find (role);
        // Integer division: a 606-pixel strip with 101 frames gives frames 6 pixels tall, and any
        // remainder rows at the bottom are dropped.
        const int h = strip.getHeight() / frames;
        return strip.getClippedImage ({ 0, frame * h, strip.getWidth(), h });
    };

    auto montage = blankImage (1500, 700, false);
    juce::Graphics g (montage);
    g.fillAll (juce::Colour (0xff1b1d1f));

    // The editor with every control in place, at a plausible setting.
    {
        // Each group saves the state so that its setOrigin, colour and font do not carry into the
        // next group.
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
            // Knob strips have 101 frames, numbered 0 to 100, so a value in 0..1 maps to frame
            // ceil(value * 100). For example, 0.5 gives frame 50, the middle one, and 1.0 gives
            // the last.
            g.drawImageAt (frameOf (c.image, (int) std::ceil (value * 100.0f), 101), c.bounds.x, c.bounds.y);
        }

        const std::pair<const char*, int> selectorSteps[] = {
            { "meqLowFreqKnob_", 1 }, { "meqMidFreqKnob_", 6 }, { "meqHighFreqKnob_", 4 },
            { "eqpLowFreqKnob_", 2 }, { "eqpHighBoostFreqKnob_", 0 }, { "eqpHighAttenFreqKnob_", 2 },
        };

        for (const auto& [name, step] : selectorSteps)
        {
            const auto& c = control (name);
            // The selector's layout entry gives its step count, which is also its strip's frame
            // count, and the knob's offset inside the control's bounds.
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
            // Unlike the knobs, buttons go through drawImage, which scales the two-frame face to
            // fill the control's bounds; frame 1 is the on face.
            g.drawImage (frameOf (c.image, on ? 1 : 0, 2), toFloat (c.bounds));
        }

        g.setColour (juce::Colours::black);
        g.setFont (SkinFonts::make (fonts.sans, 15.0f));
        // Sample preset name, inset 4 pixels on each side of the menu's bounds.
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
        // The browser panel is squeezed into 430 x 198 here rather than drawn at its own size.
        g.drawImage (find ("browserPanelImage"), { 0.0f, 0.0f, 430.0f, 198.0f });
        const char* roles[] = { "okButtonImage", "cancelButtonImage", "saveButtonImage", "loadButtonImage",
                                "newFolderButtonImage", "downloadButtonImage", "overwriteButtonImage" };
        for (int i = 0; i < 7; ++i)
            g.drawImageAt (frameOf (roles[i], i == 1 ? 1 : 0, 2), 20 + (i % 3) * 136, 20 + (i / 3) * 44);
        // The titles line up with the second and third button columns.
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
        // The alerts sit 496 pixels apart along the bottom, at x 10, 506 and 1002.
        g.setOrigin (10 + i * 496, 480);
        g.drawImageAt (find ("alertPanelImage"), 0, 0);
        const auto icon = find (alerts[i].icon);
        // 243 is half of the 486-unit width the alert panel is painted at, so the icon is centred
        // whatever its own width.
        g.drawImageAt (icon, 243 - icon.getWidth() / 2, 12);
        g.setColour (juce::Colours::black);
        g.setFont (SkinFonts::make (fonts.sans, 15.0f));
        g.drawFittedText (alerts[i].message, 49, 60, 389, 80, juce::Justification::centred, 3);

        if (alerts[i].buttons == 2)
        {
            // Two 108-wide faces 11 apart span 129 to 356, centred on about 242.5.
            g.drawImageAt (frameOf ("okButtonImage", 0, 2), 129, 154);
            g.drawImageAt (frameOf ("cancelButtonImage", 0, 2), 248, 154);
        }
        else
        {
            // 189 + 54 = 243, so a lone OK button is centred on the panel.
            g.drawImageAt (frameOf ("okButtonImage", 0, 2), 189, 154);
        }
    }

    return montage;
}
