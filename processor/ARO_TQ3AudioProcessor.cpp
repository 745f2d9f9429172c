#include "processor/ARO_TQ3AudioProcessor.h"
#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include <cmath>
#include <cstdlib>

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
    return new ARO_TQ3AudioProcessorEditor (*this);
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

//==============================================================================
juce::File ARO_TQ3AudioProcessor::presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
               .getChildFile ("Brinta").getChildFile ("Presets").getChildFile ("ARO-TQ3");
}

namespace
{
    // The real location of a file, with links and "." / ".." resolved. Only the part that exists
    // can be resolved; the rest of the path is appended as it stands.
    juce::String canonicalPath (const juce::File& file)
    {
        juce::StringArray missing;
        auto existing = file;

        while (! existing.exists() && existing.getParentDirectory() != existing)
        {
            missing.insert (0, existing.getFileName());
            existing = existing.getParentDirectory();
        }

        juce::String resolved = existing.getFullPathName();

       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        if (char* real = ::realpath (existing.getFullPathName().toRawUTF8(), nullptr))
        {
            resolved = juce::String::fromUTF8 (real);
            ::free (real);
        }
       #else
        resolved = existing.getLinkedTarget().getFullPathName();
       #endif

        for (auto& name : missing)
            resolved = resolved.trimCharactersAtEnd (juce::File::getSeparatorString()) + juce::File::getSeparatorString() + name;

        return resolved;
    }
}

juce::File ARO_TQ3AudioProcessor::resolvePresetFile (const juce::String& relativePath)
{
    if (relativePath.isEmpty() || juce::File::isAbsolutePath (relativePath))
        return {};

    auto steps = juce::StringArray::fromTokens (relativePath, "/\\", {});

    for (auto& step : steps)
        if (step.isEmpty() || step == "." || step == ".." || step.containsChar (':'))
            return {};

    const auto folder = presetFolder();
    auto file = folder;

    for (auto& step : steps)
        file = file.getChildFile (step);

    const auto folderPath = canonicalPath (folder) + juce::File::getSeparatorString();

    if (! canonicalPath (file).startsWith (folderPath))
        return {};

    return file;
}

juce::String ARO_TQ3AudioProcessor::getActivePresetPath() const
{
    const auto& slot = activeSlot();
    return slot.presetPath[slot.activeChannel.load (relaxed)];
}

juce::String ARO_TQ3AudioProcessor::getPresetPath (int channel) const
{
    if ((unsigned int) channel >= (unsigned int) PresetSlot::numChannels)
        return {};

    return activeSlot().presetPath[channel];
}

void ARO_TQ3AudioProcessor::setActivePresetPath (const juce::String& path)
{
    auto& slot = activeSlot();
    slot.presetPath[slot.activeChannel.load (relaxed)] = path;
}

int ARO_TQ3AudioProcessor::getActiveChannel() const noexcept
{
    return activeSlot().activeChannel.load (relaxed);
}

void ARO_TQ3AudioProcessor::setActiveChannel (int channel) noexcept
{
    if ((unsigned int) channel < (unsigned int) PresetSlot::numChannels)
        activeSlot().activeChannel.store (channel, relaxed);
}

void ARO_TQ3AudioProcessor::copyChannel (int from, int to) noexcept
{
    if ((unsigned int) from >= (unsigned int) PresetSlot::numChannels
        || (unsigned int) to >= (unsigned int) PresetSlot::numChannels)
        return;

    auto& slot = activeSlot();

    for (int i = 0; i < numParameters; ++i)
        slot.channelValues[to][i].store (slot.channelValues[from][i].load (relaxed), relaxed);
}

//==============================================================================
namespace
{
    // The "Channel" elements of one slot: A then B, each with its preset path and 22 values.
    void appendChannels (juce::XmlElement& parent, const PresetSlot& slot)
    {
        for (int c = 0; c < PresetSlot::numChannels; ++c)
        {
            auto* channel = parent.createNewChildElement ("Channel");
            channel->setAttribute ("channel", c);
            channel->setAttribute ("presetPath", slot.presetPath[c]);
            PatchDocument::appendValues (*channel, slot.channelValues[c]);
        }
    }
}

