/*
 * Carries out one run of the render command line. RenderCommandLine parses the arguments first.
 * run then handles the listing and file-writing options that need no processor, and builds one
 * ARO_TQ3AudioProcessor only when audio or a response is asked for. applySettings brings that
 * processor into the requested setting in the order state, program, channel, preset and single
 * controls, so each later step overrides the earlier ones. The same processor feeds
 * OfflineRenderer and then writeResponse, which measures at the rendered input's rate when no rate
 * is given. Results go to `out`, messages and progress to `err`, and each failure ends the run
 * with one of the ExitStatus values.
 */
#include "tools/render/RenderTool.h"
#include "tools/render/DemoSignal.h"
#include "tools/render/FactoryPresets.h"
#include "tools/render/FrequencyResponse.h"
#include "tools/render/OfflineRenderer.h"
#include "tools/render/ResponsePlot.h"
#include "processor/SafeFile.h"
#include <cmath>
#include <iomanip>

// Deprecated-declaration warnings are silenced for GCC-like compilers from here to the matching
// end at the bottom of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Used for the demo signal and the response when neither --rate nor a rendered input gives a
    // rate.
    constexpr double defaultRate = 48000.0;
    constexpr int demoSignalBits = 24;

    // A state file is a small XML document in a binary frame; anything much larger is not one.
    constexpr juce::int64 largestStateFile = PatchDocument::maximumTextBytes + 4096;

    // Lets juce::String values go straight into the std::ostream chains below, converted through
    // toStdString.
    std::ostream& operator<< (std::ostream& stream, const juce::String& text)
    {
        return stream << text.toStdString();
    }

    juce::String decibelsFullScale (double level)
    {
        // Zero or negative levels have no logarithm, so silence prints as -inf; otherwise this is
        // 20·log10 with two decimals, so a peak of 0.5 prints as -6.02.
        if (level <= 0.0)
            return "-inf";

        return juce::String (20.0 * std::log10 (level), 2);
    }

    /** The progress on stderr. On a terminal, a bar redrawn in place when the percentage
        changes; in a log, a line when the rendering starts and one when it is complete. */
    class ProgressBar
    {
    public:
        ProgressBar (std::ostream& s, bool onTerminal) : stream (s), terminal (onTerminal) {}

        void show (double fraction, double totalSeconds)
        {
            // Clamped to 0..100 so fractions slightly outside 0..1 still give a valid bar; because
            // of floor, 100% shows only when the fraction reaches 1.
            const int percent = juce::jlimit (0, 100, (int) std::floor (fraction * 100.0));

            // Redrawing only on a new whole percent keeps the output small however often the
            // renderer reports.
            if (percent == lastPercent)
                return;

            if (! terminal)
            {
                // lastPercent starts at -1, so the first call in a log writes the start line;
                // after that, a line is written again only when the percentage reaches 100.
                if (lastPercent < 0)
                    stream << "  rendering " << juce::String (totalSeconds, 1) << " s of audio\n" << std::flush;

                if (percent == 100)
                    stream << "  rendered " << juce::String (totalSeconds, 1) << " s\n" << std::flush;

                lastPercent = percent;
                return;
            }

            lastPercent = percent;
            constexpr int barWidth = 40;
            // With 40 cells, 37% fills 37·40/100 = 14 cells by integer division and leaves 26
            // dots.
            const int filled = percent * barWidth / 100;

            // The carriage return moves back to the start of the line, so each draw overwrites the
            // previous bar instead of adding lines.
            stream << "\r  [" << std::string ((size_t) filled, '#') << std::string ((size_t) (barWidth - filled), '.') << "] "
                   << std::setw (3) << percent << "%  " << juce::String (fraction * totalSeconds, 1) << " / "
                   << juce::String (totalSeconds, 1) << " s" << std::flush;
        }

        void finish()
        {
            // Ends the redrawn bar's line so that later output starts on a new one; nothing is
            // needed in a log or when no bar was ever drawn.
            if (terminal && lastPercent >= 0)
                stream << "\n" << std::flush;
        }

    private:
        std::ostream& stream;
        const bool terminal;
        // -1 means nothing has been shown yet, which both show and finish test for.
        int lastPercent = -1;
    };

    juce::String channelsText (int channels)
    {
        // Any count other than 1 is printed as stereo.
        return channels == 1 ? "mono" : "stereo";
    }

    void printParameters (std::ostream& out)
    {
        out << "Controls (--set ID=VALUE in these units, or --set-normalised ID=0..1):\n";

        // One line per control: the id padded to 23 columns, the values --set accepts, and the
        // default in the table's own text.
        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const juce::String id (ParameterTable::id (i));
            out << "  " << id.paddedRight (' ', 23) << ParameterValueParser::acceptedValues (i)
                << "   (default " << ParameterTable::valueText (i, ParameterTable::defaultValue (i)) << ")\n";
        }
    }

    bool loadState (const juce::File& file, ARO_TQ3AudioProcessor& processor, juce::String& error)
    {
        if (! file.existsAsFile())
        {
            error = "cannot find the state file " + file.getFullPathName();
            return false;
        }

        // Checked before loading, so an oversized file is rejected without being read into memory.
        if (file.getSize() > largestStateFile)
        {
            error = file.getFullPathName() + " is too large to be an ARO-TQ3 state";
            return false;
        }

        juce::MemoryBlock data;

        if (! file.loadFileAsData (data))
        {
            error = "cannot read the state file " + file.getFullPathName();
            return false;
        }

        // A host's chunk: the binary frame around the state document, read as the host reads it.
        if (auto document = PatchDocument::fromBinary (data.getData(), (int) data.getSize()))
        {
            // The binary form is accepted only when the document inside carries the state's root
            // tag; the whole raw data, frame included, then goes to setStateInformation.
            if (PatchDocument::hasTag (*document, PatchDocument::rootTag))
            {
                processor.setStateInformation (data.getData(), (int) data.getSize());
                return true;
            }
        }

        // The state document as plain XML text.
        if (auto document = PatchDocument::parse (juce::String::createStringFromData (data.getData(), (int) data.getSize())))
        {
            // Text that parses but has another root tag falls through to the error below, as does
            // anything neither form can read.
            if (PatchDocument::hasTag (*document, PatchDocument::rootTag))
            {
                processor.loadStateDocument (std::move (document));
                return true;
            }
        }

        error = file.getFullPathName() + " is not an ARO-TQ3 state (neither a host state chunk nor a "
              + juce::String (PatchDocument::rootTag) + " document)";
        return false;
    }
}

