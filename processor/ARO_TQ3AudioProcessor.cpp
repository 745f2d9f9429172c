/*
 * Implements the host's index-based parameter and program interface over a bank of preset slots
 * and an audio path. Every value reaches the bank and the audio path's live values through
 * storeValue, which also raises the flag the editor polls. Host writes pass through
 * receiveValueFromHost: the echo filter drops late echoes, and values the plug-in holds otherwise
 * are marked so that a 50 ms timer on the message thread can report them. Program changes apply a
 * slot's values first and then announce them, either at once or through an async update on the
 * message thread. The editor's undo, and the state, slot and preset documents, enter through
 * restoreEditState and the load methods.
 */
#include "processor/ARO_TQ3AudioProcessor.h"
#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include "processor/HostParameter.h"
#include <chrono>
#include <cmath>

// The host's index-based calls are deprecated in JUCE, so the warnings stay muted until the
// matching end macro after processBlockBypassed.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

ARO_TQ3AudioProcessor::ARO_TQ3AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // One parameter object is added per index, in index order, so getParameters()[index] in the
    // gesture and notify methods finds parameter index.
    for (int i = 0; i < numParameters; ++i)
        addParameter (new HostParameter (*this, i));

    // Made by a plug-in format (not by a tool or a test that builds a processor of its own): the
    // presets and the manual go where the user's folders lack them, off the host's threads.
    if (wrapperType != wrapperType_Undefined)
    {
        // This is held through a unique_ptr so that a processor made outside a plug-in format
        // shares no installer and leaves it null.
        firstUseInstaller = std::make_unique<juce::SharedResourcePointer<FirstUseInstaller>>();
        // Only a processor made by a plug-in format polls for held values; one made by a tool
        // never starts the timer.
        heldValueReport.startTimer (HeldValueReport::intervalMs);
    }
}

// Members are destroyed in reverse order, so the report timer stops and the pending announcement
// is cancelled before the audio path and the bank they read go away.
ARO_TQ3AudioProcessor::~ARO_TQ3AudioProcessor() = default;

//==============================================================================
const juce::String ARO_TQ3AudioProcessor::getName() const      { return "ARO-TQ3"; }
bool ARO_TQ3AudioProcessor::acceptsMidi() const                { return false; }
bool ARO_TQ3AudioProcessor::producesMidi() const               { return false; }
bool ARO_TQ3AudioProcessor::silenceInProducesSilenceOut() const { return false; }
double ARO_TQ3AudioProcessor::getTailLengthSeconds() const     { return 0.0; }

bool ARO_TQ3AudioProcessor::hasEditor() const                  { return true; }

juce::AudioProcessorEditor* ARO_TQ3AudioProcessor::createEditor()
{
    return new ARO_TQ3AudioProcessorEditor (*this);
}

// Channel names are one-based numbers: index 0 is named "1".
const juce::String ARO_TQ3AudioProcessor::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String ARO_TQ3AudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool ARO_TQ3AudioProcessor::isInputChannelStereoPair (int) const                       { return true; }
bool ARO_TQ3AudioProcessor::isOutputChannelStereoPair (int) const                      { return true; }

//==============================================================================
int ARO_TQ3AudioProcessor::getNumParameters()
{
    return numParameters;
}

const juce::String ARO_TQ3AudioProcessor::getParameterName (int index)
{
    return ParameterTable::id (index);
}

float ARO_TQ3AudioProcessor::getParameterDefaultValue (int index)
{
    return ParameterTable::defaultValue (index);
}

float ARO_TQ3AudioProcessor::getParameter (int index)
{
    // An index out of range reads as 0 and never touches the bank.
    return ParameterTable::isValidIndex (index) ? getStoredValue (index) : 0.0f;
}

void ARO_TQ3AudioProcessor::setParameter (int index, float newValue)
{
    // An index out of range is ignored without notice.
    if (ParameterTable::isValidIndex (index))
        storeValue (index, newValue);
}

float ARO_TQ3AudioProcessor::getStoredValue (int index) const noexcept
{
    return bank.getValue (index);
}

void ARO_TQ3AudioProcessor::storeValue (int index, float value) noexcept
{
    // Every value that reaches a slot or the audio path passes here.
    value = ParameterTable::sanitise (index, value);
    bank.setValue (index, value);
    audioPath.setLiveValue (index, value);
    // Relaxed ordering is enough because this is only a flag that the editor's timer reads and
    // clears.
    parametersChanged.store (true, std::memory_order_relaxed);
}

