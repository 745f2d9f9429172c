// The renderer against the processor driven directly, settings from presets and saved states,
// the file formats, and the rules that keep the user's files safe.

#include "RenderTestSupport.h"
#include "tools/render/FactoryPresets.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Deprecated-declaration warnings stay off until the matching end macro at the end of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace render_test;

namespace
{
    // A setting that uses every section, the saturation and both volumes.
    const juce::StringArray busySettings {
        "--set", "meqLowFreq=300 Hz",  "--set", "meqLowPeak=6",
        "--set", "meqMidFreq=1.5 kHz", "--set", "meqMidDip=7",
        "--set", "meqHighFreq=4 kHz",  "--set", "meqHighPeak=5",
        "--set", "eqpLowFreq=60 Hz",   "--set", "eqpLowBoost=6", "--set", "eqpLowAtten=3",
        "--set", "eqpHighBoostFreq=10 kHz", "--set", "eqpHighBoost=4", "--set", "eqpHighBoostBandwidth=3",
        "--set", "eqpHighAttenFreq=20 kHz", "--set", "eqpHighAtten=2",
        "--set", "saturationOn=on", "--set", "inputVol=+4dB", "--set", "outputVol=-3dB", "--set", "phaseOn=on"
    };

    // The same setting through the processor's parameter interface.
    void applyBusySettings (ARO_TQ3AudioProcessor& p)
    {
        using P = ParameterTable;
        // These normalised values must mean the same as busySettings, because the render is
        // compared with this bit for bit. Amounts on the 0 to 10 scale become tenths, so
        // meqLowPeak=6 is 0.6. Changing one list without the other breaks
        // MatchesTheProcessorDrivenDirectly.
        p.setParameter (P::meqLowFreq, 0.25f);   p.setParameter (P::meqLowPeak, 0.6f);
        p.setParameter (P::meqMidFreq, 0.5f);    p.setParameter (P::meqMidDip, 0.7f);
        p.setParameter (P::meqHighFreq, 0.75f);  p.setParameter (P::meqHighPeak, 0.5f);
        p.setParameter (P::eqpLowFreq, 2.0f / 3.0f); p.setParameter (P::eqpLowBoost, 0.6f); p.setParameter (P::eqpLowAtten, 0.3f);
        p.setParameter (P::eqpHighBoostFreq, 4.0f / 6.0f); p.setParameter (P::eqpHighBoost, 0.4f); p.setParameter (P::eqpHighBoostBandwidth, 0.3f);
        p.setParameter (P::eqpHighAttenFreq, 1.0f); p.setParameter (P::eqpHighAtten, 0.2f);
        p.setParameter (P::saturationOn, 1.0f);
        // Matching the response tests' volume comments, 0.6 is +4 dB and 17/40 is -3 dB.
        p.setParameter (P::inputVol, 0.6f);      p.setParameter (P::outputVol, 17.0f / 40.0f);
        p.setParameter (P::phaseOn, 1.0f);
    }

    // The whole file as bytes, used to show that a refused render left the input exactly as it
    // was.
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }
}

//==============================================================================
TEST (Render, MatchesTheProcessorDrivenDirectly)
{
    const struct { int channels; double rate; int blockSize; } cases[] = {
        { 2, 44100.0, 512 },
        { 1, 48000.0, 333 },    // blocks that do not divide the file
        { 2, 96000.0, 64 },     // equalisers at the host rate
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channels) + " channels at " + juce::String (c.rate) + " Hz, blocks of " + juce::String (c.blockSize));
        TempFolder temp;
        // Three quarters of a second plus 17 samples is not a whole number of blocks. At 44100 Hz
        // that gives 33092 samples: 64 blocks of 512 and a last block of 324.
        const auto signal = testSignal (c.channels, (int) (c.rate * 0.75) + 17, c.rate);
        // Written as 32-bit float so that the file the tool reads holds exactly the samples the
        // reference processes.
        writeAudio (temp["in.wav"], signal, c.rate, 32);

        auto arguments = busySettings;
        // The tool gets the same block size as the reference, because matching bit for bit relies
        // on the same division into blocks.
        arguments.addArray ({ "--block-size", juce::String (c.blockSize), temp["in.wav"].getFullPathName(), temp["out.wav"].getFullPathName() });
        const auto run = runTool (arguments);
        ASSERT_EQ (run.status, 0) << run.err;

        // A fresh processor set through the parameter interface, so the command-line route and the
        // direct route to one setting are compared.
        ARO_TQ3AudioProcessor direct;
        applyBusySettings (direct);
        const auto expected = processDirectly (direct, signal, c.rate, c.blockSize);

        const auto written = readAudio (temp["out.wav"]);
        EXPECT_EQ (written.rate, c.rate);
        EXPECT_TRUE (written.floatingPoint);
        // Matching bit for bit also needs float data from input to output, which is why
        // floatingPoint is checked above.
        EXPECT_EQ (maximumDifferenceInSteps (written.buffer, expected, 1.0e-30), 0) << "not bit for bit";

        // The saturation and gains made a difference, so the comparison means something.
        EXPECT_GT (maximumDifferenceInSteps (written.buffer, signal, 1.0e-3), 10);
    }
}

