#pragma once

#include "processor/PresetSlot.h"

#include <juce_core/juce_core.h>
#include <array>
#include <memory>
#include <mutex>
#include <utility>

/**
    The 12 preset slots (the host's programs), each with its channels A and B, the active slot,
    and the state, slot and preset documents written from them and read into them.

    Values are relaxed atomics, read and written whole by any thread without a lock; which slot
    and channel are active are atomics too. The preset paths are texts that host threads (state,
    programs, program names) and the message thread (the editor) read and write: they are guarded
    by a lock, which the audio thread never needs, since it touches no path. Nothing here
    notifies anyone: the processor does.
*/
class PresetSlotBank
{
public:
    static constexpr int numSlots = 12;

    /** Every slot on channel A, both paths "Init.atqp", both channels at the defaults, slot 0 active. */
    PresetSlotBank();

    int getActiveSlot() const noexcept;
    void setActiveSlot (int slot) noexcept;

    /** The active slot's channel, 0 = A, 1 = B; other numbers are ignored. */
    int getActiveChannel() const noexcept;
    void setActiveChannel (int channel) noexcept;

    /** Value i of the active channel of the active slot. */
    float getValue (int index) const noexcept;
    void setValue (int index, float value) noexcept;

    /** Value i of the active channel of any slot. */
    float getSlotValue (int slot, int index) const noexcept;

    /** Preset paths, relative to the preset folder; "" for a channel outside 0 and 1. */
    juce::String getActivePath() const;
    void setActivePath (const juce::String& path);
    juce::String getPath (int channel) const;

    /** Any slot's active channel, a value of one of its channels and one of its paths, as the
        editor's undo history reads and restores them. Slots and channels out of range read as 0,
        0.0 and "" and are ignored when written. */
    int getSlotChannel (int slot) const noexcept;
    void setSlotChannel (int slot, int channel) noexcept;
    float getChannelValue (int slot, int channel, int index) const noexcept;
    void setChannelValue (int slot, int channel, int index, float value) noexcept;
    juce::String getSlotPath (int slot, int channel) const;
    void setSlotPath (int slot, int channel, const juce::String& path);

    /** Copies the 22 values of one channel of the active slot into the other. */
    void copyChannel (int from, int to) noexcept;

    /** The file name without its extension of a slot's active path. */
    juce::String getProgramName (int slot) const;

    //==============================================================================
    std::unique_ptr<juce::XmlElement> createStateDocument() const;
    std::unique_ptr<juce::XmlElement> createSlotDocument() const;
    std::unique_ptr<juce::XmlElement> createPresetDocument() const;

    /** Reads the "Properties" element of a state document into the slots, by position, and
        returns the stored active slot and channel when they name a slot and channel that the
        document holds, else slot 0, channel A. */
    std::pair<int, int> readStateProperties (const juce::XmlElement& properties);

    /** Reads the "Properties" element of a slot document into the active slot. */
    void readSlotProperties (const juce::XmlElement& properties);

private:
    /** Both paths of a slot, copied out under the lock. */
    struct Paths
    {
        juce::String text[PresetSlot::numChannels];
    };

    Paths pathsOf (const PresetSlot& slot) const;

    PresetSlot& activeSlot() noexcept               { return slots[(size_t) activePreset.load (std::memory_order_relaxed)]; }
    const PresetSlot& activeSlot() const noexcept   { return slots[(size_t) activePreset.load (std::memory_order_relaxed)]; }

    std::atomic<int> activePreset { 0 };
    std::array<PresetSlot, numSlots> slots;
    mutable std::mutex pathLock;
};