std::unique_ptr<juce::XmlElement> ARO_TQ3AudioProcessor::createStateDocument() const
{
    juce::XmlElement* properties = nullptr;
    auto root = PatchDocument::createHead (PatchDocument::Kind::state, activePreset.load (relaxed), properties);

    for (int i = 0; i < numPresetSlots; ++i)
    {
        const auto& slot = slots[(size_t) i];
        auto* preset = properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", i);
        preset->setAttribute ("activeChannel", slot.activeChannel.load (relaxed));

        appendChannels (*preset, slot);
    }

    return root;
}

std::unique_ptr<juce::XmlElement> ARO_TQ3AudioProcessor::createSlotDocument() const
{
    const auto& slot = activeSlot();
    juce::XmlElement* properties = nullptr;
    auto root = PatchDocument::createHead (PatchDocument::Kind::slot, slot.activeChannel.load (relaxed), properties);

    appendChannels (*properties, slot);
    return root;
}

std::unique_ptr<juce::XmlElement> ARO_TQ3AudioProcessor::createPresetDocument() const
{
    const auto& slot = activeSlot();
    juce::XmlElement* properties = nullptr;
    auto root = PatchDocument::createHead (PatchDocument::Kind::preset, 0, properties);
    PatchDocument::appendValues (*properties, slot.channelValues[slot.activeChannel.load (relaxed)]);
    return root;
}

namespace
{
    // Stored channel numbers other than A (0) and B (1) are not ours: they leave the slot as it was.
    void storeActiveChannel (PresetSlot& slot, int channel)
    {
        if ((unsigned int) channel < (unsigned int) PresetSlot::numChannels)
            slot.activeChannel.store (channel, std::memory_order_relaxed);
    }
}

void ARO_TQ3AudioProcessor::loadStateDocument (std::unique_ptr<juce::XmlElement> document)
{
    if (document == nullptr || ! PatchDocument::hasTag (*document, PatchDocument::rootTag))
        return;

    for (auto* child : document->getChildIterator())
    {
        int a = 0, b = 0;

        if (PatchDocument::hasTag (*child, PatchDocument::propertiesTag))
        {
            const int storedSlot = PatchDocument::leadingInteger (PatchDocument::attribute (*child, 3));
            int i = 0;

            // Anything beyond the 12 slots and their 2 channels is ignored.
            for (auto* preset = child->getFirstChildElement(); preset != nullptr && i < numPresetSlots;
                 preset = preset->getNextElement(), ++i)
            {
                auto& slot = slots[(size_t) i];
                const int storedChannel = PatchDocument::leadingInteger (PatchDocument::attribute (*preset, 1));
                storeActiveChannel (slot, storedChannel);
                int j = 0;

                for (auto* channel = preset->getFirstChildElement(); channel != nullptr && j < PresetSlot::numChannels;
                     channel = channel->getNextElement(), ++j)
                {
                    slot.presetPath[j] = PatchDocument::attribute (*channel, 1);

                    if (i == storedSlot && j == storedChannel)
                    {
                        a = i;
                        b = j;
                    }

                    PatchDocument::readValues (channel->getFirstChildElement(), slot.channelValues[j]);
                }
            }
        }

        activePreset.store (a, relaxed);
        slots[(size_t) a].activeChannel.store (b, relaxed);
        setCurrentProgram (a);
    }
}