TEST (Render, WritesEachFormatAtTheChosenOrMatchingDepth)
{
    const struct { const char* output; int inputBits; const char* bitsOption; int expectedBits; } cases[] = {
        { "out.flac", 24, nullptr, 24 },   // as the input
        { "out.aiff", 16, nullptr, 16 },
        { "out.wav",  24, "16",    16 },   // as asked
        { "out.flac", 32, nullptr, 24 },   // FLAC cannot hold float: 24 bits, with a note
        { "out.aif",  24, "8",     8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.output) + " from " + juce::String (c.inputBits) + " bits");
        TempFolder temp;
        constexpr double rate = 44100.0;
        // The input depth varies by case. 32 bits makes a float file.
        writeAudio (temp["in.wav"], testSignal (2, 20000, rate, 0.3f), rate, c.inputBits);
        // The reference processes the input as read back from the file, so both sides share the
        // quantisation of the 16- and 24-bit inputs.
        const auto input = readAudio (temp["in.wav"]);

        juce::StringArray arguments { "--set", "eqpLowBoost=5", temp["in.wav"].getFullPathName(), temp[c.output].getFullPathName() };

        if (c.bitsOption != nullptr)
            arguments.addArray ({ "--bits", c.bitsOption });

        const auto run = runTool (arguments);
        ASSERT_EQ (run.status, 0) << run.err;
        // The "cannot hold" note must appear for the 32-bit input and for no other case.
        EXPECT_EQ (juce::String (run.err).contains ("cannot hold"), c.inputBits == 32) << run.err;

        ARO_TQ3AudioProcessor direct;
        // The command line's eqpLowBoost=5 is 0.5 here.
        direct.setParameter (ParameterTable::eqpLowBoost, 0.5f);
        const auto expected = processDirectly (direct, input.buffer, rate, 512);

        const auto written = readAudio (temp[c.output]);
        EXPECT_EQ (written.bits, c.expectedBits);
        EXPECT_EQ (written.rate, rate);
        // The step is 2^(1 - bits), one quantisation step of the output: 2^-15 for 16 bits and
        // 2^-7 for 8. The written file may differ from the float reference by at most one such
        // step.
        EXPECT_LE (maximumDifferenceInSteps (written.buffer, expected, std::ldexp (1.0, 1 - c.expectedBits)), 1);
        // The summary names the depth actually written, which is 24 for the float input going to
        // FLAC.
        EXPECT_TRUE (juce::String (run.out).contains ("written as " + juce::String (c.expectedBits) + "-bit")) << run.out;
    }
}

