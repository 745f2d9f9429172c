#include "processor/ARO_TQ3AudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
/** A step that moves parameter 1 from one value to another in slot 0. */
EditHistory::Step stepOf (const char* name, float from, float to, int mergeKey = EditHistory::noMergeKey, juce::int64 endedAt = 0)
{
    EditHistory::Step step;
    step.name = name;
    step.before.values[0][1] = from;
    step.after.values[0][1] = to;
    step.mergeKey = mergeKey;
    step.endedAtMs = endedAt;
    return step;
}
} // namespace

TEST (EditHistory, KeepsTheLatestTwoHundredStepsAndDropsWhatANewStepOvertakes)
{
    EditHistory history;
    EXPECT_FALSE (history.record (stepOf ("nothing", 0.3f, 0.3f), 1000)) << "a step that changes nothing";
    EXPECT_FALSE (history.canUndo());

    for (int i = 0; i < 250; ++i)
        ASSERT_TRUE (history.record (stepOf ("INPUT", (float) i / 1000.0f, (float) (i + 1) / 1000.0f), 1000));

    ASSERT_EQ (history.getNumUndoSteps(), EditHistory::maximumSteps);
    EXPECT_GE (EditHistory::maximumSteps, 100);

    // The oldest kept is step 50.
    for (int i = 0; i < EditHistory::maximumSteps - 1; ++i)
        history.undo();

    EXPECT_EQ (history.stepToUndo()->before.values[0][1], 50.0f / 1000.0f);
    history.undo();
    EXPECT_FALSE (history.canUndo());
    EXPECT_EQ (history.getNumRedoSteps(), EditHistory::maximumSteps);

    history.redo();
    history.redo();
    ASSERT_TRUE (history.record (stepOf ("OUTPUT", 0.5f, 0.6f), 1000));
    EXPECT_EQ (history.getNumUndoSteps(), 3);
    EXPECT_FALSE (history.canRedo());
    EXPECT_EQ (history.getUndoName(), "OUTPUT");
}

// Wheel notches on one knob, each within the window of the previous one, make one step; anything
// in between (another key, a pause, an undo) starts a new one.
TEST (EditHistory, ABurstOfNotchesIsOneStep)
{
    EditHistory history;
    constexpr int key = 13;
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.0f, 0.03f, key, 1000), 1000));
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.03f, 0.06f, key, 1500), 1000));
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.06f, 0.09f, key, 2400), 1000));
    ASSERT_EQ (history.getNumUndoSteps(), 1);
    EXPECT_EQ (history.stepToUndo()->before.values[0][1], 0.0f);
    EXPECT_EQ (history.stepToUndo()->after.values[0][1], 0.09f);

    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.09f, 0.12f, key, 3600), 1000)); // after a pause
    ASSERT_TRUE (history.record (stepOf ("DIP", 0.0f, 0.1f, 8, 3700), 1000));       // another knob
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.12f, 0.15f, key, 3800), 1000));
    EXPECT_EQ (history.getNumUndoSteps(), 4);

    history.undo();
    history.redo();
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.15f, 0.18f, key, 3900), 1000)); // after a redo
    EXPECT_EQ (history.getNumUndoSteps(), 5);

    // Up and back down within one burst: no step at all.
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.18f, 0.21f, key, 4000), 1000));
    EXPECT_EQ (history.getNumUndoSteps(), 5);
    history.undo();
    history.redo();
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.18f, 0.21f, key, 5000), 1000));
    ASSERT_TRUE (history.record (stepOf ("BOOST", 0.21f, 0.18f, key, 5100), 1000));
    EXPECT_EQ (history.getNumUndoSteps(), 5);
    EXPECT_EQ (history.getUndoName(), "BOOST");
}

// Restoring a step brings back, in the step's slot, exactly the settings it changed: the values
// of the channel that plays reach the host, those of the other channel and the paths are written
// quietly, and what the step did not touch stays as it is now.
TEST (EditHistory, RestoringAStepChangesOnlyWhatTheStepChanged)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ARO_TQ3AudioProcessor processor;
    processor.setActivePresetPath ("Init.atqp");

    const auto before = processor.captureEditState();
    processor.setValueNotifyingHost (1, 0.8f);
    processor.copyChannel (0, 1);
    processor.setActivePresetPath ("Warm.atqp");
    const auto after = processor.captureEditState();

    // Meanwhile the host automates another parameter.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.setParameter (20, 0.3f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    processor.restoreEditState (before, after);
    auto now = processor.captureEditState();
    EXPECT_EQ (now.values[0][1], 0.5f);
    EXPECT_EQ (now.values[1][1], 0.5f);
    EXPECT_EQ (now.paths[0], "Init.atqp");
    EXPECT_EQ (now.values[0][20], 0.3f) << "the host's change stays";

    processor.restoreEditState (after, before);
    now = processor.captureEditState();
    EXPECT_EQ (now.values[0][1], 0.8f);
    EXPECT_EQ (now.values[1][1], 0.8f);
    EXPECT_EQ (now.paths[0], "Warm.atqp");
    EXPECT_EQ (now.values[0][20], 0.3f);
}
