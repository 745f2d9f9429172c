#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

/** Loads a VST3 bundle through JUCE's VST3 hosting, as a DAW does, and describes what the host
    sees. Used by the inspector program and by the host-level tests. */
class PluginHost
{
public:
    struct Loaded
    {
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        juce::String error;

        explicit operator bool() const noexcept   { return instance != nullptr; }
    };

    /** Scans the bundle and instantiates its first plug-in class at the given rate and block size. */
    static Loaded load (const juce::File& bundle, double sampleRate, int blockSize);

    /** Asks the instance for the bus layout with the given channel counts; true when accepted. */
    static bool requestLayout (juce::AudioPluginInstance& instance, int inputs, int outputs);

    /** A multi-line report of the identity, bus layouts, parameters and programs. */
    static juce::String describe (const Loaded& loaded);
};