TEST (Render, SummaryGivesPeakAndRmsOfInputAndOutput)
{
    TempFolder temp;
    // A full-scale square wave at half level: peak -6.02 dBFS, RMS -6.02 dBFS.
    juce::AudioBuffer<float> square (1, 4800);

    for (int i = 0; i < square.getNumSamples(); ++i)
        square.setSample (0, i, (i / 50) % 2 == 0 ? 0.5f : -0.5f);

    writeAudio (temp["in.wav"], square, 48000.0, 32);
    const auto run = runTool ({ "--set", "bypass=off",
                                temp["in.wav"].getFullPathName(), temp["out.wav"].getFullPathName() });
    ASSERT_EQ (run.status, 0) << run.err;

    // Bypassed, so input and output are the same signal.
    EXPECT_NE (run.out.find ("  input        -6.02       -6.02"), std::string::npos) << run.out;
    EXPECT_NE (run.out.find ("  output       -6.02       -6.02"), std::string::npos) << run.out;
    // No sample goes past full scale here, so there must be no clipping warning.
    EXPECT_EQ (run.out.find ("clipped"), std::string::npos) << run.out;

    // 12 dB louder into a 16-bit file: every sample is beyond full scale, and the user is told.
    // At 96 kHz with both equalisers off the signal passes untouched apart from the volume.
    writeAudio (temp["in96.wav"], square, 96000.0, 32);
    const auto loud = runTool ({ "--set", "outputVol=+12dB", "--set", "meqOn=off", "--set", "eqpOn=off", "--bits", "16",
                                 temp["in96.wav"].getFullPathName(), temp["loud.wav"].getFullPathName() });
    ASSERT_EQ (loud.status, 0) << loud.err;
    // 12 dB up from -6.02 dB is 5.98 dB. The summary reports this level even though the file
    // itself is clipped.
    EXPECT_NE (loud.out.find ("  output        5.98        5.98"), std::string::npos) << loud.out;
    // Every one of the 4800 samples is past full scale, so every one is counted.
    EXPECT_NE (loud.out.find ("warning: 4800 output samples were beyond full scale and were clipped"), std::string::npos) << loud.out;
    // The clipped 16-bit file peaks at exactly full scale.
    EXPECT_EQ (readAudio (temp["loud.wav"]).buffer.getMagnitude (0, 4800), 1.0f);
}

TEST (Render, ProgressBarForLongFilesOrWhenAskedAndOnlyOnATerminal)
{
    TempFolder temp;
    constexpr double rate = 8000.0;
    writeAudio (temp["short.wav"], testSignal (1, (int) (rate * 4.0), rate), rate, 16);
    // At 8 kHz the files last 4 s and 6 s. The cases show that the point where the bar turns
    // itself on lies between them.
    writeAudio (temp["long.wav"], testSignal (1, (int) (rate * 6.0), rate), rate, 16);

    enum Shown { nothing, bar, lines };
    // On a terminal a bar appears for a long file or with --progress. In a log the same inputs
    // give two plain lines instead. --quiet silences both.
    const struct { const char* input; const char* option; bool terminal; Shown shown; } cases[] = {
        { "short.wav", nullptr,      true,  nothing },
        { "long.wav",  nullptr,      true,  bar },
        { "short.wav", "--progress", true,  bar },
        { "long.wav",  "--quiet",    true,  nothing },
        { "long.wav",  nullptr,      false, lines },
        { "short.wav", "--progress", false, lines },
        { "long.wav",  "--quiet",    false, nothing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.input) + " " + (c.option ? c.option : "") + (c.terminal ? " on a terminal" : " in a log"));
        // --overwrite is needed because every case writes the same out.wav.
        juce::StringArray arguments { temp[c.input].getFullPathName(), temp["out.wav"].getFullPathName(), "--overwrite" };

        if (c.option != nullptr)
            arguments.add (c.option);

        const auto run = runTool (arguments, nullptr, c.terminal);
        ASSERT_EQ (run.status, 0) << run.err;
        // A bar is recognised by its 100% mark and by the carriage return that redraws it in
        // place. Neither may appear in any other mode.
        EXPECT_EQ (run.err.find ("] 100%") != std::string::npos, c.shown == bar) << run.err;
        EXPECT_EQ (run.err.find ('\r') != std::string::npos, c.shown == bar) << run.err;

        // One decimal place, as in "6.0", matching the log's text.
        const auto seconds = juce::String (juce::String (c.input) == "long.wav" ? 6.0 : 4.0, 1).toStdString();
        const auto logLines = "  rendering " + seconds + " s of audio\n  rendered " + seconds + " s\n";
        // In log mode the error stream must hold exactly these two lines and nothing more.
        EXPECT_EQ (run.err == logLines, c.shown == lines) << run.err;
    }
}

