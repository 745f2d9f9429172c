#pragma once

#include "processor/ParameterTable.h"

#include <juce_core/juce_core.h>
#include <array>
#include <vector>

/**
    What an edit made in the editor can change in one preset slot: which channel plays, the values
    and preset paths of both channels, and whether the preset name was shown with its modified
    mark. Two states that differ only in the mark hold the same settings.
*/
struct EditState
{
    static constexpr int numChannels = 2;

    int slot = 0;
    int channel = 0;
    std::array<std::array<float, ParameterTable::numParameters>, numChannels> values {};
    std::array<juce::String, numChannels> paths;
    bool marked = false;

    /** True when both hold the same slot, channel, values and paths; the mark is not compared. */
    bool sameSettings (const EditState& other) const noexcept;
};

/**
    The undo and redo history of one processor: the steps a person made in the editor, each with
    the state before and after it and a name to show ("INPUT", "Load Preset").

    The history belongs to the processor, so it outlives the editor windows that fill it; it is
    kept in memory only. Steps that change no setting are not kept. A new step drops the steps
    that were undone. When more than maximumSteps are kept, the oldest goes.

    A step may carry a merge key: a step with the same key that follows within the merge window
    of the previous one, with nothing undone or redone in between, extends it instead of adding
    one (a burst of wheel notches on one knob is one step). Message thread only.
*/
class EditHistory
{
public:
    static constexpr int maximumSteps = 200;

    /** Steps without a merge key never merge. */
    static constexpr int noMergeKey = -1;

    struct Step
    {
        juce::String name;
        EditState before, after;
        int mergeKey = noMergeKey;
        juce::int64 endedAtMs = 0;
    };

    /** Adds a step, or merges it into the latest one (see above). False when nothing is kept
        because the step changed no setting; a merge that comes back to where the merged step
        began removes that step. */
    bool record (Step step, juce::int64 mergeWindowMs);

    bool canUndo() const noexcept { return position > 0; }
    bool canRedo() const noexcept { return position < (int) steps.size(); }

    /** The names of the steps that undo and redo would take back or make again; empty when none. */
    juce::String getUndoName() const;
    juce::String getRedoName() const;

    /** The step undo takes back, or nullptr. Its states may be refined before undo() moves it. */
    Step* stepToUndo() noexcept;

    /** The step redo makes again, or nullptr. */
    Step* stepToRedo() noexcept;

    /** Moves the latest step to the redo side; nothing when there is none. */
    void undo() noexcept;

    /** Moves the next undone step back to the undo side; nothing when there is none. */
    void redo() noexcept;

    int getNumUndoSteps() const noexcept { return position; }
    int getNumRedoSteps() const noexcept { return (int) steps.size() - position; }

private:
    std::vector<Step> steps;
    int position = 0; // steps before it can be undone, steps from it on redone
    bool latestMayMerge = false;
};