//==============================================================================
juce::File RenderTool::findPreset (const juce::String& path, const juce::File& workingFolder)
{
    // getChildFile resolves a relative path against the working folder; an absolute path is used
    // as it is.
    const auto direct = workingFolder.getChildFile (path);

    if (direct.existsAsFile())
        return direct;

    // A name inside the preset folder goes through the folder's containment check.
    const auto inFolder = ARO_TQ3AudioProcessor::resolvePresetFile (path);

    // An empty File means the path was refused or could not be resolved, so that is tested before
    // existence.
    if (inFolder != juce::File() && inFolder.existsAsFile())
        return inFolder;

    // An empty File tells the caller that nothing was found.
    return {};
}

bool RenderTool::applySettings (const RenderCommandLine& options, ARO_TQ3AudioProcessor& processor,
                                juce::String& title, juce::String& warning, juce::String& error)
{
    // The fallback title when neither a state nor a preset names the setting.
    title = "ARO-TQ3";

    if (options.stateFile != juce::File())
    {
        // The state is loaded first, so the program, channel, preset and --set steps that follow
        // all act on top of it.
        if (! loadState (options.stateFile, processor, error))
            return false;

        // Applied only together with a state file; -1 keeps the program the state selects.
        if (options.program >= 0)
            processor.setCurrentProgram (options.program);

        if (options.channel >= 0)
        {
            // As the editor's A/B switch: the chosen channel's values become the live ones.
            processor.setActiveChannel (options.channel);

            for (int i = 0; i < ARO_TQ3AudioProcessor::numParameters; ++i)
                processor.setParameter (i, processor.getParameter (i));
        }

        // With a state, the title is the current program's name and channel: a program named Vocal
        // on channel B gives "Vocal (B)".
        title = processor.getProgramName (processor.getCurrentProgram()) + " ("
              + juce::String (processor.getActiveChannel() == 0 ? "A" : "B") + ")";
    }

    if (options.presetPath.isNotEmpty())
    {
        // The preset path is resolved against the process's current folder, not against the folder
        // handed to parse.
        const auto file = findPreset (options.presetPath, juce::File::getCurrentWorkingDirectory());

        if (file == juce::File())
        {
            error = "cannot find the preset " + options.presetPath + " (looked in the current folder and in "
                  + ARO_TQ3AudioProcessor::presetFolder().getFullPathName() + ")";
            return false;
        }

        // The preset loads after the state, so its values replace the state's for whatever it
        // sets.
        switch (processor.loadPresetDocument (PatchDocument::parseFile (file)))
        {
            case presetLoaded:
                break;

            // Not an error: the known values were loaded, and the warning goes back for run to
            // print as a note.
            case presetFromNewerVersion:
                warning = file.getFullPathName() + " was saved by a newer version of ARO-TQ3; the values this version knows were loaded";
                break;

            case presetOfAnotherProduct:
                error = file.getFullPathName() + " is a preset of another product; nothing was loaded";
                return false;

            case presetNotLoaded:
            default:
                error = file.getFullPathName() + " is not an ARO-TQ3 preset file";
                return false;
        }

        // The preset's file name without its extension replaces any title taken from the state.
        title = file.getFileNameWithoutExtension();
    }

    for (const auto& assignment : options.assignments)
    {
        // Notes from parsing an assignment go straight to std::cerr, not to the err stream run was
        // given.
        if (assignment.note.isNotEmpty())
            std::cerr << "aro-tq3-render: " << assignment.note << std::endl;

        // Assignments apply last and in command-line order, so a later --set of the same control
        // wins.
        processor.setParameter (assignment.index, assignment.value);
    }

    // With the title Bright and two --set options the title becomes "Bright + 2 changes"; a single
    // one gives "+ 1 change".
    if (! options.assignments.empty())
        title << " + " << juce::String ((int) options.assignments.size())
              << (options.assignments.size() == 1 ? " change" : " changes");

    return true;
}

