// Values in the plug-in's units, the refusals and their messages, and the command line.

#include "tools/render/ParameterValueParser.h"
#include "tools/render/RenderCommandLine.h"
#include <gtest/gtest.h>

namespace
{
    // One assignment expected to parse, with the parameter it names and the normalised value it
    // should give.
    struct Accepted
    {
        // The text as it would follow --set or --set-normalised.
        const char* assignment;
        // True for the normalised form, where the value is already 0 to 1; false for a value in
        // the plug-in's own units.
        bool normalised;
        const char* id;
        float value;
    };

    // Worked values follow the ranges the refusal messages state. inputVol spans -20 to +20 dB, so
    // +3 dB gives (3 + 20) / 40 = 0.575 and -2.5 dB gives 0.4375. eqpHighBoost spans 0 to 10, so
    // 6.5 gives 0.65. Selector step k of n gives k / (n - 1), so 1.5 kHz, step 5 of the eleven
    // meqMidFreq steps, gives 0.5.
    const Accepted acceptedCases[] = {
        { "inputVol=+3dB",              false, "inputVol",              0.575f },
        { "inputVol=-20 dB",            false, "inputVol",              0.0f },
        { "outputVol=20",               false, "outputVol",             1.0f },
        { "outputVol= -2.5 DB ",        false, "outputVol",             0.4375f },
        { "meqMidFreq=1.5kHz",          false, "meqMidFreq",            0.5f },
        { "meqMidFreq=1.5 kHz",         false, "meqMidFreq",            0.5f },
        { "meqMidFreq=1500 Hz",         false, "meqMidFreq",            0.5f },
        { "meqMidFreq=1.5",             false, "meqMidFreq",            0.5f },   // the caption's own unit
        { "meqMidFreq=1500",            false, "meqMidFreq",            0.5f },   // or Hz
        { "meqLowFreq=1 kHz",           false, "meqLowFreq",            1.0f },
        { "meqLowFreq=300",             false, "meqLowFreq",            0.25f },
        { "eqpLowFreq=30 Hz",           false, "eqpLowFreq",            1.0f / 3.0f },
        { "eqpHighBoostFreq=16k",       false, "eqpHighBoostFreq",      1.0f },
        { "eqpHighBoostFreq=5 kHz",     false, "eqpHighBoostFreq",      2.0f / 6.0f },
        { "eqpHighAttenFreq=10kHz",     false, "eqpHighAttenFreq",      0.5f },
        { "eqpHighBoost=6.5",           false, "eqpHighBoost",          0.65f },
        { "eqpHighBoostBandwidth=10",   false, "eqpHighBoostBandwidth", 1.0f },
        { "phaseOn=on",                 false, "phaseOn",               1.0f },
        { "phaseOn=OFF",                false, "phaseOn",               0.0f },
        { "saturationOn=true",          false, "saturationOn",          1.0f },
        { "bypass=off",                 false, "bypass",                0.0f },   // the plug-in's own meaning: off = bypassed
        { "eqpHighBoost=0.35",          true,  "eqpHighBoost",          0.35f },
        { "meqMidFreq=0.33",            true,  "meqMidFreq",            0.33f },
        // Normalised values follow the one rule for values from outside: beyond 0 to 1 they are
        // held to it, and what is not a finite number reads as 0.
        { "eqpHighBoost=1.2",           true,  "eqpHighBoost",          1.0f },
        { "eqpHighBoost=-5",            true,  "eqpHighBoost",          0.0f },
        { "eqpHighBoost=1e40",          true,  "eqpHighBoost",          1.0f },
        { "eqpHighBoost=nan",           true,  "eqpHighBoost",          0.0f },
        { "eqpHighBoost=-inf",          true,  "eqpHighBoost",          0.0f },
    };

    // One assignment expected to be refused, with fragments its error must contain.
    struct Refused
    {
        const char* assignment;
        bool normalised;
        // Each part is looked for on its own with contains, so the message may hold more text
        // around and between them.
        std::vector<const char*> messageParts;
    };

