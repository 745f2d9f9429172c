/*
 * Command-line tool that draws the plug-in's editor offscreen into PNG pictures without opening a
 * window. run parses the arguments into a Request and starts the framework's GUI support. For each
 * picture it builds a fresh processor, applies the channel, preset and settings, and draws the
 * editor at the requested size and scale, with the save browser open for the second picture. It
 * writes each PNG through a temporary file. The exit code is 0 on success or help, 2 on bad
 * arguments and 1 when a picture fails.
 */
#include "tools/editor-shot/EditorShot.h"

#include "editor/ARO_TQ3AudioProcessorEditor.h"

#include <iostream>

namespace EditorShot
{
namespace
{
    // Long enough for the framework browser's background thread to list the preset folder.
    constexpr int browserListingMs = 400;

    // Beyond a 4x screen, the 2x pictures would only be enlarged.
    constexpr float maxScale = 4.0f;

    // How long the message loop may take to decode the 2x pictures on a busy machine.
    constexpr int settleTimeoutMs = 20000;
}

// Printed for --help, and after an argument error.
juce::String usage()
{
    return "usage: aro-tq3-editor-shot [options] EDITOR.png [BROWSER.png]\n"
           "\n"
           "Renders the ARO-TQ3 editor to EDITOR.png (800 x 450) and, when given, a second picture\n"
           "with the preset save browser open. No window is opened.\n"
           "\n"
           "  --scale N              draw as on a screen of N pixels per editor pixel, from 1 to 4:\n"
           "                         --scale 2 gives 1600 x 900 from the 2x pictures (default 1)\n"
           "  --size PERCENT         the editor at one of its sizes, 100, 125, 150, 175 or 200:\n"
           "                         --size 150 gives 1200 x 675 (default 100, whatever the\n"
           "                         user's own choice is)\n"
           "  --channel A|B          show channel A (default) or B of the A/B compare\n"
           "  --preset FILE.atqp     load this preset, a path inside the preset folder\n"
           "  --set ID=VALUE         one control as a normalised value from 0 to 1 (repeatable),\n"
           "                         applied after the preset, e.g. --set meqMidDip=0.4\n"
           "  --help                 this text\n"
           "\n"
           "The preset folder and the save browser are those of the user's documents folder; the\n"
           "picture with the browser creates the preset folder there when it is missing, as the\n"
           "editor's \"Save Preset As...\" does.\n";
}

// Walks the arguments left to right. An option that takes a value consumes the next argument, and
// anything that does not start with a dash is a picture name. Returns false with error set on the
// first problem.
bool parseArguments (const juce::StringArray& arguments, Request& request, juce::String& error)
{
    juce::StringArray pictures;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];
        // hasValue guards each ++i read. A missing value becomes an empty string, which --channel
        // and --scale then reject.
        const bool hasValue = i + 1 < arguments.size();