bool RenderTool::writeResponse (ARO_TQ3AudioProcessor& processor, const juce::File& file, double rate, int blockSize,
                                const juce::String& title, bool overwrite, const juce::File& input, juce::String& error)
{
    // Lower-cased so that .PNG or .Csv choose the same format.
    const auto extension = file.getFileExtension().toLowerCase();

    if (extension != ".png" && extension != ".csv")
    {
        error = "cannot write " + file.getFileName() + ": the response is written as .png or .csv";
        return false;
    }

    // The output is checked before any measuring, so a refused path costs no work; the input file
    // is passed to the check too.
    if (auto problem = OfflineRenderer::checkOutput (input, file, overwrite); problem.isNotEmpty())
    {
        error = problem;
        return false;
    }

    const auto values = FrequencyResponse::valuesOf (processor);
    // Measured from the processor's current values at the given rate and block size, so it
    // reflects every setting applied before.
    const auto points = FrequencyResponse::measure (values, rate, blockSize);

    if (extension == ".csv")
    {
        // Converted to std::string to hand writeWholeFile a byte buffer and its length.
        const auto text = ResponsePlot::csv (points).toStdString();
        return SafeFile::writeWholeFile (file, text.data(), text.size(), overwrite, error);
    }

    const auto image = ResponsePlot::draw (points, ResponsePlot::describe (values, title, rate));
    // The PNG is encoded in memory first, so the file is written in one call and nothing is
    // written if encoding fails.
    juce::MemoryOutputStream png;

    if (! juce::PNGImageFormat().writeImageToStream (image, png))
    {
        error = "cannot encode the picture";
        return false;
    }

    return SafeFile::writeWholeFile (file, png.getData(), png.getDataSize(), overwrite, error);
}

