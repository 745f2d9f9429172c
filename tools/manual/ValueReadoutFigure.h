#pragma once

#include "processor/ARO_TQ3AudioProcessor.h"

/**
    The manual's picture of the value readout: the OUTPUT knob with the readout beside it showing
    the host's text for its value, and the same with the readout's text field open and a value
    typed, side by side, drawn by the editor itself at twice the size.
*/
namespace ValueReadoutFigure
{
/** The figure's file name, without ".png". */
inline constexpr const char* name = "value-readout";

/** The value the figure shows (normalised) and the text typed into the field. */
inline constexpr float shownValue = 0.425f;
inline constexpr const char* typedText = "-3 dB";

juce::Image draw (ARO_TQ3AudioProcessor& processor);
} // namespace ValueReadoutFigure