//==============================================================================
TEST (Render, PresetThroughTheRendererSoundsAsThroughTheParameterInterface)
{
    TempFolder temp;
    // The factory presets are installed as files, so the tool loads them from disk while the
    // reference applies the table directly.
    const auto report = FactoryPresets::install (temp["presets"]);
    ASSERT_TRUE (report.ok()) << report.error;

    constexpr double rate = 48000.0;
    const auto signal = testSignal (2, 24000, rate);
    writeAudio (temp["in.wav"], signal, rate, 32);

    for (const auto& preset : FactoryPresets::all())
    {
        SCOPED_TRACE (preset.relativePath());
        // Deleted on each pass because the tool refuses an existing output unless --overwrite is
        // given.
        temp["out.wav"].deleteFile();
        const auto run = runTool ({ "--preset", temp["presets"].getChildFile (preset.relativePath()).getFullPathName(),
                                    temp["in.wav"].getFullPathName(), temp["out.wav"].getFullPathName() });
        ASSERT_EQ (run.status, 0) << run.err;
        // The summary must name the preset it loaded.
        EXPECT_NE (run.out.find (preset.name), std::string::npos) << run.out;

        // The table's values set one by one, without any file in between.
        ARO_TQ3AudioProcessor direct;
        juce::String error;
        // apply fills the error string when it fails, and the ASSERT message shows it.
        ASSERT_TRUE (FactoryPresets::apply (preset, direct, error)) << error;
        const auto expected = processDirectly (direct, signal, rate, 512);

        EXPECT_EQ (maximumDifferenceInSteps (readAudio (temp["out.wav"]).buffer, expected, 1.0e-30), 0);
    }
}

TEST (Render, PresetResultsAreReported)
{
    TempFolder temp;
    writeAudio (temp["in.wav"], testSignal (1, 1000, 44100.0), 44100.0, 16);

    ARO_TQ3AudioProcessor writer;
    writer.setParameter (ParameterTable::meqMidDip, 0.4f);
    // A real preset document from the processor. It is edited below to make the failing cases.
    auto document = writer.createPresetDocument();

    auto properties = document->getChildByName ("Properties");
    // Written twice: first with only the version raised, then with the product identifier changed
    // as well.
    properties->setAttribute ("presetVersion", "1.1");
    document->writeTo (temp["newer.atqp"]);
    properties->setAttribute ("deviceProductID", "com.brinta.OTHER");
    document->writeTo (temp["other.atqp"]);
    temp["garbage.atqp"].replaceWithText ("not a document");

    const struct { const char* preset; int status; const char* message; } cases[] = {
        { "newer.atqp",   0, "was saved by a newer version of ARO-TQ3; the values this version knows were loaded" },
        { "other.atqp",   1, "is a preset of another product; nothing was loaded" },
        { "garbage.atqp", 1, "is not an ARO-TQ3 preset file" },
        { "missing.atqp", 1, "cannot find the preset" },
    };

    for (const auto& c : cases)
    {
        temp["out.wav"].deleteFile();
        const auto run = runTool ({ "--preset", temp[c.preset].getFullPathName(), temp["in.wav"].getFullPathName(), temp["out.wav"].getFullPathName() });
        EXPECT_EQ (run.status, c.status) << c.preset;
        EXPECT_NE (run.err.find (c.message), std::string::npos) << c.preset << ": " << run.err;
        EXPECT_EQ (temp["out.wav"].existsAsFile(), c.status == 0) << c.preset;
    }
}

// A preset named by its path inside the preset folder, as the plug-in's menu shows it; names
// that leave the folder are not followed there.
TEST (Render, PresetNamesAreLookedUpInsideThePresetFolder)
{
    TempFolder temp;

    // The documents folder follows HOME; it is put back when the test ends.
    struct HomeFolder
    {
        // Saves HOME, or an empty string when it is unset, and points HOME at the temporary folder
        // so that presetFolder() resolves inside it.
        explicit HomeFolder (const juce::File& f)  : previous (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "")
        {
            ::setenv ("HOME", f.getFullPathName().toRawUTF8(), 1);
        }

        // Put back when the test's scope ends, including after a failed ASSERT.
        ~HomeFolder()   { ::setenv ("HOME", previous.c_str(), 1); }

        std::string previous;
    } home (temp.folder);

    const auto presetFolder = ARO_TQ3AudioProcessor::presetFolder();
    // Stops the test before it installs anything into the user's real preset folder.
    ASSERT_TRUE (presetFolder.isAChildOf (temp.folder)) << presetFolder.getFullPathName();
    ASSERT_TRUE (FactoryPresets::install (presetFolder).ok());

    // A good preset just outside the folder.
    const auto& preset = FactoryPresets::all().back();
    // A copy of a valid preset, so the refusal below can come only from the path leaving the
    // folder, not from the file's content.
    ASSERT_TRUE (presetFolder.getSiblingFile ("outside.atqp").replaceWithText (presetFolder.getChildFile (preset.relativePath()).loadFileAsString()));

    writeAudio (temp["in.wav"], testSignal (2, 4000, 44100.0), 44100.0, 24);

    // The relative path is resolved inside the preset folder, and the render succeeds.
    auto run = runTool ({ "--preset", preset.relativePath(), temp["in.wav"].getFullPathName(), temp["a.wav"].getFullPathName() });
    EXPECT_EQ (run.status, 0) << run.err;

    run = runTool ({ "--preset", "../outside.atqp", temp["in.wav"].getFullPathName(), temp["b.wav"].getFullPathName() });
    EXPECT_EQ (run.status, 1);
    EXPECT_NE (run.err.find ("cannot find the preset ../outside.atqp"), std::string::npos) << run.err;
}