    // The meqMidFreq and meqLowFreq cases show that a value between steps, such as 1.6 kHz or 250
    // Hz, is refused rather than rounded to a neighbour.
    const Refused refusedCases[] = {
        { "volume=3",               false, { "unknown parameter \"volume\"", "accepted: bypass, inputVol, saturationOn", "phaseOn" } },
        { "InputVol=3",             false, { "unknown parameter \"InputVol\"" } },
        { "meqOn",                  false, { "\"meqOn\" is not of the form ID=VALUE" } },
        { "inputVol=+25dB",         false, { "inputVol: \"+25dB\" is out of range", "accepted: -20 dB to +20 dB" } },
        { "inputVol=-20.01",        false, { "is out of range" } },
        { "inputVol=loud",          false, { "is not a level in dB", "accepted: -20 dB to +20 dB" } },
        { "inputVol=3 Hz",          false, { "is not a level in dB" } },
        { "meqMidFreq=1.6 kHz",     false, { "meqMidFreq: \"1.6 kHz\" matches no step",
                                             "accepted: 0.2 kHz, 0.3 kHz, 0.5 kHz, 0.7 kHz, 1 kHz, 1.5 kHz, 2 kHz, 3 kHz, 4 kHz, 5 kHz, 7 kHz" } },
        { "meqLowFreq=250",         false, { "matches no step", "accepted: 200 Hz, 300 Hz, 500 Hz, 700 Hz, 1000 Hz" } },
        { "eqpLowFreq=60 dB",       false, { "matches no step" } },
        { "eqpHighBoost=11",        false, { "eqpHighBoost: \"11\" is out of range", "accepted: 0 to 10" } },
        { "eqpHighBoost=-0.5",      false, { "is out of range" } },
        { "eqpHighBoost=nan",       false, { "is not a number" } },
        { "eqpHighBoost=",          false, { "is not a number" } },
        { "phaseOn=maybe",          false, { "phaseOn: \"maybe\" is not a switch setting", "accepted: on, off" } },
        { "bypass=2",               false, { "accepted: on (processing), off (bypassed)" } },
        { "eqpHighBoost=5dB",       true,  { "eqpHighBoost: \"5dB\" is not a normalised value", "accepted: 0 to 1" } },
    };
}

TEST (ParameterValues, AcceptedValuesGiveTheNormalisedValue)
{
    for (const auto& c : acceptedCases)
    {
        ParameterValueParser::Assignment assignment;
        juce::String error;
        // ASSERT stops the test at the first case that fails to parse, with its error in the
        // message.
        ASSERT_TRUE (ParameterValueParser::parseAssignment (c.assignment, c.normalised, assignment, error))
            << c.assignment << ": " << error;
        // Both sides become juce::String, so the ids are compared as text, not as pointers.
        EXPECT_EQ (juce::String (ParameterTable::id (assignment.index)), juce::String (c.id)) << c.assignment;
        // EXPECT_FLOAT_EQ allows a few units in the last place, so a quotient such as 1/3 need not
        // match bit for bit.
        EXPECT_FLOAT_EQ (assignment.value, c.value) << c.assignment;
    }
}

TEST (ParameterValues, RefusalsSayWhatIsAccepted)
{
    for (const auto& c : refusedCases)
    {
        ParameterValueParser::Assignment assignment;
        juce::String error;
        // EXPECT rather than ASSERT, so every case runs and each failure is reported.
        EXPECT_FALSE (ParameterValueParser::parseAssignment (c.assignment, c.normalised, assignment, error)) << c.assignment;

        for (auto* part : c.messageParts)
            EXPECT_TRUE (error.contains (part)) << c.assignment << ": \"" << error << "\" lacks \"" << part << "\"";
    }
}