void ARO_TQ3AudioProcessor::beginGesture (int index)
{
    // juce::Array's operator[] gives nullptr for an index out of range, so a bad index starts no
    // gesture.
    if (auto* parameter = getParameters()[index])
        parameter->beginChangeGesture();
}

void ARO_TQ3AudioProcessor::endGesture (int index)
{
    if (auto* parameter = getParameters()[index])
        parameter->endChangeGesture();
}

namespace
{
    // Set while the plug-in itself changes a value through its parameter objects, on this thread.
    thread_local bool changingItself = false;

    std::int64_t steadyMilliseconds() noexcept
    {
        // The steady clock keeps the echo filter's time comparisons unaffected when the wall clock
        // is changed.
        return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
    }
}

void ARO_TQ3AudioProcessor::setValueNotifyingHost (int index, float value)
{
    if (auto* parameter = getParameters()[index])
    {
        // The setter puts back the previous value on exit, so the flag is true only during the
        // notify call.
        const juce::ScopedValueSetter<bool> own (changingItself, true);
        parameter->setValueNotifyingHost (value);
    }
}

void ARO_TQ3AudioProcessor::setParameterAsGesture (int index, float value)
{
    // Begin, value, end: the host records the change as one gesture.
    beginGesture (index);
    setValueNotifyingHost (index, value);
    endGesture (index);
}

void ARO_TQ3AudioProcessor::switchToChannel (int channel)
{
    // The channel is switched first so that bank.getValue reads the new channel while the audio
    // path still holds the old one.
    bank.setActiveChannel (channel);

    // The values the audio path has are those of the channel that played until now.
    for (int i = 0; i < numParameters; ++i)
    {
        const float value = bank.getValue (i);

        // Only values that differ from what plays are sent, each as its own gesture; equal values
        // cause no word to the host.
        if (! (value == audioPath.liveValue (i)))
            setParameterAsGesture (i, value);
    }
}

const juce::String ARO_TQ3AudioProcessor::getParameterText (int index)
{
    if (! ParameterTable::isValidIndex (index))
        return {};

    // The text follows the audio path's live value, which is what is heard.
    return ParameterTable::valueText (index, audioPath.liveValue (index));
}

//==============================================================================
int ARO_TQ3AudioProcessor::getNumPrograms()
{
    return numPresetSlots;
}

int ARO_TQ3AudioProcessor::getCurrentProgram()
{
    return bank.getActiveSlot();
}

void ARO_TQ3AudioProcessor::setCurrentProgram (int index)
{
    // The unsigned cast rejects negative indices and those at or above numPresetSlots in one
    // comparison: -1 becomes a very large number.
    if ((unsigned int) index >= (unsigned int) numPresetSlots)
        return;

    // The values are set without notifying the host; the announcement follows separately.
    applyProgram (index);

    // The host is told of every new value. Off the plug-in's message thread the framework's
    // adapter would queue these notifications and hand them back to the host after whatever the
    // host sets next, undoing it; so there they wait for the message thread and then carry the
    // values that are current by then.
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    // With no message manager, as in a tool, or when already on the message thread, the values are
    // announced right away.
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
        announceAllParameters();
    else
        deferredAnnouncement.triggerAsyncUpdate();

    // These three flags tell the editor's timer to refresh its values, its channel and its preset
    // display.
    parametersChanged.store (true, std::memory_order_relaxed);
    channelChanged.store (true, std::memory_order_relaxed);
    presetChanged.store (true, std::memory_order_relaxed);
}

void ARO_TQ3AudioProcessor::restoreProgram (int index)
{
    // Inside a state restore the adapter tells the host itself, and keeps these to itself.
    applyProgram (index);
    // The announcement is made at once here, even off the message thread, because the adapter
    // keeps these notifications to itself during a restore.
    announceAllParameters();
    parametersChanged.store (true, std::memory_order_relaxed);
    channelChanged.store (true, std::memory_order_relaxed);
    presetChanged.store (true, std::memory_order_relaxed);
}

