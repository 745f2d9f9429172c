#pragma once

#include "processor/ParameterTable.h"

#include <array>
#include <string_view>

/**
    The editor's geometry in one place: every child's bounds, image role and parameter, and the
    knob and step areas of the stepped selectors.

    The editor places its controls from this table and the skin painter paints the background,
    the scales and the step captions from it, so the art and the controls cannot drift apart.
    Plain C++ without JUCE, so that tools and tests can read it as well.
*/
namespace EditorLayout
{
/** A rectangle in pixels: x, y, width, height. */
struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;

    constexpr int getRight() const noexcept  { return x + width; }
    constexpr int getBottom() const noexcept { return y + height; }
    constexpr float getCentreX() const noexcept { return (float) x + (float) width * 0.5f; }
    constexpr float getCentreY() const noexcept { return (float) y + (float) height * 0.5f; }

    constexpr Rect translated (int dx, int dy) const noexcept { return { x + dx, y + dy, width, height }; }

    constexpr bool operator== (const Rect& other) const noexcept
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

inline constexpr int editorWidth  = 800;
inline constexpr int editorHeight = 450;

/** Height of the top bar with the logo, file menu, preset display, A/B and power buttons. */
inline constexpr int topBarHeight = 33;

enum class ControlKind
{
    kickButton,      // Brinta2StateKickButton
    toggleButton,    // Brinta2StateButton
    presetMenu,      // BrintaAroTQ3PresetMenu
    knob,            // BrintaKnob, 101-frame strip
    selector,        // BrintaAroKnob, one frame per step
    aboutPanel,      // BrintaSplashScreen
    presetBrowser,   // BrintaAroTQ3PresetBrowser
    overwritePrompt, // BrintaAroTQ3OverwriteComponent
    alert            // BrintaAlertComponent
};

/** One child of the editor. */
struct Control
{
    const char* name;          // component name, equal to the member name
    ControlKind kind;
    Rect bounds;               // editor pixels
    const char* image;         // role name of its picture; nullptr when it has none of its own
    int parameterIndex;        // -1 when the control is not bound to a parameter
    float doubleClickValue;    // knobs and selectors: the value a double-click returns to
    bool hidden;               // the panels that only a command shows
};

inline constexpr int noParameter = -1;

using P = ParameterTable;

/** The editor's children in creation order, which is also their z-order. */
inline constexpr std::array<Control, 33> controls {{
    { "fileButton_",                  ControlKind::kickButton,   {  47,   0,  78,  33 }, "fileButtonImage",                 noParameter,             0.0f, false },
    { "presetDecButton_",             ControlKind::kickButton,   { 190,   0,  32,  33 }, "presetDecButtonImage",            noParameter,             0.0f, false },
    { "presetIncButton_",             ControlKind::kickButton,   { 488,   0,  33,  33 }, "presetIncButtonImage",            noParameter,             0.0f, false },
    { "presetMenu_",                  ControlKind::presetMenu,   { 228,   5, 254,  19 }, nullptr,                           noParameter,             0.0f, false },
    { "abButton_",                    ControlKind::toggleButton, { 603,   7,  46,  26 }, "abButtonImage",                   noParameter,             0.0f, false },
    { "abCopyButton_",                ControlKind::kickButton,   { 670,   0,  67,  33 }, "abCopyAToBImage",                 noParameter,             0.0f, false },
    { "bypassButton_",                ControlKind::toggleButton, { 750,   0,  50,  33 }, "bypassButtonImage",               P::bypass,               0.0f, false },
    { "saturationOnButton_",          ControlKind::toggleButton, {  28, 295,  29,  21 }, "saturationOnButtonImage",         P::saturationOn,         0.0f, false },
    { "saturationAutoLevelOnButton_", ControlKind::toggleButton, {  58, 295,  28,  21 }, "saturationAutoLevelOnButtonImage", P::saturationAutoLevelOn,0.0f, false },
    { "phaseOnButton_",               ControlKind::toggleButton, { 130, 241,  33,  35 }, "phaseOnButtonImage",              P::phaseOn,              0.0f, false },
    { "inputVolKnob_",                ControlKind::knob,         {  35, 232,  49,  49 }, "inputVolKnobImage",               P::inputVol,             0.5f, false },
    { "meqLowPeakKnob_",              ControlKind::knob,         { 161,  96,  58,  57 }, "meqLowPeakKnobImage",             P::meqLowPeak,           0.0f, false },
    { "meqMidDipKnob_",               ControlKind::knob,         { 434,  75,  58,  57 }, "meqMidDipKnobImage",              P::meqMidDip,            0.0f, false },
    { "meqHighPeakKnob_",             ControlKind::knob,         { 694,  96,  58,  57 }, "meqHighPeakKnobImage",            P::meqHighPeak,          0.0f, false },
    { "eqpLowBoostKnob_",             ControlKind::knob,         { 173, 336,  58,  58 }, "eqpLowBoostKnobImage",            P::eqpLowBoost,          0.0f, false },
    { "eqpLowAttenKnob_",             ControlKind::knob,         { 283, 336,  58,  58 }, "eqpLowAttenKnobImage",            P::eqpLowAtten,          0.0f, false },
    { "eqpHighBoostKnob_",            ControlKind::knob,         { 459, 336,  58,  58 }, "eqpHighBoostKnobImage",           P::eqpHighBoost,         0.0f, false },
    { "eqpHighBoostBandwidthKnob_",   ControlKind::knob,         { 569, 336,  59,  58 }, "eqpHighBoostBandwidthKnobImage",  P::eqpHighBoostBandwidth,0.5f, false },
    { "eqpHighAttenKnob_",            ControlKind::knob,         { 705, 347,  59,  58 }, "eqpHighAttenKnobImage",           P::eqpHighAtten,         0.0f, false },
    { "outputVolKnob_",               ControlKind::knob,         {  35, 353,  49,  49 }, "outputVolKnobImage",              P::outputVol,            0.5f, false },
    { "meqLowFreqKnob_",              ControlKind::selector,     {   0,  80, 127, 118 }, "meqLowFreqSelectorImage",         P::meqLowFreq,           0.0f, false },
    { "meqMidFreqKnob_",              ControlKind::selector,     { 273,  54, 123, 140 }, "meqMidFreqSelectorImage",         P::meqMidFreq,           0.0f, false },
    { "meqHighFreqKnob_",             ControlKind::selector,     { 535,  77, 132, 118 }, "meqHighFreqSelectorImage",        P::meqHighFreq,          0.0f, false },
    { "eqpLowFreqKnob_",              ControlKind::selector,     { 199, 218, 115, 118 }, "eqpLowFreqSelectorImage",         P::eqpLowFreq,           0.0f, false },
    { "eqpHighBoostFreqKnob_",        ControlKind::selector,     { 488, 217, 110, 119 }, "eqpHighBoostFreqSelectorImage",   P::eqpHighBoostFreq,     0.0f, false },
    { "eqpHighAttenFreqKnob_",        ControlKind::selector,     { 680, 222, 118, 122 }, "eqpHighAttenFreqSelectorImage",   P::eqpHighAttenFreq,     0.0f, false },
    { "meqOnButton_",                 ControlKind::toggleButton, { 382, 170,  36,  17 }, "meqOnButtonImage",                P::meqOn,                0.0f, false },
    { "eqpOnButton_",                 ControlKind::toggleButton, { 380, 365,  40,  22 }, "eqpOnButtonImage",                P::eqpOn,                0.0f, false },
    { "aboutShowButton_",             ControlKind::kickButton,   {  11,   4,  24,  24 }, nullptr,                           noParameter,             0.0f, false },
    { "aboutContainer_",              ControlKind::aboutPanel,   { 186, 106, 430, 240 }, "aboutPanelImage",                 noParameter,             0.0f, true },
    { "savePresetBrowser_",           ControlKind::presetBrowser,{   0,   0, 800, 450 }, nullptr,                           noParameter,             0.0f, true },
    { "overwritePresetComponent_",    ControlKind::overwritePrompt, { 158, 126, 486, 200 }, nullptr,                        noParameter,             0.0f, true },
    { "alert_",                       ControlKind::alert,        { 158, 126, 486, 200 }, nullptr,                           noParameter,             0.0f, true },
}};

/** Most selectors have fewer than the mid frequency's eleven steps; the rest of the array is unused. */
inline constexpr int maxSelectorSteps = ParameterTable::maxSteps;

/**
    A stepped selector: its strip is drawn into knobArea, and a click inside stepAreas[i] (the
    printed caption of step i) selects step i. Both are relative to the control's bounds.
*/
struct Selector
{
    const char* name;
    int steps;
    Rect knobArea;
    std::array<Rect, maxSelectorSteps> stepAreas;
};

inline constexpr std::array<Selector, 6> selectors {{
    { "meqLowFreqKnob_", P::stepCount (P::meqLowFreq), { 0, 0, 109, 118 },
      {{ { 79, 4, 29, 10 }, { 92, 20, 29, 10 }, { 97, 39, 30, 10 }, { 92, 60, 28, 10 }, { 79, 74, 36, 13 } }} },
    { "meqMidFreqKnob_", P::stepCount (P::meqMidFreq), { 0, 3, 123, 137 },
      {{ { 25, 79, 22, 13 }, { 10, 66, 23, 10 }, { 3, 43, 25, 10 }, { 9, 23, 24, 10 }, { 35, 7, 11, 13 }, { 55, 0, 16, 14 },
         { 79, 6, 13, 13 }, { 91, 24, 12, 9 }, { 96, 44, 12, 9 }, { 92, 65, 10, 11 }, { 79, 78, 11, 13 } }} },
    { "meqHighFreqKnob_", P::stepCount (P::meqHighFreq), { 0, 0, 132, 118 },
      {{ { 77, 7, 19, 10 }, { 90, 23, 13, 9 }, { 95, 43, 11, 8 }, { 90, 63, 12, 10 }, { 77, 77, 11, 13 } }} },
    { "eqpLowFreqKnob_", P::stepCount (P::eqpLowFreq), { 0, 5, 115, 113 },
      {{ { 1, 43, 22, 11 }, { 10, 22, 19, 10 }, { 26, 4, 15, 14 }, { 47, 0, 21, 14 } }} },
    { "eqpHighBoostFreqKnob_", P::stepCount (P::eqpHighBoostFreq), { 0, 2, 110, 117 },
      {{ { 6, 44, 14, 10 }, { 12, 24, 13, 9 }, { 29, 7, 9, 12 }, { 51, 0, 8, 14 }, { 72, 8, 17, 10 }, { 86, 24, 17, 10 },
         { 91, 44, 18, 9 } }} },
    { "eqpHighAttenFreqKnob_", P::stepCount (P::eqpHighAttenFreq), { 2, 0, 118, 122 },
      {{ { 25, 75, 12, 13 }, { 0, 38, 19, 10 }, { 18, 2, 19, 12 } }} },
}};

/** The control of that component name, or nullptr. */
constexpr const Control* findControl (std::string_view name) noexcept
{
    for (const auto& c : controls)
        if (name == c.name)
            return &c;

    return nullptr;
}

/** The selector of that component name, or nullptr. */
constexpr const Selector* findSelector (std::string_view name) noexcept
{
    for (const auto& s : selectors)
        if (name == s.name)
            return &s;

    return nullptr;
}

/** The control whose picture has that role name, or nullptr. */
constexpr const Control* findControlByImage (std::string_view role) noexcept
{
    for (const auto& c : controls)
        if (c.image != nullptr && role == c.image)
            return &c;

    return nullptr;
}
} // namespace EditorLayout
