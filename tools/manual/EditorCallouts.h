#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

/**
    The editor with a numbered badge on every control, for the manual's tour of the window.
    The numbers follow the order a reader's eye takes (top bar, midrange, input and output,
    program); the manual refers to each control by its number.
*/
namespace EditorCallouts
{
/** One badge: the control's component name and where its badge sits, in editor pixels. */
struct Callout
{
    const char* control;
    juce::Point<float> at;
};

/** The radius of a badge's disc in editor pixels; its dark rim and shadow reach a little further. */
inline constexpr float badgeRadius = 9.5f;

/** Every visible control of the editor, in numbering order (number = position + 1). */
const std::vector<Callout>& callouts();

/** The callout number of a control, or 0 when it has none. */
int numberOf (const juce::String& control);

/** The names of visible editor controls that have no badge, or a badge twice; empty when the
    badges and the editor's layout agree. */
juce::StringArray mismatches();

/** The editor picture with the badges, drawn at `scale` times the editor's size. */
juce::Image draw (const juce::Image& editor, float scale);
} // namespace EditorCallouts
