/*
 * Holds the twelve slots and the active slot index, and writes and reads the state, slot and
 * preset documents. Values and active indices are relaxed atomics touched one at a time; paths are
 * only read or written under `pathLock`, and document writers copy both paths of a slot in one
 * locked step through `pathsOf`. Readers go by element and attribute position rather than by
 * stored numbers, and a slot or channel the document does not reach keeps its current contents.
 */
#include "processor/PresetSlotBank.h"

#include "processor/PatchDocument.h"

namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;
    constexpr int numParameters = ParameterTable::numParameters;

    // Every slot and channel starts out naming this file; nothing ever creates it.
    const char* const initialPresetPath = "Init.atqp";

    // The unsigned cast turns negatives into huge numbers, so one comparison checks both ends: -1
    // and 2 both fail.
    bool isChannel (int channel) noexcept   { return (unsigned int) channel < (unsigned int) PresetSlot::numChannels; }

    // The "Channel" elements of one slot: A then B, each with its preset path and 22 values.
    void appendChannels (juce::XmlElement& parent, const PresetSlot& slot, const juce::String (&paths)[PresetSlot::numChannels])
    {
        for (int c = 0; c < PresetSlot::numChannels; ++c)
        {
            auto* channel = parent.createNewChildElement ("Channel");
            channel->setAttribute ("channel", c);
            channel->setAttribute ("presetPath", paths[c]);
            PatchDocument::appendValues (*channel, slot.channelValues[c]);
        }
    }

    // Stored channel numbers other than A (0) and B (1) are not ours: they leave the slot as it was.
    void storeActiveChannel (PresetSlot& slot, int channel)
    {
        if (isChannel (channel))
            slot.activeChannel.store (channel, relaxed);
    }

    // The channels of one slot from the children of `parent`, by position; any beyond two are ignored.
    void readChannels (PresetSlot& slot, const juce::XmlElement& parent, std::mutex& pathLock)
    {
        int j = 0;

        // Only the first two children are read, as A then B; a slot with one "Channel" leaves B
        // untouched.
        for (auto* channel = parent.getFirstChildElement(); channel != nullptr && j < PresetSlot::numChannels;
             channel = channel->getNextElement(), ++j)
        {
            // Position 1 is "presetPath", as written after "channel" by `appendChannels`.
            const auto path = PatchDocument::attribute (*channel, 1);

            {
                // The lock covers only the string assignment; the values below are atomics and
                // need none.
                const std::lock_guard<std::mutex> lock (pathLock);
                slot.presetPath[j] = path;
            }

            PatchDocument::readValues (channel->getFirstChildElement(), slot.channelValues[j]);
        }
    }
}

PresetSlotBank::PresetSlotBank()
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

    activePreset.store (0, relaxed);
}

int PresetSlotBank::getActiveSlot() const noexcept       { return activePreset.load (relaxed); }

void PresetSlotBank::setActiveSlot (int slot) noexcept
{
    // Out-of-range slots, including negatives, leave the active slot as it was.
    if ((unsigned int) slot < (unsigned int) numSlots)
        activePreset.store (slot, relaxed);
}

int PresetSlotBank::getActiveChannel() const noexcept    { return activeSlot().activeChannel.load (relaxed); }

void PresetSlotBank::setActiveChannel (int channel) noexcept
{
    storeActiveChannel (activeSlot(), channel);
}

float PresetSlotBank::getValue (int index) const noexcept
{
    return getSlotValue (activePreset.load (relaxed), index);
}

float PresetSlotBank::getSlotValue (int slotIndex, int index) const noexcept
{
    const auto& slot = slots[(size_t) slotIndex];
    // Uses that slot's own active channel, not the active slot's.
    return slot.channelValues[slot.activeChannel.load (relaxed)][index].load (relaxed);
}

void PresetSlotBank::setValue (int index, float value) noexcept
{
    auto& slot = activeSlot();
    slot.channelValues[slot.activeChannel.load (relaxed)][index].store (value, relaxed);
}

juce::String PresetSlotBank::getActivePath() const
{
    const auto& slot = activeSlot();
    // The slot and channel are picked before the lock; only the text read is guarded.
    const std::lock_guard<std::mutex> lock (pathLock);
    return slot.presetPath[slot.activeChannel.load (relaxed)];
}

void PresetSlotBank::setActivePath (const juce::String& path)
{
    auto& slot = activeSlot();
    const std::lock_guard<std::mutex> lock (pathLock);
    slot.presetPath[slot.activeChannel.load (relaxed)] = path;
}

juce::String PresetSlotBank::getPath (int channel) const
{
    if (! isChannel (channel))
        return {};

    const std::lock_guard<std::mutex> lock (pathLock);
    // Reads the given channel of the active slot whatever channel is active.
    return activeSlot().presetPath[channel];
}

namespace
{
    bool isSlot (int slot) noexcept
    {
        return (unsigned int) slot < (unsigned int) PresetSlotBank::numSlots;
    }
}

int PresetSlotBank::getSlotChannel (int slot) const noexcept
{
    // An out-of-range slot reads as channel A.
    return isSlot (slot) ? slots[(size_t) slot].activeChannel.load (relaxed) : 0;
}

void PresetSlotBank::setSlotChannel (int slot, int channel) noexcept
{
    if (isSlot (slot))
        storeActiveChannel (slots[(size_t) slot], channel);
}

float PresetSlotBank::getChannelValue (int slot, int channel, int index) const noexcept
{
    if (! isSlot (slot) || ! isChannel (channel) || ! ParameterTable::isValidIndex (index))
        return 0.0f;

    return slots[(size_t) slot].channelValues[channel][index].load (relaxed);
}