bool RenderTool::writeDemoSignal (const juce::File& file, double rate, bool overwrite, juce::String& error)
{
    // Only .wav is accepted, compared case-insensitively.
    if (file.getFileExtension().toLowerCase() != ".wav")
    {
        error = "the demo signal is written as a .wav file";
        return false;
    }

    // No input file is involved, so an empty File is passed.
    if (auto problem = OfflineRenderer::checkOutput ({}, file, overwrite); problem.isNotEmpty())
    {
        error = problem;
        return false;
    }

    const auto signal = DemoSignal::generate (rate);
    // The WAV goes into a hidden temporary file next to the target and is moved into place only
    // when complete, so a failed write leaves nothing under the target name.
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

    {
        // This block ends before the move, so the writer, and with it the stream, is destroyed and
        // the file closed first.
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

        if (! stream->openedOk())
        {
            error = "cannot write into the folder " + file.getParentDirectory().getFullPathName();
            return false;
        }

        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            stream.get(), rate, (unsigned int) signal.getNumChannels(), demoSignalBits, {}, 0));

        if (writer == nullptr)
        {
            error = "cannot write a WAV file at " + juce::String (rate) + " Hz";
            return false;
        }

        // Released only once the writer exists, because the writer then owns the stream; on the
        // failure paths above, the unique_ptr still deletes it.
        stream.release();

        if (! writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples()))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }

    bool appeared = false;

    if (! SafeFile::moveIntoPlace (temporary.getFile(), file, overwrite, appeared))
    {
        error = "cannot move the finished file into place as " + file.getFullPathName();
        return false;
    }

    return true;
}

