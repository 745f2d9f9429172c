/*
 * Keeps the two most recent program announcements in atomics and judges values from the host
 * against them, without locks. announced() copies latest into previous and then fills latest.
 * While a slot is being rewritten, its program is -1, and the program is stored last with release
 * order. echoes() reads the program with acquire order and treats -1 as no announcement.
 * isLateEcho() checks latest first. It checks previous only while the block counter still equals
 * the count recorded with latest and fewer than previousEchoesForMs have passed since then.
 */
#include "processor/ProgramEchoFilter.h"

namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;
}

void ProgramEchoFilter::announced (int program, const float* values, std::uint32_t blocksDone, std::int64_t nowMs) noexcept
{
    // Setting -1 first makes echoes() reject previous while it holds a mix of the old and new
    // values.
    previous.program.store (-1, relaxed);

    for (size_t k = 0; k < latest.values.size(); ++k)
        previous.values[k].store (latest.values[k].load (relaxed), relaxed);

    previous.blocks.store (latest.blocks.load (relaxed), relaxed);
    previous.timeMs.store (latest.timeMs.load (relaxed), relaxed);
    // If latest held no announcement yet, its -1 moves on, and previous stays empty.
    previous.program.store (latest.program.load (relaxed), std::memory_order_release);

    latest.program.store (-1, relaxed);

    for (size_t k = 0; k < latest.values.size(); ++k)
        latest.values[k].store (values[k], relaxed);

    latest.blocks.store (blocksDone, relaxed);
    latest.timeMs.store (nowMs, relaxed);
    latest.program.store (program, std::memory_order_release);
}

bool ProgramEchoFilter::echoes (const Announcement& a, int index, float value, int activeProgram) noexcept
{
    const int program = a.program.load (std::memory_order_acquire);
    // Example: announced program 3 held 0.5 here. With program 5 active, a host value of 0.5 is an
    // echo. With 3 active it is not, since the value belongs there. The comparison is exact, so
    // any other value counts as the host's own.
    return program >= 0 && program != activeProgram && value == a.values[(size_t) index].load (relaxed);
}

bool ProgramEchoFilter::isLateEcho (int index, float value, int activeProgram, std::int64_t nowMs) const noexcept
{
    if (! ParameterTable::isValidIndex (index))
        return false;

    if (echoes (latest, index, value, activeProgram))
        return true;

    // The one before can still echo until a block has gone by since the latest, for a while.
    const bool previousMayEcho = blocks.load (relaxed) == latest.blocks.load (relaxed)
                              && nowMs - latest.timeMs.load (relaxed) < previousEchoesForMs;
    // Example: latest was recorded at 1000 ms with 7 blocks done. At 1200 ms, with the counter
    // still 7, previous may echo. At 1260 ms, or once blockDone() has made it 8, it may not.
    return previousMayEcho && echoes (previous, index, value, activeProgram);
}
