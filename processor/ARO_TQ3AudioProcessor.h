#pragma once

#include "chain/BrintaEqChain.h"
#include "processor/LinearRamp.h"
#include "processor/ParameterTable.h"
#include "processor/PatchDocument.h"
#include "processor/PresetSlot.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

// The processor speaks the host's index-based parameter interface, which JUCE marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** What loading a preset document did. */
enum PresetLoadResult
{
    presetNotLoaded = 0,          // no document, wrong root or no "Properties"
    presetLoaded = 1,
    presetOfAnotherProduct = 2,   // nothing changed
    presetFromNewerVersion = 4    // loaded as far as its ids are known
};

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
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;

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
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    /** The gain of a volume value: 10^((v x 40 - 20) / 20), in single precision. */
    static float gainOf (float value) noexcept;

    /** The effect chain, for tests and tools that look inside. */
    const BrintaEqChain& getChain() const noexcept   { return chain; }

    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** The three kinds of "brintaPatch" document, built from the current slots. */
    std::unique_ptr<juce::XmlElement> createStateDocument() const;
    std::unique_ptr<juce::XmlElement> createSlotDocument() const;
    std::unique_ptr<juce::XmlElement> createPresetDocument() const;

    /** Reads a state document into all slots and selects the stored slot and channel. */
    void loadStateDocument (std::unique_ptr<juce::XmlElement> document);

    /** Reads a slot document into the active slot; true when the root matched. */
    bool loadSlotDocument (std::unique_ptr<juce::XmlElement> document);

    /** Applies a preset document to the active channel, notifying the host of every value. */
    PresetLoadResult loadPresetDocument (std::unique_ptr<juce::XmlElement> document);

    /** True when the preset document holds a value that differs from the current one. */
    bool presetDiffers (const juce::XmlElement* document);

    //==============================================================================
    /** The per-user folder of preset files: documents / Brinta / Presets / ARO-TQ3. */
    static juce::File presetFolder();

    /** The preset file a stored relative path names, or an empty File when the path is not a
        plain relative path that stays inside the preset folder (absolute, a ".." step, or
        leaving the folder through a link). Paths come from project files and are not trusted. */
    static juce::File resolvePresetFile (const juce::String& relativePath);

    /** The path of the active channel of the active slot, relative to the preset folder. */
    juce::String getActivePresetPath() const;

    /** The active slot's path of channel 0 (A) or 1 (B). */
    juce::String getPresetPath (int channel) const;

    /** Sets the active slot's path of its active channel; nothing else. */
    void setActivePresetPath (const juce::String& path);

    /** The active slot's active channel, 0 = A, 1 = B. */
    int getActiveChannel() const noexcept;

    /** Selects channel A (0) or B (1) of the active slot; the caller pushes the values. */
    void setActiveChannel (int channel) noexcept;

    /** Copies the 22 values of one channel of the active slot into the other; nothing else. */
    void copyChannel (int from, int to) noexcept;

    /** Raised by parameter, program and preset changes; read and cleared by the editor's timer. */
    std::atomic<bool> presetChanged { false }, parametersChanged { false }, channelChanged { false };

private:
    /** One filter amount smoothed over blocks, with the chain index it feeds. */
    struct AmountRamp
    {
        int parameter;
        int chainIndex;
        LinearRamp ramp;
    };

    /** Hands every live value to the prepared chain and puts every ramp at rest. */
    void applyAllParameters();

    /** Retargets an amount ramp and, while it runs, moves it one block and hands it on. */
    bool advanceAmount (AmountRamp& amount) noexcept;

    /** One midrange section: its selector and amount, the chain index of the selector. */
    void updateMidrangeSection (int selector, float& appliedSelector, AmountRamp& amount, SZBase& model) noexcept;

    /** Multiplies the frames by a ramp advanced once per frame; `invert` divides instead. */
    static void applyGainRamp (LinearRamp& ramp, float* const* channels, int numChannels, int numSamples, bool invert) noexcept;

    float live (int index) const noexcept   { return liveValues[(size_t) index].load (std::memory_order_relaxed); }
    static float switchValue (float v) noexcept   { return v > 0.0f ? 1.0f : 0.0f; }

    /** Sets every slot and channel to the defaults, the paths to "Init.atqp", slot 0 active. */
    void initialisePresetSlots();

    PresetSlot& activeSlot() noexcept               { return slots[(size_t) activePreset.load (std::memory_order_relaxed)]; }
    const PresetSlot& activeSlot() const noexcept   { return slots[(size_t) activePreset.load (std::memory_order_relaxed)]; }

    std::atomic<int> activePreset { 0 };
    std::array<PresetSlot, numPresetSlots> slots;
    std::array<std::atomic<float>, numParameters> liveValues {};

    BrintaEqChain chain;
    LinearRamp inputGainRamp, autoLevelRamp;

    bool midrangeApplied = true;
    float lowFreqApplied = 0.0f, midFreqApplied = 0.0f, highFreqApplied = 0.0f;
    AmountRamp lowPeak { ParameterTable::meqLowPeak, 2, {} };
    AmountRamp midDip { ParameterTable::meqMidDip, 4, {} };
    AmountRamp highPeak { ParameterTable::meqHighPeak, 6, {} };

    bool programApplied = true;
    float eqpLowFreqApplied = 0.0f, eqpHighBoostFreqApplied = 0.0f, eqpHighAttenFreqApplied = 0.0f;
    std::array<AmountRamp, 5> programAmounts { { { ParameterTable::eqpLowBoost, 9, {} },
                                                 { ParameterTable::eqpLowAtten, 10, {} },
                                                 { ParameterTable::eqpHighBoost, 12, {} },
                                                 { ParameterTable::eqpHighBoostBandwidth, 13, {} },
                                                 { ParameterTable::eqpHighAtten, 15, {} } } };

    /** Filter amounts move over this many blocks, so coefficient jumps stay small. */
    int blockRampLength = 8;

    bool saturationApplied = false;
    LinearRamp outputGainRamp, phaseRamp;

    /** False until the first prepareToPlay: before it the ramp lengths mean nothing. */
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ARO_TQ3AudioProcessor)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