        if (arg == "--channel")
        {
            // The value is upper-cased first, so a and b also work. B selects channel 1 and A
            // selects channel 0.
            const auto value = hasValue ? arguments[++i].toUpperCase() : juce::String();

            if (value != "A" && value != "B")
            {
                error = "--channel takes A or B";
                return false;
            }

            request.channel = value == "B" ? 1 : 0;
        }
        else if (arg == "--scale")
        {
            const auto valueText = hasValue ? arguments[++i].trim() : juce::String();
            const float value = valueText.getFloatValue();

            // Only digits and dots are allowed, so -1 or 2x fail even where getFloatValue would
            // read a number. For example, 2.5 passes and gives scale 2.5.
            if (valueText.isEmpty() || ! valueText.containsOnly ("0123456789.") || value < 1.0f || value > maxScale)
            {
                error = "--scale takes a number from 1 to 4";
                return false;
            }

            request.scale = value;
        }
        else if (arg == "--size")
        {
            const auto valueText = hasValue ? arguments[++i].trim() : juce::String();

            // Only plain digits count, and the size must be one the editor offers. For example,
            // 150 passes but 150% does not.
            if (! valueText.containsOnly ("0123456789") || ! EditorSize::isOffered (valueText.getIntValue()))
            {
                error = "--size takes 100, 125, 150, 175 or 200";
                return false;
            }

            request.sizePercent = valueText.getIntValue();
        }
        else if (arg == "--preset")
        {
            if (! hasValue)
            {
                error = "--preset needs a preset path";
                return false;
            }

            request.presetPath = arguments[++i];
        }
        else if (arg == "--set")
        {
            const auto setting = hasValue ? arguments[++i] : juce::String();
            // Splits at the first '='. With no '=', the id is the whole text and the value is
            // empty, so a valid id alone is rejected by the value check.
            const auto id = setting.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto valueText = setting.fromFirstOccurrenceOf ("=", false, false).trim();
            const int index = ParameterTable::indexOf (id.toRawUTF8());

            if (index < 0)
            {
                error = "--set needs ID=VALUE with a parameter id, not \"" + setting + "\"";
                return false;
            }

            if (! valueText.containsOnly ("0123456789.") || valueText.isEmpty())
            {
                error = "the value of " + id + " must be a number from 0 to 1";
                return false;
            }

            const float value = valueText.getFloatValue();

            if (value < 0.0f || value > 1.0f)
            {
                error = "the value of " + id + " must be a number from 0 to 1";
                return false;
            }

            // Settings keep command-line order, so a later --set for the same id wins when they
            // are applied.
            request.settings.emplace_back (index, value);
        }
        else if (arg.startsWith ("-"))
        {
            error = "unknown option " + arg;
            return false;
        }
        else
        {
            pictures.add (arg);
        }
    }

    // The first picture is the editor alone and the optional second is the editor with the save
    // browser.
    if (pictures.isEmpty() || pictures.size() > 2)
    {
        error = "give one or two picture files";
        return false;
    }

    for (const auto& name : pictures)
    {
        if (! name.endsWithIgnoreCase (".png"))
        {
            error = "pictures are written as PNG: " + name;
            return false;
        }
    }

    // Relative names resolve against the current directory, while absolute ones stand as given.
    request.editorPicture = juce::File::getCurrentWorkingDirectory().getChildFile (pictures[0]);

    if (pictures.size() > 1)
        request.browserPicture = juce::File::getCurrentWorkingDirectory().getChildFile (pictures[1]);

    return true;
}

// setParameter and getParameter raise deprecation warnings, which are silenced only around
// applyRequest.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