bool ARO_TQ3AudioProcessor::loadSlotDocument (std::unique_ptr<juce::XmlElement> document)
{
    if (document == nullptr || ! PatchDocument::hasTag (*document, PatchDocument::rootTag))
        return false;

    for (auto* child : document->getChildIterator())
    {
        if (PatchDocument::hasTag (*child, PatchDocument::propertiesTag))
        {
            auto& slot = activeSlot();
            storeActiveChannel (slot, PatchDocument::leadingInteger (PatchDocument::attribute (*child, 3)));
            int j = 0;

            for (auto* channel = child->getFirstChildElement(); channel != nullptr && j < PresetSlot::numChannels;
                 channel = channel->getNextElement(), ++j)
            {
                slot.presetPath[j] = PatchDocument::attribute (*channel, 1);
                PatchDocument::readValues (channel->getFirstChildElement(), slot.channelValues[j]);
            }
        }

        setCurrentProgram (activePreset.load (relaxed));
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

    if (PatchDocument::attribute (*properties, 0) != PatchDocument::productId)
        return presetOfAnotherProduct;

    for (auto* value : properties->getChildIterator())
    {
        const int index = ParameterTable::indexOf (PatchDocument::attribute (*value, 0));

        if (index >= 0)
            setParameterNotifyingHost (index, PatchDocument::decode (index, value->getAllSubText()));
    }

    return PatchDocument::attribute (*properties, 2).getDoubleValue() > 1.0 ? presetFromNewerVersion : presetLoaded;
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
            const int index = ParameterTable::indexOf (PatchDocument::attribute (*value, 0));

            if (index < 0)
                continue;

            float current = getParameter (index);

            if (ParameterTable::row (index).kind == ParameterTable::Kind::switchKind)
                current = current > 0.0f ? 1.0f : (current == 0.0f ? 0.0f : current);

            if (std::abs (PatchDocument::decode (index, value->getAllSubText()) - current) >= 1.0e-5f)
                return true;
        }
    }

    return false;
}

//==============================================================================
void ARO_TQ3AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (*createStateDocument(), destData);
}

void ARO_TQ3AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto document = PatchDocument::fromBinary (data, sizeInBytes))
        loadStateDocument (std::move (document));
}

void ARO_TQ3AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (*createSlotDocument(), destData);
}

void ARO_TQ3AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    loadSlotDocument (PatchDocument::fromBinary (data, sizeInBytes));
}

//==============================================================================
float ARO_TQ3AudioProcessor::gainOf (float value) noexcept
{
    constexpr float decibelsToNepers = 0.115129255f;   // ln 10 / 20
    return std::exp ((value * 40.0f - 20.0f) * decibelsToNepers);
}

bool ARO_TQ3AudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const int ins = layout.getMainInputChannels();
    const int outs = layout.getMainOutputChannels();
    return (ins == 2 && outs == 2) || (ins == 1 && outs == 2) || (ins == 1 && outs == 1);
}

void ARO_TQ3AudioProcessor::prepareToPlay (double sampleRate, int)
{
    const auto rate = (float) sampleRate;
    chain.setSampleRate (rate);

    // About 45 ms of samples in every rate band.
    const int gainRampLength = rate < 34050.0f ? 1024 : rate < 68000.0f ? 2048 : rate < 136000.0f ? 4096 : 8192;

    for (auto* ramp : { &inputGainRamp, &autoLevelRamp, &outputGainRamp })
        ramp->length = ramp->counter = gainRampLength;

    phaseRamp.length = phaseRamp.counter = gainRampLength / 2;

    blockRampLength = 8;

    for (auto* amount : { &lowPeak, &midDip, &highPeak })
        amount->ramp.length = amount->ramp.counter = blockRampLength;

    for (auto& amount : programAmounts)
        amount.ramp.length = amount.ramp.counter = blockRampLength;

    applyAllParameters();
    prepared = true;
}