// What the plug-in shows for a value reads back as that value: every selector step caption,
// and volumes and amounts in the host's own texts.
TEST (ParameterValues, ThePluginsOwnTextsReadBack)
{
    // Round trip over every parameter: the text shown for a normalised value must parse back to
    // that same value.
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        const auto& row = ParameterTable::row (index);
        std::vector<float> values;

        // Selectors are tried at each step, switches at 0 and 1, and anything else at five points
        // including both ends.
        if (row.kind == ParameterTable::Kind::selector)
            for (int k = 0; k < ParameterTable::stepCount (index); ++k)
                values.push_back ((float) k / (float) (ParameterTable::stepCount (index) - 1));
        else if (row.kind == ParameterTable::Kind::switchKind)
            values = { 0.0f, 1.0f };
        else
            values = { 0.0f, 0.125f, 0.5f, 0.65f, 1.0f };

        for (float v : values)
        {
            // The text the plug-in itself shows for the value, in its units and with its unit
            // names.
            const auto shown = ParameterTable::valueText (index, v);
            // Starts at -1, outside 0 to 1, so a parse that succeeds without writing the value
            // fails the comparison.
            float parsed = -1.0f;
            juce::String error;
            ASSERT_TRUE (ParameterValueParser::parseDisplayValue (index, shown, parsed, error))
                << ParameterTable::id (index) << " " << shown << ": " << error;
            // Allows only float rounding, so the shown text must carry enough digits to recover v.
            EXPECT_NEAR (parsed, v, 1.0e-6f) << ParameterTable::id (index) << " " << shown;
        }
    }
}

//==============================================================================
namespace
{
    // Parses against a fixed working folder, so relative file arguments resolve to predictable
    // paths such as /work/folder/in.wav.
    bool parse (const juce::StringArray& arguments, RenderCommandLine& options, juce::String& error)
    {
        return options.parse (arguments, juce::File ("/work/folder"), error);
    }
}

// Every option is given once, with values in the forms a user would type.
TEST (CommandLine, ReadsEveryOption)
{
    RenderCommandLine options;
    juce::String error;
    // Each option with a value takes it from the next argument; --overwrite and --quiet take none.
    ASSERT_TRUE (parse ({ "--state", "song.state", "--program", "3", "--channel", "b", "--preset", "Factory/Bass/Round Bottom.atqp",
                          "--set", "inputVol=+3dB", "--set-normalised", "eqpHighBoost=0.25", "--block-size", "100",
                          "--bits", "16", "--overwrite", "--quiet", "--response", "/tmp/r.png", "--rate", "96000",
                          "in.wav", "out/out.flac" }, options, error)) << error;

    // Relative names are resolved against the working folder, while the absolute /tmp/r.png below
    // is kept as given.
    EXPECT_EQ (options.stateFile, juce::File ("/work/folder/song.state"));
    // The command line numbers programs from 1 to 12 and the options store them from 0, so 3
    // becomes 2.
    EXPECT_EQ (options.program, 2);
    // Lower-case b is accepted and stored as 1.
    EXPECT_EQ (options.channel, 1);
    EXPECT_EQ (options.presetPath, "Factory/Bass/Round Bottom.atqp");
    // --set and --set-normalised both add to one list, kept in the order given.
    ASSERT_EQ (options.assignments.size(), 2u);
    EXPECT_EQ (options.assignments[0].index, (int) ParameterTable::inputVol);
    EXPECT_FLOAT_EQ (options.assignments[0].value, 0.575f);
    EXPECT_EQ (options.assignments[1].index, (int) ParameterTable::eqpHighBoost);
    EXPECT_FLOAT_EQ (options.assignments[1].value, 0.25f);
    EXPECT_EQ (options.blockSize, 100);
    EXPECT_EQ (options.bitsPerSample, 16);
    EXPECT_TRUE (options.overwrite);
    // --quiet turns the progress bar off entirely.
    EXPECT_EQ (options.progressBar, RenderCommandLine::ProgressBar::never);
    EXPECT_EQ (options.responseFile, juce::File ("/tmp/r.png"));
    EXPECT_EQ (options.rate, 96000.0);
    EXPECT_EQ (options.input, juce::File ("/work/folder/in.wav"));
    EXPECT_EQ (options.output, juce::File ("/work/folder/out/out.flac"));
}