bool applyRequest (const Request& request, ARO_TQ3AudioProcessor& processor, juce::String& error)
{
    // After a channel switch, every parameter is set again to the value getParameter now reports,
    // so each one passes through setParameter under the new channel.
    if (request.channel != processor.getActiveChannel())
    {
        processor.setActiveChannel (request.channel);

        for (int index = 0; index < ParameterTable::numParameters; ++index)
            processor.setParameter (index, processor.getParameter (index));
    }

    // The preset is loaded before the individual settings, so any --set overrides the preset's
    // value.
    if (request.presetPath.isNotEmpty())
    {
        const auto file = ARO_TQ3AudioProcessor::resolvePresetFile (request.presetPath);

        if (! file.existsAsFile())
        {
            error = "no preset \"" + request.presetPath + "\" in "
                  + ARO_TQ3AudioProcessor::presetFolder().getFullPathName();
            return false;
        }

        // A preset from a newer version is accepted alongside a plain load, and any other result
        // is an error.
        const auto result = processor.loadPresetDocument (PatchDocument::parseFile (file));

        if (result != presetLoaded && result != presetFromNewerVersion)
        {
            error = "\"" + request.presetPath + "\" is not a preset of ARO-TQ3";
            return false;
        }

        // The active path is stored relative to the preset folder.
        processor.setActivePresetPath (file.getRelativePathFrom (ARO_TQ3AudioProcessor::presetFolder()));
    }

    for (const auto& [index, value] : request.settings)
        processor.setParameter (index, value);

    return true;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

void settleMessageQueue()
{
    // Messages are handled in the order they were posted, so once this one has run, so has
    // everything before it.
    auto settled = std::make_shared<bool> (false);
    // The flag is held by a shared_ptr, so the posted callback can still write to it if the
    // deadline passes and this function returns first.
    juce::MessageManager::callAsync ([settled] { *settled = true; });

    // Bounded by settleTimeoutMs, so a stuck queue ends the wait after 20 seconds instead of
    // hanging. The loop runs in 5 ms slices so it can check the flag between them.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) settleTimeoutMs;

    while (! *settled && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

// Returns an invalid image when the editor is not this plug-in's editor type or refuses the size,
// and writePng reports that as nothing drawn.
juce::Image renderEditor (ARO_TQ3AudioProcessor& processor, bool withSaveBrowser, float scale, int sizePercent)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* tq3Editor = dynamic_cast<ARO_TQ3AudioProcessorEditor*> (editor.get());

    if (tq3Editor == nullptr || ! tq3Editor->setEditorSize (sizePercent))
        return {};

    // The refresh a window would see in its first ticks: values, A/B and the preset name.
    for (int tick = 0; tick < ARO_TQ3AudioProcessorEditor::presetRefreshTicks; ++tick)
        tq3Editor->timerCallback();

    if (withSaveBrowser)
    {
        // As "Save Preset As..." does it, which creates the preset folder when it is missing.
        tq3Editor->performFileMenuItem (ARO_TQ3AudioProcessorEditor::savePresetAsItem);
        // Runs the message loop so the browser's listing thread can fill in the folder before the
        // snapshot.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (browserListingMs);
    }

    // The first drawing is already from the set that suits the scale.
    return editor->createComponentSnapshot (editor->getLocalBounds(), false, scale);
}

// Writes to a temporary file beside the target and replaces the target only once the PNG is
// complete, so a failed write leaves an existing picture intact.
bool writePng (const juce::Image& picture, const juce::File& file, juce::String& error)
{
    if (! picture.isValid())
    {
        error = "nothing was drawn";
        return false;
    }

    juce::TemporaryFile temporary (file);

    {
        // The stream closes at the end of this block, before the temporary file replaces the
        // target.
        juce::FileOutputStream stream (temporary.getFile());
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (picture, stream))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    return true;
}

int run (const juce::StringArray& arguments)
{
    // Help is checked before parsing, so --help works even alongside otherwise invalid arguments.
    if (arguments.contains ("--help") || arguments.contains ("-h"))
    {
        std::cout << usage();
        return 0;
    }

    Request request;
    juce::String error;

    if (! parseArguments (arguments, request, error))
    {
        std::cerr << "aro-tq3-editor-shot: " << error << "\n\n" << usage();
        return 2;
    }

    // GUI support must exist before any processor or editor is made, and it lives across both
    // pictures.
    juce::ScopedJuceInitialiser_GUI gui;

    const auto render = [&] (bool withSaveBrowser, const juce::File& target)
    {
        // Each picture gets its own processor, so the browser picture starts from the request and
        // not from the state the first render left behind.
        ARO_TQ3AudioProcessor processor;

        if (! applyRequest (request, processor, error))
            return false;

        const auto picture = renderEditor (processor, withSaveBrowser, request.scale, request.sizePercent);
        return writePng (picture, target, error);
    };

    // The browser picture is attempted only after the editor picture succeeds, so error holds the
    // first failure.
    if (! render (false, request.editorPicture)
        || (request.browserPicture != juce::File() && ! render (true, request.browserPicture)))
    {
        std::cerr << "aro-tq3-editor-shot: " << error << "\n";
        return 1;
    }

    // The written paths go to standard output, one per line.
    std::cout << request.editorPicture.getFullPathName() << "\n";

    if (request.browserPicture != juce::File())
        std::cout << request.browserPicture.getFullPathName() << "\n";

    return 0;
}
} // namespace EditorShot
