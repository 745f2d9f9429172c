/*
 * Runs one audio file through the ARO-TQ3 processor as an offline bounce, block by block, and
 * writes the result into a hidden temporary file beside the target that is moved into place only
 * after it reads back whole. render checks the request, the input and the output (through
 * checkOutput and isSameFile) before it opens anything for writing. It then sets the processor's
 * bus layout to the file's channel count and picks a bit depth. Levels gathers peak and RMS of the
 * input and output as blocks pass, and the Report carries either an error or the file's figures.
 */
#include "tools/render/OfflineRenderer.h"
#include "processor/SafeFile.h"
#include <cmath>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/stat.h>
#endif

// Silences the deprecated-declarations warning for the rest of the file, up to the matching end
// macro at its foot.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The bit depth for an output format when the input's cannot be kept.
    constexpr int fallbackBits = 24;

    // Anything that is neither WAV nor AIFF is named FLAC, which holds because registerFormats
    // registers only these three formats.
    juce::String formatName (const juce::AudioFormat& format)
    {
        if (dynamic_cast<const juce::WavAudioFormat*> (&format) != nullptr)  return "WAV";
        if (dynamic_cast<const juce::AiffAudioFormat*> (&format) != nullptr) return "AIFF";
        return "FLAC";
    }

    // For example 24 bits in WAV gives "24-bit WAV", while 32 bits gives "32-bit float" whatever
    // the format.
    juce::String bitsText (int bits, const juce::AudioFormat& format)
    {
        // Our WAV writer stores 32-bit samples as IEEE floats.
        return bits == 32 ? "32-bit float" : juce::String (bits) + "-bit " + formatName (format);
    }

    juce::String bitsListText (const juce::Array<int>& bits)
    {
        juce::StringArray list;

        for (int b : bits)
            list.add (juce::String (b));

        return list.joinIntoString (", ");
    }

    // The real path of a file that may not exist yet: its folder resolved through links.
    juce::String realPath (const juce::File& file)
    {
       #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
        // realpath with a null buffer allocates the result, which is freed after it is copied; it
        // fails for a path that does not exist yet, and that case falls through to the parent.
        if (char* resolved = ::realpath (file.getFullPathName().toRawUTF8(), nullptr))
        {
            juce::String result (juce::CharPointer_UTF8 { resolved });
            ::free (resolved);
            return result;
        }

        const auto folder = file.getParentDirectory();

        // Walks up one folder at a time: /a/link/new.wav resolves /a/link and appends "/new.wav".
        // The root is its own parent, which ends the recursion there with the plain path.
        if (folder != file)
            return realPath (folder) + juce::File::getSeparatorString() + file.getFileName();
       #endif

        return file.getFullPathName();
    }
}

//==============================================================================
void OfflineRenderer::Levels::add (const float* data, int n) noexcept
{
    // Called once per channel, so peak is the largest magnitude over all channels, and the squares
    // are summed in double so long files keep their precision.
    for (int i = 0; i < n; ++i)
    {
        const float x = data[i];
        peak = juce::jmax (peak, std::abs (x));
        sumOfSquares += (double) x * (double) x;
    }

    // Counts every channel's samples, so RMS pools the channels: a stereo block of 512 adds 1024.
    samples += n;
}

double OfflineRenderer::Levels::rms() const noexcept
{
    // No samples gives 0 rather than a division by zero.
    return samples > 0 ? std::sqrt (sumOfSquares / (double) samples) : 0.0;
}

//==============================================================================
void OfflineRenderer::registerFormats (juce::AudioFormatManager& formats)
{
    // The second argument makes WAV the manager's default format.
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);
}

juce::AudioFormat* OfflineRenderer::formatForFile (juce::AudioFormatManager& formats, const juce::File& file)
{
    const auto extension = file.getFileExtension().toLowerCase();

    // A name without an extension gives null at once, so render refuses it with its list of
    // extensions.
    if (extension.isEmpty())
        return nullptr;

    return formats.findFormatForFileExtension (extension);
}