void ARO_TQ3AudioProcessor::applyAllParameters()
{
    const float inputGain = gainOf (live (ParameterTable::inputVol));
    inputGainRamp.rest (inputGain);
    autoLevelRamp.rest (live (ParameterTable::saturationAutoLevelOn) > 0.0f ? inputGain : 1.0f);

    chain.reset();

    midrangeApplied = live (ParameterTable::meqOn) > 0.0f;
    chain.setParameter (0, switchValue (live (ParameterTable::meqOn)));

    const struct { int selector; float* applied; AmountRamp* amount; SZBase* model; } sections[] = {
        { ParameterTable::meqLowFreq,  &lowFreqApplied,  &lowPeak,  &chain.getLowSection() },
        { ParameterTable::meqMidFreq,  &midFreqApplied,  &midDip,   &chain.getMidSection() },
        { ParameterTable::meqHighFreq, &highFreqApplied, &highPeak, &chain.getHighSection() },
    };

    for (auto& section : sections)
    {
        *section.applied = live (section.selector);
        section.amount->ramp.rest (live (section.amount->parameter));
        chain.setParameter (section.amount->chainIndex - 1, *section.applied);
        chain.setParameter (section.amount->chainIndex, section.amount->ramp.current);
        section.model->updateCoefficients();
    }

    programApplied = live (ParameterTable::eqpOn) > 0.0f;
    chain.setParameter (7, switchValue (live (ParameterTable::eqpOn)));

    // The program model's eight settings, chain indices 8 to 15 from parameters 12 to 19.
    for (int i = 0; i < 8; ++i)
        chain.setParameter (8 + i, live (ParameterTable::eqpLowFreq + i));

    eqpLowFreqApplied = live (ParameterTable::eqpLowFreq);
    eqpHighBoostFreqApplied = live (ParameterTable::eqpHighBoostFreq);
    eqpHighAttenFreqApplied = live (ParameterTable::eqpHighAttenFreq);

    for (auto& amount : programAmounts)
        amount.ramp.rest (live (amount.parameter));

    chain.getProgramEqualiser().updateCoefficients();

    saturationApplied = live (ParameterTable::saturationOn) > 0.0f;
    chain.setParameter (16, switchValue (live (ParameterTable::saturationOn)));

    chain.updateSaturationSwitch();
    chain.updateMidrangeSwitch();
    chain.updateProgramSwitch();

    outputGainRamp.rest (gainOf (live (ParameterTable::outputVol)));
    phaseRamp.rest (live (ParameterTable::phaseOn) > 0.0f ? -1.0f : 1.0f);
}

void ARO_TQ3AudioProcessor::releaseResources()
{
}

bool ARO_TQ3AudioProcessor::advanceAmount (AmountRamp& amount) noexcept
{
    amount.ramp.retarget (live (amount.parameter));

    if (! amount.ramp.isRunning())
        return false;

    amount.ramp.advance();
    chain.setParameter (amount.chainIndex, amount.ramp.current);
    return true;
}

void ARO_TQ3AudioProcessor::updateMidrangeSection (int selector, float& appliedSelector, AmountRamp& amount, SZBase& model) noexcept
{
    const bool amountMoved = advanceAmount (amount);
    const float position = live (selector);

    if (! (position == appliedSelector))
    {
        chain.setParameter (amount.chainIndex - 1, position);
        appliedSelector = position;
        model.updateCoefficients();
    }
    else if (amountMoved)
    {
        model.updateCoefficients();
    }
}

void ARO_TQ3AudioProcessor::applyGainRamp (LinearRamp& ramp, float* const* channels, int numChannels,
                                           int numSamples, bool invert) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        ramp.advance();
        const float gain = invert ? 1.0f / ramp.current : ramp.current;

        for (int c = 0; c < numChannels; ++c)
            channels[c][i] *= gain;
    }
}