TEST (Render, SavedStateGivesItsProgramAndChannel)
{
    TempFolder temp;
    constexpr double rate = 44100.0;
    const auto signal = testSignal (2, 15000, rate);
    writeAudio (temp["in.wav"], signal, rate, 32);

    // A session: program 4 with different settings on A and B, B active; program 1 untouched.
    ARO_TQ3AudioProcessor session;
    // Index 3 is the program the command line calls 4.
    session.setCurrentProgram (3);
    session.setParameter (ParameterTable::eqpHighBoost, 0.7f);
    // Settings made before this go to A and those after it go to B, so A holds eqpHighBoost and B
    // holds meqLowPeak and outputVol.
    session.setActiveChannel (1);
    session.setParameter (ParameterTable::meqLowPeak, 0.9f);
    session.setParameter (ParameterTable::outputVol, 0.3f);

    juce::MemoryBlock chunk;
    // The binary chunk a host stores. The XML text of the same state is written next, so both
    // kinds of file are tried.
    session.getStateInformation (chunk);
    ASSERT_TRUE (temp["session.state"].replaceWithData (chunk.getData(), chunk.getSize()));
    ASSERT_TRUE (temp["session.xml"].replaceWithText (session.createStateDocument()->toString()));

    // The expected values of the three parameters that were touched. A parameter not touched on a
    // channel keeps its default, 0 for the first two and 0.5 for outputVol.
    const struct { const char* file; juce::StringArray choice; float eqpHighBoost, meqLowPeak, outputVol; } cases[] = {
        { "session.state", {},                                   0.0f, 0.9f, 0.3f },   // as saved: program 4, B
        { "session.xml",   {},                                   0.0f, 0.9f, 0.3f },   // the state as plain XML
        { "session.state", { "--channel", "A" },                 0.7f, 0.0f, 0.5f },
        { "session.state", { "--program", "1", "--channel", "B" }, 0.0f, 0.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.file) + " " + c.choice.joinIntoString (" "));
        temp["out.wav"].deleteFile();
        auto arguments = c.choice;
        arguments.addArray ({ "--state", temp[c.file].getFullPathName(), temp["in.wav"].getFullPathName(), temp["out.wav"].getFullPathName() });
        const auto run = runTool (arguments);
        ASSERT_EQ (run.status, 0) << run.err;

        ARO_TQ3AudioProcessor direct;
        direct.setParameter (ParameterTable::eqpHighBoost, c.eqpHighBoost);
        direct.setParameter (ParameterTable::meqLowPeak, c.meqLowPeak);
        direct.setParameter (ParameterTable::outputVol, c.outputVol);
        const auto expected = processDirectly (direct, signal, rate, 512);
        EXPECT_EQ (maximumDifferenceInSteps (readAudio (temp["out.wav"]).buffer, expected, 1.0e-30), 0);
    }

    // A file that is not a valid state must fail with status 1.
    temp["bad.state"].replaceWithText ("VC2! but nothing else");
    const auto run = runTool ({ "--state", temp["bad.state"].getFullPathName(), temp["in.wav"].getFullPathName(), temp["out2.wav"].getFullPathName() });
    EXPECT_EQ (run.status, 1);
    EXPECT_NE (run.err.find ("is not an ARO-TQ3 state"), std::string::npos) << run.err;
}