bool OfflineRenderer::isSameFile (const juce::File& input, const juce::File& output)
{
    // Plain equality catches identical spellings; the resolved paths also catch relative parts and
    // symbolic links.
    if (input == output || realPath (input) == realPath (output))
        return true;

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // Two names of one file (a hard link) share their device and inode.
    struct stat a {}, b {};

    // stat is compared only when both files exist; if either is missing they count as different,
    // because the path checks above already failed.
    if (::stat (input.getFullPathName().toRawUTF8(), &a) == 0 && ::stat (output.getFullPathName().toRawUTF8(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
   #endif

    return false;
}

juce::String OfflineRenderer::checkOutput (const juce::File& input, const juce::File& output, bool overwrite)
{
    // An empty File as input skips the same-file test, so a caller with no input can run the other
    // checks.
    if (input != juce::File() && isSameFile (input, output))
        return "the output " + output.getFullPathName() + " is the input file; choose another output name";

    if (output.isDirectory())
        return "the output " + output.getFullPathName() + " is a folder";

    if (output.existsAsFile() && ! overwrite)
        return "the output " + output.getFullPathName() + " exists; add --overwrite to replace it";

    // The folder is never created here; a missing one is refused.
    if (! output.getParentDirectory().isDirectory())
        return "the folder " + output.getParentDirectory().getFullPathName() + " does not exist";

    return {};
}

//==============================================================================
OfflineRenderer::Report OfflineRenderer::render (ARO_TQ3AudioProcessor& processor, const Request& request, const Progress& progress)
{
    // fail stores the message and returns a copy of the report with ok still false; any levels
    // gathered up to a failure stay in that copy.
    Report report;
    auto fail = [&report] (const juce::String& message) { report.error = message; return report; };

    const auto& input = request.input;
    const auto& output = request.output;

    // The block size is checked before any file is touched.
    if (request.blockSize < 1 || request.blockSize > maximumBlockSize)
        return fail ("the block size must be between 1 and " + juce::String (maximumBlockSize));

    if (! input.exists())
        return fail ("cannot find the input " + input.getFullPathName());

    // exists and existsAsFile are tested apart so that a folder given as input gets its own
    // message.
    if (! input.existsAsFile())
        return fail ("the input " + input.getFullPathName() + " is not a file");

    juce::AudioFormatManager formats;
    registerFormats (formats);

    auto* outputFormat = formatForFile (formats, output);

    if (outputFormat == nullptr)
        return fail ("cannot write " + output.getFileName() + ": the output must end in .wav, .aif, .aiff or .flac");

    if (auto problem = checkOutput (input, output, request.overwrite); problem.isNotEmpty())
        return fail (problem);

    {
        // Opening a plain stream first separates an unreadable file from one that opens but is not
        // audio, which the reader check below reports.
        juce::FileInputStream probe (input);

        if (! probe.openedOk())
            return fail ("cannot open the input " + input.getFullPathName() + " for reading");
    }

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (input));

    if (reader == nullptr)
        return fail ("cannot read " + input.getFullPathName() + ": not a WAV, AIFF or FLAC audio file");

    const int channels = (int) reader->numChannels;
    const double rate = reader->sampleRate;
    const auto length = reader->lengthInSamples;

    if (channels != 1 && channels != 2)
        return fail (input.getFileName() + " has " + juce::String (channels)
                     + " channels; ARO-TQ3 processes mono and stereo files");

    // The test is written negated so that a NaN rate fails as well.
    if (! (rate >= lowestRate && rate <= highestRate))
        return fail (input.getFileName() + " has a sample rate of " + juce::String (rate)
                     + " Hz; accepted: " + juce::String ((int) lowestRate) + " to " + juce::String ((int) highestRate) + " Hz");

    // The bit depth: as asked, else as the input if the output format has it, else 24.
    const auto possibleBits = outputFormat->getPossibleBitDepths();
    int bits = request.bitsPerSample;

    if (bits != 0)
    {
        if (! possibleBits.contains (bits))
            return fail (formatName (*outputFormat) + " files take " + bitsListText (possibleBits)
                         + " bits per sample, not " + juce::String (bits));
    }
    else
    {
        const int inputBits = (int) reader->bitsPerSample;
        // An input depth that the format's list lacks becomes 24. For example, 32 against a list
        // of 16 and 24 gives 24, and the note records the change.
        bits = possibleBits.contains (inputBits) ? inputBits : fallbackBits;

        if (bits != inputBits)
            report.note = "the input has " + juce::String (inputBits) + "-bit samples, which "
                        + formatName (*outputFormat) + " files cannot hold; writing " + juce::String (bits) + " bits";
    }

    // The processor takes the file's layout: mono 1 -> 1, stereo 2 -> 2.
    juce::AudioProcessor::BusesLayout layout;
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    // A refused layout ends the render before the temporary file is opened.
    if (! processor.setBusesLayout (layout))
        return fail ("the processor refused the " + set.getDescription() + " layout");

    // Written beside the target under a hidden name; the destructor removes it unless it was
    // moved into place.
    juce::TemporaryFile temporary (output, juce::TemporaryFile::useHiddenFile);
    // Declared after the temporary file, so it is destroyed first and closes its stream before the
    // temporary file is deleted on an early return.
    std::unique_ptr<juce::AudioFormatWriter> writer;

    {
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

        if (! stream->openedOk())
            return fail ("cannot write into the folder " + output.getParentDirectory().getFullPathName());

        // Passes empty metadata and quality index 0; the stream pointer is lent, not yet handed
        // over.
        writer.reset (outputFormat->createWriterFor (stream.get(), rate, (unsigned int) channels, bits, {}, 0));

        if (writer == nullptr)
            return fail ("cannot write a " + bitsText (bits, *outputFormat) + " file at " + juce::String (rate) + " Hz");

        // Ownership passes only once a writer exists; when creation fails, the unique_ptr still
        // owns the stream and closes it at the brace.
        stream.release();   // now owned by the writer
    }

    // Non-realtime mode is set before prepareToPlay, so the processor is prepared already knowing
    // it runs offline.
    processor.setNonRealtime (true);
    processor.prepareToPlay (rate, request.blockSize);

    juce::AudioBuffer<float> buffer (channels, request.blockSize);
    juce::MidiBuffer midi;
    const bool integerOutput = bits != 32;

    for (juce::int64 position = 0; position < length; position += request.blockSize)
    {
        // The minimum is taken in 64 bits before the cast, so the last block fits an int: length
        // 1000 with blocks of 512 gives 512, then 488.
        const int n = (int) juce::jmin ((juce::int64) request.blockSize, length - position);
        // Keeps the allocation made for the full block size when the last block is shorter.
        buffer.setSize (channels, n, false, false, true);

        if (! reader->read (&buffer, 0, n, position, true, true))
            return fail ("reading " + input.getFullPathName() + " failed at sample " + juce::String (position));

        for (int c = 0; c < channels; ++c)
            report.input.add (buffer.getReadPointer (c), n);

        processor.processBlock (buffer, midi);

        for (int c = 0; c < channels; ++c)
        {
            const float* data = buffer.getReadPointer (c);
            report.output.add (data, n);

            // Only integer formats clip: a sample with magnitude above 1.0 is counted, and exactly
            // 1.0 is not; 32-bit float output keeps such values.
            if (integerOutput)
                for (int i = 0; i < n; ++i)
                    if (std::abs (data[i]) > 1.0f)
                        ++report.clippedSamples;
        }

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, n))
            return fail ("writing " + temporary.getFile().getFullPathName() + " failed (is the disk full?)");

        // The fraction is the samples done over the length, e.g. 0.512 and then 1.0 for the file
        // above. An empty input never enters the loop, so nothing divides by a zero length.
        if (progress && ! progress ((double) (position + n) / (double) length, (double) length / rate))
        {
            report.cancelled = true;
            // Returning here destroys the writer and then the temporary file, so the target is
            // left as it was.
            return fail ("interrupted; nothing was written to " + output.getFullPathName());
        }
    }

    processor.releaseResources();

    // Closing the writer completes the file's header; the file must then read back whole.
    writer.reset();

    // The reader owns the stream and deletes it even if opening fails. The length and channel
    // count read back must match what was read in.
    if (std::unique_ptr<juce::AudioFormatReader> check (outputFormat->createReaderFor (new juce::FileInputStream (temporary.getFile()), true));
        check == nullptr || check->lengthInSamples != length || (int) check->numChannels != channels)
        return fail ("writing " + temporary.getFile().getFullPathName() + " failed (is the disk full?)");

    // Without --overwrite, a file that appeared at the output meanwhile is not replaced either.
    bool appeared = false;

    // SafeFile decides the move; the appeared flag only chooses which message is reported.
    if (! SafeFile::moveIntoPlace (temporary.getFile(), output, request.overwrite, appeared))
        return fail (appeared ? "the output " + output.getFullPathName() + " appeared while rendering; it was left alone"
                              : "cannot move the finished file into place as " + output.getFullPathName());

    // The file's figures are filled in only on this success path.
    report.ok = true;
    report.sampleRate = rate;
    report.numChannels = channels;
    report.lengthInSamples = length;
    report.outputFormat = bitsText (bits, *outputFormat);
    return report;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
