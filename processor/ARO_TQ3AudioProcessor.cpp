#include "processor/ARO_TQ3AudioProcessor.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const char* const initialPresetPath = "Init.atqp";
}

ARO_TQ3AudioProcessor::ARO_TQ3AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    initialisePresetSlots();
}

ARO_TQ3AudioProcessor::~ARO_TQ3AudioProcessor() = default;

void ARO_TQ3AudioProcessor::initialisePresetSlots()
{
    for (auto& slot : slots)
    {
        slot.activeChannel.store (0, relaxed);

        for (int channel = 0; channel < PresetSlot::numChannels; ++channel)
        {
            slot.presetPath[channel] = initialPresetPath;

            for (int i = 0; i < numParameters; ++i)
                slot.channelValues[channel][i].store (ParameterTable::defaultValue (i), relaxed);
        }
    }

    for (int i = 0; i < numParameters; ++i)
        liveValues[(size_t) i].store (ParameterTable::defaultValue (i), relaxed);

    activePreset.store (0, relaxed);
}

//==============================================================================
const juce::String ARO_TQ3AudioProcessor::getName() const      { return "ARO-TQ3"; }
bool ARO_TQ3AudioProcessor::acceptsMidi() const                { return false; }
bool ARO_TQ3AudioProcessor::producesMidi() const               { return false; }
bool ARO_TQ3AudioProcessor::silenceInProducesSilenceOut() const { return false; }
double ARO_TQ3AudioProcessor::getTailLengthSeconds() const     { return 0.0; }

bool ARO_TQ3AudioProcessor::hasEditor() const                  { return true; }

juce::AudioProcessorEditor* ARO_TQ3AudioProcessor::createEditor()
{
    // Until the skinned window exists, the host gets JUCE's generic parameter editor.
    return new juce::GenericAudioProcessorEditor (*this);
}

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
    if (! ParameterTable::isValidIndex (index))
        return 0.0f;

    auto& slot = activeSlot();
    return slot.channelValues[slot.activeChannel.load (relaxed)][index].load (relaxed);
}

void ARO_TQ3AudioProcessor::setParameter (int index, float newValue)
{
    if (! ParameterTable::isValidIndex (index))
        return;

    auto& slot = activeSlot();
    slot.channelValues[slot.activeChannel.load (relaxed)][index].store (newValue, relaxed);
    liveValues[(size_t) index].store (newValue, relaxed);
    parametersChanged.store (true, relaxed);
}

const juce::String ARO_TQ3AudioProcessor::getParameterText (int index)
{
    if (! ParameterTable::isValidIndex (index))
        return {};

    return ParameterTable::valueText (index, liveValues[(size_t) index].load (relaxed));
}

//==============================================================================
int ARO_TQ3AudioProcessor::getNumPrograms()
{
    return numPresetSlots;
}

int ARO_TQ3AudioProcessor::getCurrentProgram()
{
    return activePreset.load (relaxed);
}

void ARO_TQ3AudioProcessor::setCurrentProgram (int index)
{
    if ((unsigned int) index >= (unsigned int) numPresetSlots)
        return;

    activePreset.store (index, relaxed);

    auto& slot = slots[(size_t) index];
    const int channel = slot.activeChannel.load (relaxed);

    for (int k = 0; k < numParameters; ++k)
    {
        const float value = slot.channelValues[channel][k].load (relaxed);
        setParameter (k, value);
        sendParamChangeMessageToListeners (k, value);
    }

    parametersChanged.store (true, relaxed);
    channelChanged.store (true, relaxed);
    presetChanged.store (true, relaxed);
}

const juce::String ARO_TQ3AudioProcessor::getProgramName (int index)
{
    if ((unsigned int) index >= (unsigned int) numPresetSlots)
        return {};

    const auto& slot = slots[(size_t) index];
    const auto& path = slot.presetPath[slot.activeChannel.load (relaxed)];

    // The program is named after its preset file: the last path component without its extension.
    const auto fileName = path.fromLastOccurrenceOf (juce::File::getSeparatorString(), false, false);
    const int dot = fileName.lastIndexOfChar ('.');
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

void ARO_TQ3AudioProcessor::changeProgramName (int, const juce::String&)
{
}

juce::String ARO_TQ3AudioProcessor::getActivePresetPath() const
{
    const auto& slot = activeSlot();
    return slot.presetPath[slot.activeChannel.load (relaxed)];
}

//==============================================================================
void ARO_TQ3AudioProcessor::getStateInformation (juce::MemoryBlock&)
{
}

void ARO_TQ3AudioProcessor::setStateInformation (const void*, int)
{
}

//==============================================================================
void ARO_TQ3AudioProcessor::prepareToPlay (double, int)
{
}

void ARO_TQ3AudioProcessor::releaseResources()
{
}

void ARO_TQ3AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Audio passes through; a mono input feeding a stereo output is copied to every output channel.
    if (getTotalNumInputChannels() == 1)
        for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
            buffer.copyFrom (channel, 0, buffer, 0, 0, buffer.getNumSamples());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ARO_TQ3AudioProcessor();
}