void ARO_TQ3AudioProcessor::applyProgram (int index)
{
    // The slot is made active first so that bank.getValue reads the new slot's active channel.
    bank.setActiveSlot (index);

    for (int k = 0; k < numParameters; ++k)
        setParameter (k, bank.getValue (k));
}

void ARO_TQ3AudioProcessor::announceAllParameters()
{
    // The values are taken once, so the echo filter and the listeners see the same set even if a
    // host write lands between the two loops.
    std::array<float, numParameters> values {};

    for (int k = 0; k < numParameters; ++k)
        values[(size_t) k] = getStoredValue (k);

    // The slot, the values, the block count and the time are recorded so that later host writes
    // matching them can be recognised as echoes.
    echoFilter.announced (bank.getActiveSlot(), values.data(), echoFilter.blocksDone(), steadyMilliseconds());

    for (int k = 0; k < numParameters; ++k)
        sendParamChangeMessageToListeners (k, values[(size_t) k]);
}

void ARO_TQ3AudioProcessor::receiveValueFromHost (int index, float value) noexcept
{
    // A change the plug-in makes itself skips the echo check and is always stored.
    if (! changingItself && echoFilter.isLateEcho (index, value, bank.getActiveSlot(), steadyMilliseconds()))
        return;

    storeValue (index, value);

    // A value the plug-in holds otherwise (a switch written as 0.228 holds 1) is told to the
    // host, so that what it reads back is what plays. The adapter ignores a word from inside its
    // own call, and the audio thread must not wait for the message loop: the value is marked
    // here, and the message thread tells the host on its next look (heldValueReport).
    if (! changingItself && ! (getStoredValue (index) == value))
        heldOtherwise[(size_t) index].store (true, std::memory_order_relaxed);
}

void ARO_TQ3AudioProcessor::reportHeldValues()
{
    for (int i = 0; i < numParameters; ++i)
        if (heldOtherwise[(size_t) i].exchange (false, std::memory_order_relaxed))
            sendParamChangeMessageToListeners (i, getStoredValue (i));
}

const juce::String ARO_TQ3AudioProcessor::getProgramName (int index)
{
    if ((unsigned int) index >= (unsigned int) numPresetSlots)
        return {};

    return bank.getProgramName (index);
}

// Program names come from the bank's paths, so a rename from the host is ignored.
void ARO_TQ3AudioProcessor::changeProgramName (int, const juce::String&)
{
}

//==============================================================================
juce::String ARO_TQ3AudioProcessor::getActivePresetPath() const            { return bank.getActivePath(); }
juce::String ARO_TQ3AudioProcessor::getPresetPath (int channel) const      { return bank.getPath (channel); }
void ARO_TQ3AudioProcessor::setActivePresetPath (const juce::String& path) { bank.setActivePath (path); }
void ARO_TQ3AudioProcessor::presetPathChanged()                            { updateHostDisplay(); }
int ARO_TQ3AudioProcessor::getActiveChannel() const noexcept               { return bank.getActiveChannel(); }
void ARO_TQ3AudioProcessor::setActiveChannel (int channel) noexcept        { bank.setActiveChannel (channel); }
void ARO_TQ3AudioProcessor::copyChannel (int from, int to) noexcept        { bank.copyChannel (from, to); }

//==============================================================================
EditState ARO_TQ3AudioProcessor::captureEditState() const
{
    EditState state;
    // Only the active slot is captured, with its channel, all channel values and all paths.
    state.slot = bank.getActiveSlot();
    state.channel = bank.getSlotChannel (state.slot);

    for (int c = 0; c < EditState::numChannels; ++c)
    {
        for (int i = 0; i < numParameters; ++i)
            state.values[(size_t) c][(size_t) i] = bank.getChannelValue (state.slot, c, i);

        state.paths[(size_t) c] = bank.getSlotPath (state.slot, c);
    }

    return state;
}

