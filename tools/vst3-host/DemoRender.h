#pragma once

#include "tools/vst3-host/PluginHost.h"

/** Renders a short signal of our own (drum-like noise bursts over a bass line) through a loaded
    plug-in with a few contrasting settings, as a DAW would, and writes each result as a WAV file. */
namespace DemoRender
{
    /** Writes "input.wav" and one file per setting into the folder; returns a printable summary
        of paths with peak and RMS levels, or an error text starting with "error:". */
    juce::String renderAll (const juce::File& bundle, const juce::File& folder);
}
