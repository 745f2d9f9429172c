#include "processor/ARO_TQ3AudioProcessor.h"
#include <gtest/gtest.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST (Programs, FreshInstanceHasTwelveInitPrograms)
{
    ARO_TQ3AudioProcessor p;
    ASSERT_EQ (p.getNumPrograms(), 12);
    EXPECT_EQ (p.getCurrentProgram(), 0);

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (p.getProgramName (i), "Init") << i;

    EXPECT_EQ (p.getActivePresetPath(), "Init.atqp");
}

TEST (Programs, EverySlotStartsAtTheDefaultsAndKeepsItsOwnValues)
{
    ARO_TQ3AudioProcessor p;
    p.setParameter (1, 0.8f);   // slot 0

    for (int slot = 1; slot < 12; ++slot)
    {
        p.setCurrentProgram (slot);
        ASSERT_EQ (p.getCurrentProgram(), slot);

        for (int i = 0; i < 22; ++i)
            EXPECT_EQ (p.getParameter (i), p.getParameterDefaultValue (i)) << "slot " << slot << " index " << i;

        p.setParameter (13, (float) slot / 12.0f);
    }

    p.setCurrentProgram (0);
    EXPECT_EQ (p.getParameter (1), 0.8f);
    EXPECT_EQ (p.getParameterText (1), "12.00db");   // the live value follows the program
    EXPECT_EQ (p.getParameter (13), 0.0f);

    p.setCurrentProgram (5);
    EXPECT_EQ (p.getParameter (13), 5.0f / 12.0f);
    EXPECT_EQ (p.getParameter (1), 0.5f);
}

TEST (Programs, SelectingAProgramRaisesEveryFlagAndOutOfRangeIsIgnored)
{
    ARO_TQ3AudioProcessor p;

    for (int index : { 12, -1, 1 << 30 })
    {
        p.setCurrentProgram (index);
        EXPECT_EQ (p.getCurrentProgram(), 0);
        EXPECT_FALSE (p.parametersChanged || p.presetChanged || p.channelChanged);
    }

    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 3);
    EXPECT_TRUE (p.parametersChanged && p.presetChanged && p.channelChanged);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

// Values announced for one program and handed back by the host after it selected another are
// echoes; values of the program that plays, or anything else, are changes.
TEST (ProgramEchoes, LateEchoesOfAnotherProgramAreToldApart)
{
    ProgramEchoFilter filter;
    std::array<float, ParameterTable::numParameters> seven {}, zero {};
    seven.fill (0.25f);
    zero.fill (0.75f);

    EXPECT_FALSE (filter.isLateEcho (8, 0.25f, 0, 0));   // nothing announced yet

    filter.announced (7, seven.data(), filter.blocksDone(), 1000);
    EXPECT_FALSE (filter.isLateEcho (8, 0.25f, 7, 1000));   // the program that plays
    EXPECT_TRUE (filter.isLateEcho (8, 0.25f, 0, 1000));    // the host moved on to program 0
    EXPECT_FALSE (filter.isLateEcho (8, 0.3f, 0, 1000));    // a change of its own

    // Program 0 announced before the block that carries program 7's values back: both echo.
    filter.announced (0, zero.data(), filter.blocksDone(), 1010);
    EXPECT_TRUE (filter.isLateEcho (8, 0.25f, 0, 1020));
    EXPECT_FALSE (filter.isLateEcho (8, 0.75f, 0, 1020));

    // Without audio, program 7's announcement stops echoing after a while.
    EXPECT_FALSE (filter.isLateEcho (8, 0.25f, 0, 1010 + ProgramEchoFilter::previousEchoesForMs));

    // After a block, it can no longer come back at all.
    filter.blockDone();
    EXPECT_FALSE (filter.isLateEcho (8, 0.25f, 0, 1020));
    EXPECT_TRUE (filter.isLateEcho (8, 0.75f, 3, 1020));
    EXPECT_FALSE (filter.isLateEcho (ParameterTable::numParameters, 0.75f, 3, 1020));
}

// The plug-in's own changes are never taken for echoes: right after the host switched programs,
// with no audio running, a switch set in the editor to what the last program had stays set.
TEST (ProgramEchoes, ThePluginsOwnChangesAreNeverEchoes)
{
    ARO_TQ3AudioProcessor p;
    p.setCurrentProgram (1);
    p.setParameter (ParameterTable::saturationOn, 1.0f);
    p.setCurrentProgram (3);
    ASSERT_EQ (p.getParameter (ParameterTable::saturationOn), 0.0f);

    p.setParameterAsGesture (ParameterTable::saturationOn, 1.0f);
    EXPECT_EQ (p.getParameter (ParameterTable::saturationOn), 1.0f);
}