void ARO_TQ3AudioProcessor::restoreEditState (const EditState& to, const EditState& from)
{
    if (to.slot != from.slot)
    {
        // A step between two slots only selects `to`'s slot; setCurrentProgram announces its
        // values, and the host is told that the program changed.
        setCurrentProgram (to.slot);
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
        return;
    }

    const int slot = to.slot;
    // plays is true when the slot being restored is the active one, so its values are heard.
    const bool plays = bank.getActiveSlot() == slot;
    const bool channelChanges = to.channel != from.channel;
    bool pathChanges = false;

    // Values that do not play right away are written quietly; when the channel changes, the
    // channel that comes in is complete before it is switched to.
    for (int c = 0; c < EditState::numChannels; ++c)
    {
        // Only the playing channel of the active slot, with no channel change, is heard right
        // away. When the channel changes, every channel is written quietly and switchToChannel
        // announces the differences afterwards.
        const bool heardNow = plays && ! channelChanges && c == bank.getSlotChannel (slot);

        for (int i = 0; i < numParameters; ++i)
        {
            const float value = to.values[(size_t) c][(size_t) i];

            // Values that are equal in both states are left as they stand, so later changes to
            // them are kept.
            if (value == from.values[(size_t) c][(size_t) i])
                continue;

            if (heardNow)
            {
                // A value already stored needs no gesture.
                if (! (value == getStoredValue (i)))
                    setParameterAsGesture (i, value);
            }
            else
            {
                bank.setChannelValue (slot, c, i, value);
            }
        }

        if (to.paths[(size_t) c] != from.paths[(size_t) c])
        {
            bank.setSlotPath (slot, c, to.paths[(size_t) c]);
            pathChanges = true;
        }
    }

    if (channelChanges)
    {
        if (plays)
            switchToChannel (to.channel);
        else
            bank.setSlotChannel (slot, to.channel);

        channelChanged.store (true, std::memory_order_relaxed);
    }

    parametersChanged.store (true, std::memory_order_relaxed);

    if (channelChanges || pathChanges)
        updateHostDisplay();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ARO_TQ3AudioProcessor::createStateDocument() const    { return bank.createStateDocument(); }
std::unique_ptr<juce::XmlElement> ARO_TQ3AudioProcessor::createSlotDocument() const     { return bank.createSlotDocument(); }
std::unique_ptr<juce::XmlElement> ARO_TQ3AudioProcessor::createPresetDocument() const   { return bank.createPresetDocument(); }

void ARO_TQ3AudioProcessor::loadStateDocument (std::unique_ptr<juce::XmlElement> document)
{
    // A null document or one with the wrong root leaves every slot unchanged.
    if (document == nullptr || ! PatchDocument::hasTag (*document, PatchDocument::rootTag))
        return;

    // Every child selects a slot and channel: slot 0, channel A unless it is the "Properties"
    // element, which holds the stored ones.
    for (auto* child : document->getChildIterator())
    {
        // Without a properties element the child selects slot 0, channel A (0).
        std::pair<int, int> selected { 0, 0 };

        if (PatchDocument::hasTag (*child, PatchDocument::propertiesTag))
            selected = bank.readStateProperties (*child);

        // The slot and channel are set before restoreProgram so that it applies and announces that
        // channel's values.
        bank.setActiveSlot (selected.first);
        bank.setActiveChannel (selected.second);
        restoreProgram (selected.first);
    }
}

bool ARO_TQ3AudioProcessor::loadSlotDocument (std::unique_ptr<juce::XmlElement> document)
{
    if (document == nullptr || ! PatchDocument::hasTag (*document, PatchDocument::rootTag))
        return false;

    for (auto* child : document->getChildIterator())
    {
        if (PatchDocument::hasTag (*child, PatchDocument::propertiesTag))
            bank.readSlotProperties (*child);

        // The active slot, possibly changed by its properties, is applied and announced once per
        // child.
        restoreProgram (bank.getActiveSlot());
    }

    return true;
}

PresetLoadResult ARO_TQ3AudioProcessor::loadPresetDocument (std::unique_ptr<juce::XmlElement> document)
{
    if (document == nullptr || ! PatchDocument::hasTag (*document, PatchDocument::rootTag))
        return presetNotLoaded;

    const juce::XmlElement* properties = nullptr;

    for (auto* child : document->getChildIterator())
    {
        if (PatchDocument::hasTag (*child, PatchDocument::propertiesTag))
        {
            properties = child;
            break;
        }
    }

    if (properties == nullptr)
        return presetNotLoaded;

    // Attribute 0 names the product; a preset of another product changes nothing.
    if (PatchDocument::attribute (*properties, 0) != PatchDocument::productId)
        return presetOfAnotherProduct;

    // The list is cleared only after the checks pass, so a rejected document keeps the previous
    // list.
    damagedInLastLoad.clear();

    for (auto* value : properties->getChildIterator())
    {
        const int index = PatchDocument::parameterIndexOf (*value);

        if (index < 0)
            continue;

        // Each value that changes reaches the host as a gesture of its own, so that a host can
        // undo the load; one that stays as it is needs no word to the host.
        bool damaged = false;
        // decode reports through the pointer whether the stored text was damaged.
        const float decoded = PatchDocument::decode (index, value->getAllSubText(), &damaged);

        if (damaged)
            damagedInLastLoad.addIfNotAlreadyThere (ParameterTable::caption (index));

        // A value equal to the stored one sends no gesture and so leaves no undo step in the host.
        if (! (decoded == getStoredValue (index)))
            setParameterAsGesture (index, decoded);
    }

    // Attribute 2 read as a number: 1.1 gives presetFromNewerVersion; 1.0, or missing text read as
    // 0.0, gives presetLoaded.
    return PatchDocument::attribute (*properties, 2).getDoubleValue() > 1.0 ? presetFromNewerVersion : presetLoaded;
}

juce::StringArray ARO_TQ3AudioProcessor::damagedValuesOfLastLoad() const
{
    return damagedInLastLoad;
}

bool ARO_TQ3AudioProcessor::presetDiffers (const juce::XmlElement* document)
{
    if (document == nullptr || ! PatchDocument::hasTag (*document, PatchDocument::rootTag))
        return false;

    for (auto* properties : document->getChildIterator())
    {
        if (! PatchDocument::hasTag (*properties, PatchDocument::propertiesTag))
            continue;

        for (auto* value : properties->getChildIterator())
        {
            const int index = PatchDocument::parameterIndexOf (*value);

            if (index < 0)
                continue;

            // This is the stored value of the active channel of the active slot.
            float current = getParameter (index);

            if (ParameterTable::row (index).kind == ParameterTable::Kind::switchKind)
                current = current > 0.0f ? 1.0f : (current == 0.0f ? 0.0f : current);

            // The 1e-5 tolerance keeps small float differences from the text round trip from
            // counting as a change.
            if (std::abs (PatchDocument::decode (index, value->getAllSubText()) - current) >= 1.0e-5f)
                return true;
        }
    }

    return false;
}

//==============================================================================
void ARO_TQ3AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PatchDocument::toBinary (*createStateDocument(), destData);
}