TEST (CommandLine, RefusesWhatItCannotDo)
{
    // Each case gives the arguments and a fragment the error must contain; most include two files
    // so that the option alone causes the refusal.
    const struct { juce::StringArray arguments; const char* message; } cases[] = {
        { {},                                                     "nothing to do" },
        { { "in.wav" },                                           "give an INPUT and an OUTPUT file" },
        { { "a.wav", "b.wav", "c.wav" },                          "give an INPUT and an OUTPUT file" },
        { { "--loud", "a.wav", "b.wav" },                         "unknown option --loud" },
        { { "a.wav", "b.wav", "--block-size", "0" },              "--block-size takes a whole number from 1 to 65536, not \"0\"" },
        { { "a.wav", "b.wav", "--block-size", "65537" },          "--block-size takes a whole number from 1 to 65536" },
        { { "a.wav", "b.wav", "--block-size", "12.5" },           "--block-size takes a whole number" },
        { { "a.wav", "b.wav", "--bits", "12" },                   "--bits takes 8, 16, 24 or 32, not 12" },
        { { "a.wav", "b.wav", "--block-size" },                   "--block-size needs a value" },
        { { "--response", "r.png", "--rate", "1000" },            "--rate takes a sample rate from 8000 to 384000 Hz" },
        { { "--state", "s.bin", "--program", "13", "a.wav", "b.wav" }, "--program takes a whole number from 1 to 12" },
        { { "--state", "s.bin", "--channel", "C", "a.wav", "b.wav" },  "--channel takes A or B, not \"C\"" },
        { { "--program", "2", "a.wav", "b.wav" },                 "add --state FILE" },
        { { "--set", "meqMidFreq=1.6kHz", "a.wav", "b.wav" },     "matches no step; accepted: 0.2 kHz" },
        { { "--set", "eqpHighBoost=12", "a.wav", "b.wav" },       "out of range; accepted: 0 to 10" },
        { { "--preset", "", "a.wav", "b.wav" },                   "--preset needs a file name" },
    };

    for (const auto& c : cases)
    {
        // A fresh RenderCommandLine per case, so no option set by an earlier parse can change the
        // outcome.
        RenderCommandLine options;
        juce::String error;
        EXPECT_FALSE (parse (c.arguments, options, error)) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (error.contains (c.message)) << c.arguments.joinIntoString (" ") << ": \"" << error << "\"";
    }
}

// The framework's argument list also takes "--option=value"; an option without a value refuses one.
TEST (CommandLine, ValuesAfterAnEqualsSign)
{
    RenderCommandLine options;
    juce::String error;
    // Only the first '=' splits an option from its value, so --set=inputVol=+3dB still gives the
    // assignment inputVol=+3dB.
    ASSERT_TRUE (parse ({ "--state=song.state", "--program=3", "--set=inputVol=+3dB", "--set-normalised=eqpHighBoost=0.25",
                          "--rate=96000", "--response=r.csv" }, options, error)) << error;

    EXPECT_EQ (options.stateFile, juce::File ("/work/folder/song.state"));
    EXPECT_EQ (options.program, 2);
    ASSERT_EQ (options.assignments.size(), 2u);
    EXPECT_EQ (options.assignments[0].index, (int) ParameterTable::inputVol);
    EXPECT_FLOAT_EQ (options.assignments[0].value, 0.575f);
    EXPECT_EQ (options.assignments[1].index, (int) ParameterTable::eqpHighBoost);
    EXPECT_FLOAT_EQ (options.assignments[1].value, 0.25f);
    EXPECT_EQ (options.rate, 96000.0);
    // r.csv, unlike /tmp/r.png, is relative and so lands in the working folder.
    EXPECT_EQ (options.responseFile, juce::File ("/work/folder/r.csv"));

    // An empty value after '=' is refused as a missing value, and an unknown option's message
    // quotes the argument whole, with its '=3'.
    const struct { juce::StringArray arguments; const char* message; } refused[] = {
        { { "--overwrite=yes", "a.wav", "b.wav" },    "--overwrite takes no value" },
        { { "--state=", "a.wav", "b.wav" },           "--state needs a file name" },
        { { "--block-size=0", "a.wav", "b.wav" },     "--block-size takes a whole number from 1 to 65536, not \"0\"" },
        { { "--loud=3", "a.wav", "b.wav" },           "unknown option --loud=3" },
    };

    for (const auto& c : refused)
    {
        // Fresh options per case; error is the string left from the accepted parse above and is
        // reused here.
        RenderCommandLine refusedOptions;
        EXPECT_FALSE (parse (c.arguments, refusedOptions, error)) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (error.contains (c.message)) << c.arguments.joinIntoString (" ") << ": \"" << error << "\"";
    }
}