//==============================================================================
int RenderTool::run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err, const std::atomic<bool>* stop,
                     bool errIsTerminal)
{
    RenderCommandLine options;
    juce::String error;

    // Prints the message with the program's prefix and returns the status, so each failure is a
    // single return statement.
    auto failWith = [&err] (const juce::String& message, int status)
    {
        err << "aro-tq3-render: " << message << "\n";
        return status;
    };

    // Paths on the command line are resolved against the current folder.
    if (! options.parse (arguments, juce::File::getCurrentWorkingDirectory(), error))
        return failWith (error, badCommandLine);

    if (options.help)
    {
        // Help prints the usage and stops before any other option is acted on.
        out << RenderCommandLine::usage();
        return done;
    }

    // The listing options do not exclude each other: any combination prints, in this order, and
    // the run continues.
    if (options.listParameters)
        printParameters (out);

    if (options.printPresetFolder)
        out << ARO_TQ3AudioProcessor::presetFolder().getFullPathName() << "\n";

    if (options.listFactoryPresets)
        for (const auto& preset : FactoryPresets::all())
            out << preset.relativePath() << "\n";

    if (options.demoSignalFile != juce::File())
    {
        // The demo signal has no input, so its rate is --rate or 48000.
        const double rate = options.rate > 0.0 ? options.rate : defaultRate;

        if (! writeDemoSignal (options.demoSignalFile, rate, options.overwrite, error))
            return failWith (error, failed);

        out << "wrote the demo signal " << options.demoSignalFile.getFullPathName() << "\n";
    }

    if (options.writeFactoryPresetsFolder != juce::File())
    {
        juce::StringArray written;

        if (! FactoryPresets::writeAll (options.writeFactoryPresetsFolder, written, error))
            return failWith (error, failed);

        for (const auto& path : written)
            out << "wrote " << path << "\n";
    }

    if (options.installFactoryPresets)
    {
        // An empty presetFolder falls back to the processor's own preset folder.
        const auto root = options.presetFolder != juce::File() ? options.presetFolder : ARO_TQ3AudioProcessor::presetFolder();
        const auto report = FactoryPresets::install (root);

        // Written and kept files are listed before the error check, so a partial install still
        // reports what it did.
        for (const auto& path : report.written)
            out << "installed " << path << "\n";

        for (const auto& path : report.kept)
            out << "kept      " << path << " (already there)\n";

        if (! report.ok())
            return failWith (report.error, failed);

        out << "factory presets in " << root.getChildFile (FactoryPresets::factoryFolderName).getFullPathName() << ": "
            << juce::String (report.written.size()) << " installed, " << juce::String (report.kept.size()) << " kept\n";
    }

    // The processor is built only when audio or a response is wanted; the other options alone end
    // the run here.
    if (! options.rendersAudio() && options.responseFile == juce::File())
        return done;

    ARO_TQ3AudioProcessor processor;
    juce::String title, warning;

    if (! applySettings (options, processor, title, warning, error))
        return failWith (error, failed);

    if (warning.isNotEmpty())
        err << "aro-tq3-render: note: " << warning << "\n";

    double inputRate = 0.0;

    if (options.rendersAudio())
    {
        ProgressBar bar (err, errIsTerminal);
        // always turns the bar on from the start, automatic decides on each report, and never
        // leaves it off.
        bool showBar = options.progressBar == RenderCommandLine::ProgressBar::always;

        auto progress = [&] (double fraction, double totalSeconds)
        {
            // In automatic mode only renders longer than progressBarSeconds, 5 s, get a bar; a 3 s
            // file shows none.
            if (options.progressBar == RenderCommandLine::ProgressBar::automatic)
                showBar = totalSeconds > progressBarSeconds;

            if (showBar)
                bar.show (fraction, totalSeconds);

            // The return value tells the renderer whether to go on; it turns false once a signal
            // handler sets `stop`.
            return stop == nullptr || ! stop->load();
        };

        OfflineRenderer::Request request;
        request.input = options.input;
        request.output = options.output;
        request.blockSize = options.blockSize;
        request.bitsPerSample = options.bitsPerSample;
        request.overwrite = options.overwrite;

        const auto report = OfflineRenderer::render (processor, request, progress);
        // Called whether or not rendering succeeded, so a drawn bar's line is ended before any
        // message.
        bar.finish();

        // A cancelled render exits with the interrupted status and any other failure with failed.
        if (! report.ok)
            return failWith (report.error, report.cancelled ? interrupted : failed);

        if (report.note.isNotEmpty())
            err << "aro-tq3-render: note: " << report.note << "\n";

        // Kept so that a response drawn in the same run uses the rendered file's rate.
        inputRate = report.sampleRate;
        // 441000 samples at 44100 Hz print as 10.00 s.
        const double seconds = (double) report.lengthInSamples / report.sampleRate;

        out << "ARO-TQ3 (" << title << "): " << options.input.getFileName() << " -> " << options.output.getFullPathName() << "\n"
            << "  " << juce::String (report.sampleRate / 1000.0, 1) << " kHz " << channelsText (report.numChannels) << ", "
            << juce::String (seconds, 2) << " s, " << juce::String (options.blockSize) << "-sample blocks, written as "
            << report.outputFormat << "\n"
            << "            peak dBFS    RMS dBFS\n"
            << "  input   " << decibelsFullScale (report.input.peak).paddedLeft (' ', 10)
                              << decibelsFullScale (report.input.rms()).paddedLeft (' ', 12) << "\n"
            << "  output  " << decibelsFullScale (report.output.peak).paddedLeft (' ', 10)
                              << decibelsFullScale (report.output.rms()).paddedLeft (' ', 12) << "\n";

        // Clipping is only a warning; the file has still been written.
        if (report.clippedSamples > 0)
            out << "  warning: " << juce::String (report.clippedSamples) << " output samples were beyond full scale and were clipped; "
                << "lower outputVol or write 32-bit float (--bits 32, WAV)\n";
    }

    if (options.responseFile != juce::File())
    {
        // The rate is --rate first, then the rate of the audio just rendered, then 48000; a 44.1
        // kHz input without --rate gives a response at 44.1 kHz.
        const double rate = options.rate > 0.0 ? options.rate : inputRate > 0.0 ? inputRate : defaultRate;

        // The response is measured from the same processor the audio went through, after the
        // rendering.
        if (! writeResponse (processor, options.responseFile, rate, options.blockSize, title, options.overwrite,
                             options.input, error))
            return failWith (error, failed);

        out << "wrote the response of " << title << " at " << juce::String (rate / 1000.0, 1) << " kHz to "
            << options.responseFile.getFullPathName() << "\n";
    }

    return done;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