void ARO_TQ3AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A block that does not parse gives no document and loads nothing.
    if (auto document = PatchDocument::fromBinary (data, sizeInBytes))
        loadStateDocument (std::move (document));
}

void ARO_TQ3AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    PatchDocument::toBinary (*createSlotDocument(), destData);
}

void ARO_TQ3AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    // A failed parse passes null, which loadSlotDocument rejects.
    loadSlotDocument (PatchDocument::fromBinary (data, sizeInBytes));
}

//==============================================================================
bool ARO_TQ3AudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const int ins = layout.getMainInputChannels();
    const int outs = layout.getMainOutputChannels();
    // The supported layouts are stereo to stereo, mono to stereo and mono to mono.
    return (ins == 2 && outs == 2) || (ins == 1 && outs == 2) || (ins == 1 && outs == 1);
}

void ARO_TQ3AudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Only the sample rate is passed on; the block size is not used.
    audioPath.prepare ((float) sampleRate);
}

void ARO_TQ3AudioProcessor::releaseResources()
{
}

void ARO_TQ3AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    audioPath.process (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples(),
                       getTotalNumInputChannels(), getTotalNumOutputChannels());
    // Counts finished blocks for the echo filter's record of announcements.
    echoFilter.blockDone();
}

void ARO_TQ3AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The framework's own would leave the right output of a mono input silent.
    const int inputs = getTotalNumInputChannels();
    // The output count is limited to the buffer's channels so the loop never writes past them.
    const int outputs = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    // Outputs beyond the inputs are filled: with one input, output 1 gets a copy of channel 0;
    // with more inputs they are cleared. Stereo to stereo skips the loop.
    for (int c = inputs; c < outputs; ++c)
    {
        if (inputs == 1)
            buffer.copyFrom (c, 0, buffer, 0, 0, buffer.getNumSamples());
        else
            buffer.clear (c, 0, buffer.getNumSamples());
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The entry point through which a plug-in format makes a processor.
    return new ARO_TQ3AudioProcessor();
}