//==============================================================================
TEST (NoLoss, BadInputGivesAClearErrorAndWritesNothing)
{
    TempFolder temp;
    writeAudio (temp["in.wav"], testSignal (2, 1000, 44100.0), 44100.0, 16);
    writeAudio (temp["quad.wav"], testSignal (4, 1000, 44100.0), 44100.0, 16);
    temp["text.wav"].replaceWithText ("RIFF? no, just text");
    // Each file gives one failure: a missing path, text posing as WAV, a folder, and a
    // four-channel file.
    temp["folder"].createDirectory();

    const auto in = temp["in.wav"].getFullPathName();

    const struct { juce::StringArray arguments; const char* message; } cases[] = {
        { { temp["missing.wav"].getFullPathName(), temp["out.wav"].getFullPathName() }, "cannot find the input" },
        { { temp["text.wav"].getFullPathName(), temp["out.wav"].getFullPathName() },    "not a WAV, AIFF or FLAC audio file" },
        { { temp["folder"].getFullPathName(), temp["out.wav"].getFullPathName() },      "is not a file" },
        { { temp["quad.wav"].getFullPathName(), temp["out.wav"].getFullPathName() },    "has 4 channels; ARO-TQ3 processes mono and stereo files" },
        { { in, temp["out.mp3"].getFullPathName() },                                  "the output must end in .wav, .aif, .aiff or .flac" },
        { { in, temp["out"].getFullPathName() },                                      "the output must end in" },
        { { in, temp["nowhere/out.wav"].getFullPathName() },                           "does not exist" },
        { { in, temp["float.wav"].getFullPathName(), "--bits", "32" },                 nullptr },   // fine: float WAV
        { { in, temp["out.flac"].getFullPathName(), "--bits", "32" },                  "FLAC files take 16, 24 bits per sample, not 32" },
    };

    for (const auto& c : cases)
    {
        // The listings before and after each run show that a failed run neither created nor
        // removed anything.
        const auto before = temp.names();
        const auto run = runTool (c.arguments);

        // The one case meant to pass writes a float WAV. It is deleted so the next case starts
        // from the same listing.
        if (c.message == nullptr)
        {
            EXPECT_EQ (run.status, 0) << run.err;
            // The output's name is what follows the last slash of the second argument.
            temp[c.arguments[1].fromLastOccurrenceOf ("/", false, false)].deleteFile();
            continue;
        }

        EXPECT_EQ (run.status, 1) << c.arguments.joinIntoString (" ");
        EXPECT_NE (run.err.find (c.message), std::string::npos) << run.err;
        EXPECT_EQ (temp.names(), before) << "files appeared or went: " << run.err;
    }
}

TEST (NoLoss, TheOutputMayNotBeTheInput)
{
    TempFolder temp;
    writeAudio (temp["in.wav"], testSignal (2, 1000, 44100.0), 44100.0, 16);
    const auto original = bytesOf (temp["in.wav"]);

    temp["sub"].createDirectory();
    // A symbolic link and a hard link: different paths to the same file as in.wav.
    ASSERT_TRUE (temp["in.wav"].createSymbolicLink (temp["link.wav"], false));
    ASSERT_EQ (::link (temp["in.wav"].getFullPathName().toRawUTF8(), temp["hard.wav"].getFullPathName().toRawUTF8()), 0);

    // Four spellings of the input's path: direct, through "..", through the symbolic link, and
    // through the hard link. Each must be recognised as the input, with and without --overwrite.
    const juce::String spellings[] = {
        temp["in.wav"].getFullPathName(),
        temp.folder.getFullPathName() + "/sub/../in.wav",
        temp["link.wav"].getFullPathName(),
        temp["hard.wav"].getFullPathName(),
    };

    for (const auto& output : spellings)
    {
        for (const bool overwrite : { false, true })
        {
            juce::StringArray arguments { temp["in.wav"].getFullPathName(), output };

            if (overwrite)
                arguments.add ("--overwrite");

            const auto run = runTool (arguments);
            EXPECT_EQ (run.status, 1) << output;
            EXPECT_NE (run.err.find ("is the input file"), std::string::npos) << output << ": " << run.err;
        }
    }

    // The input's bytes are unchanged, and no file was added or removed.
    EXPECT_EQ (bytesOf (temp["in.wav"]), original);
    EXPECT_EQ (temp.names(), juce::StringArray ({ "hard.wav", "in.wav", "link.wav", "sub" }));
}

