#pragma once

#include "processor/ParameterTable.h"

#include <array>
#include <atomic>
#include <cstdint>

/**
    Tells late echoes of announced program values from a host's own changes.

    When the host selects a program, the plug-in announces every value of it as the plug-in's own
    change; a host hands such values back with a following audio block, or from a queue of its own
    a little later. By then the host may have selected another program, where the echoed values do
    not belong. This keeps the last two announcements, each with its program: a value that equals
    what an announcement held for a program other than the active one is an echo, while that
    announcement can still echo. The latest one can until the next announcement; the one before it
    until an audio block has gone by after the latest, since a block takes the host's pending
    values along, and for a quarter of a second at most, since a host that processes no audio
    hands nothing back that way.

    Only values that come from the host are judged: the plug-in's own changes (its editor, preset
    loads, A/B) are never echoes.

    Written by the thread that announces, read by any thread; no locks.
*/
class ProgramEchoFilter
{
public:
    /** Records an announcement of `values` for `program`, made when `blocksDone` blocks had run,
        at `nowMs` milliseconds of a steady clock. */
    void announced (int program, const float* values, std::uint32_t blocksDone, std::int64_t nowMs) noexcept;

    /** One more audio block has been processed. */
    void blockDone() noexcept   { blocks.fetch_add (1, std::memory_order_relaxed); }

    std::uint32_t blocksDone() const noexcept   { return blocks.load (std::memory_order_relaxed); }

    /** True when `value` for parameter `index` is a late echo, `activeProgram` being the one that
        plays now and `nowMs` the time on the same clock. */
    bool isLateEcho (int index, float value, int activeProgram, std::int64_t nowMs) const noexcept;

    /** How long the announcement before the latest can still echo, at the most. */
    static constexpr std::int64_t previousEchoesForMs = 250;

private:
    struct Announcement
    {
        std::atomic<int> program { -1 };
        std::atomic<std::uint32_t> blocks { 0 };
        std::atomic<std::int64_t> timeMs { 0 };
        std::array<std::atomic<float>, ParameterTable::numParameters> values {};
    };

    static bool echoes (const Announcement& a, int index, float value, int activeProgram) noexcept;

    Announcement latest, previous;
    std::atomic<std::uint32_t> blocks { 0 };
};