void ARO_TQ3AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();
    const int bufferChannels = buffer.getNumChannels();
    const bool monoToStereo = getTotalNumInputChannels() == 1 && getTotalNumOutputChannels() > 1;

    auto copyMonoToOutputs = [&]
    {
        if (monoToStereo)
            for (int c = 1; c < bufferChannels; ++c)
                buffer.copyFrom (c, 0, buffer, 0, 0, n);
    };

    // Bypassed (or not prepared yet): the audio goes through untouched, nothing moves.
    if (! prepared || live (ParameterTable::bypass) <= 0.0f)
    {
        copyMonoToOutputs();
        return;
    }

    if (bufferChannels < 1)
        return;

    const bool stereo = getTotalNumInputChannels() > 1 && bufferChannels > 1;
    const int numChannels = stereo ? 2 : 1;
    auto* const* channels = buffer.getArrayOfWritePointers();

    // Input gain.
    const float inputGain = gainOf (live (ParameterTable::inputVol));
    inputGainRamp.retarget (inputGain);
    applyGainRamp (inputGainRamp, channels, numChannels, n, false);

    // Midrange sections: amounts ramp over blocks, selectors act at once; each section's
    // coefficients are recomputed at most once per block.
    updateMidrangeSection (ParameterTable::meqLowFreq, lowFreqApplied, lowPeak, chain.getLowSection());
    updateMidrangeSection (ParameterTable::meqMidFreq, midFreqApplied, midDip, chain.getMidSection());
    updateMidrangeSection (ParameterTable::meqHighFreq, highFreqApplied, highPeak, chain.getHighSection());

    // Program section.
    bool programMoved = false;

    for (auto& amount : programAmounts)
        programMoved = advanceAmount (amount) || programMoved;

    const float lowFreq = live (ParameterTable::eqpLowFreq);
    const float boostFreq = live (ParameterTable::eqpHighBoostFreq);
    const float attenFreq = live (ParameterTable::eqpHighAttenFreq);

    if (! (lowFreq == eqpLowFreqApplied) || ! (boostFreq == eqpHighBoostFreqApplied) || ! (attenFreq == eqpHighAttenFreqApplied))
    {
        chain.setParameter (8, lowFreq);
        chain.setParameter (11, boostFreq);
        chain.setParameter (14, attenFreq);
        eqpLowFreqApplied = lowFreq;
        eqpHighBoostFreqApplied = boostFreq;
        eqpHighAttenFreqApplied = attenFreq;
        chain.getProgramEqualiser().updateCoefficients();
    }
    else if (programMoved)
    {
        chain.getProgramEqualiser().updateCoefficients();
    }

    // Section switches: saturation, midrange, program.
    const bool saturationOn = live (ParameterTable::saturationOn) > 0.0f;

    if (saturationOn != saturationApplied)
    {
        chain.setParameter (16, saturationOn ? 1.0f : 0.0f);
        chain.updateSaturationSwitch();
        saturationApplied = saturationOn;
    }

    const bool midrangeOn = live (ParameterTable::meqOn) > 0.0f;

    if (midrangeOn != midrangeApplied)
    {
        chain.setParameter (0, midrangeOn ? 1.0f : 0.0f);
        chain.updateMidrangeSwitch();
        midrangeApplied = midrangeOn;
    }

    const bool programOn = live (ParameterTable::eqpOn) > 0.0f;

    if (programOn != programApplied)
    {
        chain.setParameter (7, programOn ? 1.0f : 0.0f);
        chain.updateProgramSwitch();
        programApplied = programOn;
    }

    if (stereo)
        chain.processStereo (channels[0], channels[1], n);
    else
        chain.processMono (channels[0], n);

    // Automatic level: with the switch on, the input gain drives the chain and its saturation
    // while the overall level stays where it was.
    autoLevelRamp.retarget (live (ParameterTable::saturationAutoLevelOn) > 0.0f ? inputGain : 1.0f);
    applyGainRamp (autoLevelRamp, channels, numChannels, n, true);

    // Polarity passes smoothly through zero; output gain.
    phaseRamp.retarget (live (ParameterTable::phaseOn) > 0.0f ? -1.0f : 1.0f);
    outputGainRamp.retarget (gainOf (live (ParameterTable::outputVol)));

    for (int i = 0; i < n; ++i)
    {
        outputGainRamp.advance();
        phaseRamp.advance();
        phaseRamp.current = juce::jlimit (-1.0f, 1.0f, phaseRamp.current);
        const float gain = phaseRamp.current * outputGainRamp.current;

        for (int c = 0; c < numChannels; ++c)
            channels[c][i] *= gain;
    }

    copyMonoToOutputs();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ARO_TQ3AudioProcessor();
}