void PresetSlotBank::setChannelValue (int slot, int channel, int index, float value) noexcept
{
    if (isSlot (slot) && isChannel (channel) && ParameterTable::isValidIndex (index))
        slots[(size_t) slot].channelValues[channel][index].store (value, relaxed);
}

juce::String PresetSlotBank::getSlotPath (int slot, int channel) const
{
    if (! isSlot (slot) || ! isChannel (channel))
        return {};

    const std::lock_guard<std::mutex> lock (pathLock);
    return slots[(size_t) slot].presetPath[channel];
}

void PresetSlotBank::setSlotPath (int slot, int channel, const juce::String& path)
{
    if (! isSlot (slot) || ! isChannel (channel))
        return;

    const std::lock_guard<std::mutex> lock (pathLock);
    slots[(size_t) slot].presetPath[channel] = path;
}

PresetSlotBank::Paths PresetSlotBank::pathsOf (const PresetSlot& slot) const
{
    // Both paths are copied under one lock, so a document never pairs an old A path with a new B
    // path.
    const std::lock_guard<std::mutex> lock (pathLock);
    Paths paths;

    for (int c = 0; c < PresetSlot::numChannels; ++c)
        paths.text[c] = slot.presetPath[c];

    return paths;
}

void PresetSlotBank::copyChannel (int from, int to) noexcept
{
    if (! isChannel (from) || ! isChannel (to))
        return;

    auto& slot = activeSlot();

    // Each value is copied on its own, not as one group; `from == to` changes nothing.
    for (int i = 0; i < numParameters; ++i)
        slot.channelValues[to][i].store (slot.channelValues[from][i].load (relaxed), relaxed);
}

juce::String PresetSlotBank::getProgramName (int slotIndex) const
{
    const auto& slot = slots[(size_t) slotIndex];
    const auto path = pathsOf (slot).text[slot.activeChannel.load (relaxed)];

    // The program is named after its preset file: the last path component without its extension.
    const auto fileName = path.fromLastOccurrenceOf (juce::File::getSeparatorString(), false, false);
    // Dot at position 0 keeps the whole name: "Bass/Warm.atqp" gives "Warm", ".atqp" stays
    // ".atqp", "Warm" stays "Warm".
    const int dot = fileName.lastIndexOfChar ('.');
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PresetSlotBank::createStateDocument() const
{
    juce::XmlElement* properties = nullptr;
    // The active slot number becomes the fourth attribute, which `readStateProperties` reads back
    // as attribute 3.
    auto root = PatchDocument::createHead (PatchDocument::Kind::state, activePreset.load (relaxed), properties);

    for (int i = 0; i < numSlots; ++i)
    {
        const auto& slot = slots[(size_t) i];
        auto* preset = properties->createNewChildElement ("Preset");
        // "preset" then "activeChannel" are positions 0 and 1; the reader takes the channel from
        // position 1.
        preset->setAttribute ("preset", i);
        preset->setAttribute ("activeChannel", slot.activeChannel.load (relaxed));
        appendChannels (*preset, slot, pathsOf (slot).text);
    }

    return root;
}

std::unique_ptr<juce::XmlElement> PresetSlotBank::createSlotDocument() const
{
    const auto& slot = activeSlot();
    juce::XmlElement* properties = nullptr;
    auto root = PatchDocument::createHead (PatchDocument::Kind::slot, slot.activeChannel.load (relaxed), properties);
    appendChannels (*properties, slot, pathsOf (slot).text);
    return root;
}

std::unique_ptr<juce::XmlElement> PresetSlotBank::createPresetDocument() const
{
    const auto& slot = activeSlot();
    juce::XmlElement* properties = nullptr;
    // The preset kind writes no fourth attribute, so the 0 is not stored.
    auto root = PatchDocument::createHead (PatchDocument::Kind::preset, 0, properties);
    // Only the active channel's values are written; a preset file carries no path.
    PatchDocument::appendValues (*properties, slot.channelValues[slot.activeChannel.load (relaxed)]);
    return root;
}

std::pair<int, int> PresetSlotBank::readStateProperties (const juce::XmlElement& properties)
{
    // Missing or non-numeric text reads as 0, which points at slot 0.
    const int storedSlot = PatchDocument::attribute (properties, 3).getIntValue();
    int a = 0, b = 0;
    int i = 0;

    // Anything beyond the 12 slots and their 2 channels is ignored.
    for (auto* preset = properties.getFirstChildElement(); preset != nullptr && i < numSlots;
         preset = preset->getNextElement(), ++i)
    {
        auto& slot = slots[(size_t) i];
        const int storedChannel = PatchDocument::attribute (*preset, 1).getIntValue();
        // Stored before the check below; a channel other than 0 or 1 keeps the slot's current
        // channel.
        storeActiveChannel (slot, storedChannel);

        // The pair is taken only when this slot is reached and holds that "Channel": stored slot
        // 3, channel 1, with one "Channel" under slot 3, returns {0, 0}.
        if (i == storedSlot && isChannel (storedChannel) && preset->getNumChildElements() > storedChannel)
        {
            a = i;
            b = storedChannel;
        }

        readChannels (slot, *preset, pathLock);
    }

    return { a, b };
}

void PresetSlotBank::readSlotProperties (const juce::XmlElement& properties)
{
    auto& slot = activeSlot();
    // Attribute 3 of a slot document is "activeChannel"; an invalid number keeps the current
    // channel.
    storeActiveChannel (slot, PatchDocument::attribute (properties, 3).getIntValue());
    readChannels (slot, properties, pathLock);
}
