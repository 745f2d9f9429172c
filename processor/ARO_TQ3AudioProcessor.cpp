#include "processor/ARO_TQ3AudioProcessor.h"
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

        for (int c = 0; c < PresetSlot::numChannels; ++c)
        {
            auto* channel = preset->createNewChildElement ("Channel");
            channel->setAttribute ("channel", c);
            channel->setAttribute ("presetPath", slot.presetPath[c]);
            PatchDocument::appendValues (*channel, slot.channelValues[c]);
        }
    }

    return root;
}

std::unique_ptr<juce::XmlElement> ARO_TQ3AudioProcessor::createSlotDocument() const
{
    const auto& slot = activeSlot();
    juce::XmlElement* properties = nullptr;
    auto root = PatchDocument::createHead (PatchDocument::Kind::slot, slot.activeChannel.load (relaxed), properties);

    for (int c = 0; c < PresetSlot::numChannels; ++c)
    {
        auto* channel = properties->createNewChildElement ("Channel");
        channel->setAttribute ("channel", c);
        channel->setAttribute ("presetPath", slot.presetPath[c]);
        PatchDocument::appendValues (*channel, slot.channelValues[c]);
    }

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