TEST (NoLoss, AnExistingOutputIsReplacedOnlyWhenAsked)
{
    TempFolder temp;
    writeAudio (temp["in.wav"], testSignal (2, 1000, 44100.0), 44100.0, 16);
    // Stands in place of a user's own file at the output path.
    temp["out.wav"].replaceWithText ("the user's own file");

    auto run = runTool ({ temp["in.wav"].getFullPathName(), temp["out.wav"].getFullPathName() });
    EXPECT_EQ (run.status, 1);
    EXPECT_NE (run.err.find ("exists; add --overwrite to replace it"), std::string::npos) << run.err;
    EXPECT_EQ (temp["out.wav"].loadFileAsString(), "the user's own file");

    // The response plot follows the same rule.
    temp["r.png"].replaceWithText ("a picture");
    // With no input, --response only writes a plot. An existing picture is refused just the same.
    run = runTool ({ "--response", temp["r.png"].getFullPathName() });
    EXPECT_EQ (run.status, 1);
    EXPECT_EQ (temp["r.png"].loadFileAsString(), "a picture");

    run = runTool ({ temp["in.wav"].getFullPathName(), temp["out.wav"].getFullPathName(), "--overwrite" });
    ASSERT_EQ (run.status, 0) << run.err;
    // 1000 samples shows that the render replaced the text file.
    EXPECT_EQ (readAudio (temp["out.wav"]).buffer.getNumSamples(), 1000);
    EXPECT_EQ (temp.names(), juce::StringArray ({ "in.wav", "out.wav", "r.png" }));
}

TEST (NoLoss, AnInterruptedRenderLeavesNoPartialFile)
{
    TempFolder temp;
    writeAudio (temp["in.wav"], testSignal (2, 48000, 48000.0), 48000.0, 24);
    temp["old.wav"].replaceWithText ("the previous render");
    // Already true, so the tool sees the request to stop before it finishes a block.
    const std::atomic<bool> stop { true };   // as if Ctrl-C came during the first block

    // Both a fresh name and an existing file. Neither may be created or changed.
    for (const char* output : { "new.wav", "old.wav" })
    {
        const auto run = runTool ({ temp["in.wav"].getFullPathName(), temp[output].getFullPathName(), "--overwrite" }, &stop);
        // 130 is the usual shell status for a process ended by SIGINT (128 + 2).
        EXPECT_EQ (run.status, 130);
        EXPECT_NE (run.err.find ("interrupted; nothing was written to"), std::string::npos) << run.err;
    }

    EXPECT_EQ (temp["old.wav"].loadFileAsString(), "the previous render");
    EXPECT_EQ (temp.names(), juce::StringArray ({ "in.wav", "old.wav" }));
}

// The installed program, stopped by a signal half way through a long file.
TEST (NoLoss, TheProgramStoppedBySigintLeavesNoPartialFile)
{
    TempFolder temp;
    constexpr double rate = 48000.0;
    // 40 s of stereo at 48 kHz, so the render is still running when the signal arrives.
    writeAudio (temp["in.wav"], testSignal (2, (int) (rate * 40.0), rate, 0.2f), rate, 16);

    const auto program = juce::String (TQ3_RENDER_PROGRAM).toStdString();
    const auto input = temp["in.wav"].getFullPathName().toStdString();
    const auto output = temp["out.wav"].getFullPathName().toStdString();

    // The child replaces itself with the tool. _exit after a failed execl keeps the child from
    // returning into the test, where destructors such as TempFolder's would delete the shared
    // folder.
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);

    if (child == 0)
    {
        // Tiny blocks make the render slow enough to be caught in the middle.
        ::execl (program.c_str(), program.c_str(), "--quiet", "--block-size", "2", input.c_str(), output.c_str(), (char*) nullptr);
        ::_exit (127);
    }

    // Wait until the unfinished file is there, then interrupt.
    bool started = false;

    // Polls up to 400 times at 10 ms, about 4 s, for the tool's temporary file, whose name starts
    // with .out_temp. Its presence shows that writing has begun.
    for (int i = 0; i < 400 && ! started; ++i)
    {
        for (const auto& name : temp.names())
            started = started || name.startsWith (".out_temp");

        if (! started)
            juce::Thread::sleep (10);
    }

    ::kill (child, SIGINT);
    int status = 0;
    // Reaps the child, so no zombie is left, and collects its exit status.
    ASSERT_EQ (::waitpid (child, &status, 0), child);

    EXPECT_TRUE (started) << "the render never began writing";
    // The tool must catch SIGINT and exit normally with 130, not be killed by the signal, so that
    // it can delete its temporary file first.
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 130);
    // Only the input remains: neither out.wav nor the temporary file.
    EXPECT_EQ (temp.names(), juce::StringArray ({ "in.wav" }));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
