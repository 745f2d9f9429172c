/*
 * Keeps undo and redo steps in one vector, with a position dividing the undoable steps from the
 * redoable ones. record truncates the redo side, caps the length and merges bursts of steps. undo
 * and redo only move the position, and both end any merge.
 */
#include "processor/EditHistory.h"

bool EditState::sameSettings (const EditState& other) const noexcept
{
    return slot == other.slot && channel == other.channel && values == other.values && paths == other.paths;
}

bool EditHistory::record (Step step, juce::int64 mergeWindowMs)
{
    // Merging needs nothing undone since the last record: position at the end and latestMayMerge
    // still set. Example: the latest step ended at 1000 ms and the new one at 1300 ms with a
    // window of 400 ms; since 300 ≤ 400, with the same key and slot, the step merges.
    if (latestMayMerge && step.mergeKey != noMergeKey && position > 0 && position == (int) steps.size())
    {
        auto& latest = steps.back();

        if (latest.mergeKey == step.mergeKey && step.endedAtMs - latest.endedAtMs <= mergeWindowMs
            && latest.before.slot == step.before.slot)
        {
            // The merged step keeps its original before-state and takes only the new after-state
            // and end time.
            latest.after = step.after;
            latest.endedAtMs = step.endedAtMs;

            // Up and down again: the burst changed nothing after all.
            if (latest.before.sameSettings (latest.after))
            {
                steps.pop_back();
                --position;
                latestMayMerge = false;
            }

            return true;
        }
    }

    if (step.before.sameSettings (step.after))
        return false;

    // Recording drops the undone steps from position on, so redo becomes impossible.
    steps.erase (steps.begin() + position, steps.end());
    steps.push_back (std::move (step));

    if ((int) steps.size() > maximumSteps)
        steps.erase (steps.begin());

    position = (int) steps.size();
    latestMayMerge = true;
    return true;
}

juce::String EditHistory::getUndoName() const
{
    return canUndo() ? steps[(size_t) position - 1].name : juce::String();
}

juce::String EditHistory::getRedoName() const
{
    return canRedo() ? steps[(size_t) position].name : juce::String();
}

EditHistory::Step* EditHistory::stepToUndo() noexcept
{
    return canUndo() ? &steps[(size_t) position - 1] : nullptr;
}

EditHistory::Step* EditHistory::stepToRedo() noexcept
{
    return canRedo() ? &steps[(size_t) position] : nullptr;
}

void EditHistory::undo() noexcept
{
    if (canUndo())
        --position;

    latestMayMerge = false;
}

void EditHistory::redo() noexcept
{
    if (canRedo())
        ++position;

    latestMayMerge = false;
}
