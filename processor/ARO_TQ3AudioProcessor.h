#pragma once

#include "processor/AudioPath.h"
#include "processor/EditHistory.h"
#include "processor/FirstUseInstaller.h"
#include "processor/ParameterTable.h"
#include "processor/PatchDocument.h"
#include "processor/PresetFolder.h"
#include "processor/PresetSlotBank.h"
#include "processor/PresetStore.h"
#include "processor/ProgramEchoFilter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

// The processor speaks the host's index-based parameter interface, which JUCE marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** The object the host drives: identity, the 22 parameters, the 12 preset slots with their A/B
    channels (PresetSlotBank), and the audio path (AudioPath). */
class ARO_TQ3AudioProcessor : public juce::AudioProcessor,
                              public PresetStore
{
public:
    static constexpr int numPresetSlots = PresetSlotBank::numSlots;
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

    /** The host's own bypass: the audio passes as with the power switch off, a mono input to
        every output. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    /** Value i of the active channel of the active slot, as the host sees it. */
    float getStoredValue (int index) const noexcept;

    /** Stores value i in the active channel of the active slot and the audio path's live values,
        and raises parametersChanged: what the host's and the editor's changes do. */
    void storeValue (int index, float value) noexcept;

    /** A value the host sets, by automation, a generic editor or the value of a program it was
        told about. A late echo of the values announced for another program than the one now
        active is dropped (see announceAllParameters); anything else is stored. */
    void receiveValueFromHost (int index, float value) noexcept;

    /** Begins and ends a host gesture on parameter i; around the values of a drag. */
    void beginGesture (int index);
    void endGesture (int index);

    /** Sets parameter i and tells the host, as a change the plug-in makes. */
    void setValueNotifyingHost (int index, float value);

    /** A change a person makes: one gesture (begin, value, end) that the host can record as
        touch automation and undo as one step. */
    void setParameterAsGesture (int index, float value);

    /** Makes channel A (0) or B (1) of the active slot the one that plays, and tells the host of
        every value that changes, each inside a gesture. */
    void switchToChannel (int channel);

    /** The gain of a volume value: 10^((v x 40 - 20) / 20), in single precision. */
    static float gainOf (float value) noexcept   { return AudioPath::gainOf (value); }

    /** The effect chain, for tests and tools that look inside. */
    const BrintaEqChain& getChain() const noexcept   { return audioPath.getChain(); }

    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** The three kinds of "brintaPatch" document, built from the current slots. */
    std::unique_ptr<juce::XmlElement> createStateDocument() const;
    std::unique_ptr<juce::XmlElement> createSlotDocument() const;
    std::unique_ptr<juce::XmlElement> createPresetDocument() const override;

    /** Reads a state document into all slots and selects the stored slot and channel. */
    void loadStateDocument (std::unique_ptr<juce::XmlElement> document);

    /** Reads a slot document into the active slot; true when the root matched. */
    bool loadSlotDocument (std::unique_ptr<juce::XmlElement> document);

    /** Applies a preset document to the active channel, notifying the host of every value. */
    PresetLoadResult loadPresetDocument (std::unique_ptr<juce::XmlElement> document) override;

    /** True when the preset document holds a value that differs from the current one. */
    bool presetDiffers (const juce::XmlElement* document) override;

    /** The captions of the parameters whose values the last preset document loaded held
        damaged (they were read as 0); empty when there were none. */
    juce::StringArray damagedValuesOfLastLoad() const override;

    //==============================================================================
    /** The per-user folder of preset files: documents / Brinta / Presets / ARO-TQ3. */
    static juce::File presetFolder()   { return PresetFolder::location(); }

    /** The preset file a stored relative path names, or an empty File when the path leaves the
        preset folder (see PresetFolder::resolve). */
    static juce::File resolvePresetFile (const juce::String& relativePath)   { return PresetFolder::resolve (relativePath); }

    /** The path of the active channel of the active slot, relative to the preset folder. */
    juce::String getActivePresetPath() const override;

    /** The active slot's path of channel 0 (A) or 1 (B). */
    juce::String getPresetPath (int channel) const;

    /** Sets the active slot's path of its active channel; nothing else. */
    void setActivePresetPath (const juce::String& path) override;

    /** Has the host re-read the program names. */
    void presetPathChanged() override;

    /** The active slot's active channel, 0 = A, 1 = B. */
    int getActiveChannel() const noexcept;

    /** Selects channel A (0) or B (1) of the active slot; the caller pushes the values. */
    void setActiveChannel (int channel) noexcept;

    /** Copies the 22 values of one channel of the active slot into the other; nothing else. */
    void copyChannel (int from, int to) noexcept;

    //==============================================================================
    /** The settings of the active slot that an edit in the editor can change; the mark is left
        for the editor to fill in. */
    EditState captureEditState() const;

    /** Brings back the settings in which `to` and `from` differ to what `to` holds, in the slot
        `to` names, whether or not it plays: an undo or redo of the step from `from` to `to`.
        Values of the channel that plays reach the host each inside a gesture, so that touch
        automation records them; the host re-reads the program names when a path or the channel
        changes. A step between two slots only makes `to`'s slot the active one. */
    void restoreEditState (const EditState& to, const EditState& from);

    /** The undo history of the edits made in the editor; it lives as long as the processor. */
    EditHistory& getEditHistory() noexcept { return editHistory; }

    /** Raised by parameter, program and preset changes; read and cleared by the editor's timer. */
    std::atomic<bool> presetChanged { false }, parametersChanged { false }, channelChanged { false };

private:
    /** Makes a slot active and hands its active channel's values to the audio path. */
    void applyProgram (int index);

    /** A slot chosen by a restored state or slot document: applied and announced at once. */
    void restoreProgram (int index);

    /** Tells the host and the other listeners of every parameter's current value. */
    void announceAllParameters();

    /** Announces the parameters on the message thread, with the values current by then. */
    struct DeferredAnnouncement : private juce::AsyncUpdater
    {
        explicit DeferredAnnouncement (ARO_TQ3AudioProcessor& p) : processor (p) {}
        ~DeferredAnnouncement() override { cancelPendingUpdate(); }
        using juce::AsyncUpdater::triggerAsyncUpdate;
        void handleAsyncUpdate() override   { processor.announceAllParameters(); }
        ARO_TQ3AudioProcessor& processor;
    };

    /** Tells the host the values it wrote that are held otherwise (see receiveValueFromHost). */
    void reportHeldValues();

    /** Looks for such values on the message thread, while a plug-in format runs the processor. */
    struct HeldValueReport : public juce::Timer
    {
        static constexpr int intervalMs = 50;
        explicit HeldValueReport (ARO_TQ3AudioProcessor& p) : processor (p) {}
        ~HeldValueReport() override { stopTimer(); }
        void timerCallback() override   { processor.reportHeldValues(); }
        ARO_TQ3AudioProcessor& processor;
    };

    PresetSlotBank bank;
    AudioPath audioPath;
    DeferredAnnouncement deferredAnnouncement { *this };
    std::array<std::atomic<bool>, numParameters> heldOtherwise {};
    HeldValueReport heldValueReport { *this };

    /** What was announced to the host, so that late echoes of it are not taken for changes. */
    ProgramEchoFilter echoFilter;

    /** Message thread only, as preset loads are. */
    juce::StringArray damagedInLastLoad;

    /** Shared by the instances of a process that a plug-in format made; null otherwise. */
    std::unique_ptr<juce::SharedResourcePointer<FirstUseInstaller>> firstUseInstaller;

    EditHistory editHistory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ARO_TQ3AudioProcessor)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
