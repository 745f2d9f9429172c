#pragma once

#include "processor/ParameterTable.h"
#include "processor/PresetSlot.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

// The processor speaks the host's index-based parameter interface, which JUCE marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** The object the host drives: identity, the 22 parameters, the 12 preset slots with their A/B
    channels, and the audio path. */
class ARO_TQ3AudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numPresetSlots = 12;
    static constexpr int numParameters = ParameterTable::numParameters;

    ARO_TQ3AudioProcessor();
    ~ARO_TQ3AudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool silenceInProducesSilenceOut() const override;
    double getTailLengthSeconds() const override;

    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    //==============================================================================
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameterDefaultValue (int index) override;
    float getParameter (int index) override;
    void setParameter (int index, float newValue) override;
    const juce::String getParameterText (int index) override;

    //==============================================================================
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    //==============================================================================
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    //==============================================================================
    /** The preset folder's path of the active channel of the active slot. */
    juce::String getActivePresetPath() const;

    /** Raised by parameter, program and preset changes; read and cleared by the editor's timer. */
    std::atomic<bool> presetChanged { false }, parametersChanged { false }, channelChanged { false };

private:
    /** Sets every slot and channel to the defaults, the paths to "Init.atqp", slot 0 active. */
    void initialisePresetSlots();

    PresetSlot& activeSlot() noexcept               { return slots[(size_t) activePreset.load (std::memory_order_relaxed)]; }
    const PresetSlot& activeSlot() const noexcept   { return slots[(size_t) activePreset.load (std::memory_order_relaxed)]; }

    std::atomic<int> activePreset { 0 };
    std::array<PresetSlot, numPresetSlots> slots;
    std::array<std::atomic<float>, numParameters> liveValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ARO_TQ3AudioProcessor)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
