/*
 * Parses the command-line arguments of aro-tq3-render into the object's fields and refuses bad
 * input with a message for the caller to print. Each option is a row holding its spellings,
 * whether it takes a value, and a handler that checks the value and stores it. parse walks the
 * arguments in order, matches each one against that table, and finds the option's value either
 * after "=" or in the next argument. It runs the handler, and it collects anything that is not an
 * option as a file name. After the loop, the file names and option combinations are checked, and
 * parse refuses a command line that asks for no work at all.
 */
#include "tools/render/RenderCommandLine.h"
#include "tools/render/OfflineRenderer.h"
#include "processor/PresetSlotBank.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

// The text is a fixed literal, so the returned pointer stays valid for the whole program.
const char* RenderCommandLine::usage()
{
    return
        "usage: aro-tq3-render [settings] [rendering options] INPUT OUTPUT\n"
        "       aro-tq3-render [settings] --response FILE.png|FILE.csv [--rate HZ]\n"
        "       aro-tq3-render --install-factory-presets [--preset-folder DIR]\n"
        "       aro-tq3-render --demo-signal FILE.wav [--rate HZ]\n"
        "       aro-tq3-render --list-parameters | --list-factory-presets | --print-preset-folder | --help\n"
        "\n"
        "Runs WAV, AIFF and FLAC files (mono or stereo, at their own rate) through ARO-TQ3.\n"
        "\n"
        "Settings, applied in this order:\n"
        "  --state FILE            a saved host state chunk (or state document) of ARO-TQ3\n"
        "  --program N             with --state: take program N (1 to 12) instead of the saved one\n"
        "  --channel A|B           with --state: take channel A or B of that program\n"
        "  --preset FILE.atqp      a preset file: a path, or a path inside the preset folder\n"
        "                          such as \"Factory/Drums/Kick Punch.atqp\"\n"
        "  --set ID=VALUE          one control in the units the plug-in shows (repeatable):\n"
        "                          inputVol=+3dB  meqMidFreq=1.5kHz  eqpHighBoost=6.5  phaseOn=on\n"
        "  --set-normalised ID=V   one control as a normalised value from 0 to 1 (repeatable)\n"
        "\n"
        "Rendering:\n"
        "  --block-size N          samples per processing block, 1 to 65536 (default 512)\n"
        "  --bits 8|16|24|32       output bit depth, 32 = float WAV (default: as the input)\n"
        "  --overwrite             replace an existing output file\n"
        "  --progress, --quiet     always or never show the progress bar (default: files over 5 s)\n"
        "\n"
        "Response:\n"
        "  --response FILE         the magnitude of the linear path (saturation excluded) from\n"
        "                          20 Hz to 20 kHz, drawn as a PNG or written as CSV\n"
        "  --rate HZ               its rate (default: the input's, else 48000)\n"
        "\n"
        "Other:\n"
        "  --demo-signal FILE.wav  writes an 8-second stereo groove to listen through (24-bit)\n"
        "  --install-factory-presets  writes the factory presets into the preset folder's\n"
        "                          \"Factory\" folder; a file that exists is never replaced\n"
        "  --preset-folder DIR     install there instead of the preset folder\n"
        "  --write-factory-presets DIR  writes Init.atqp and the factory presets from the table\n"
        "                          into DIR, replacing what is there (how resources/presets,\n"
        "                          which the plug-in carries, is made)\n"
        "  --list-parameters       every control and the values it accepts\n"
        "  --list-factory-presets  the factory presets' paths inside the preset folder\n"
        "  --print-preset-folder   the preset folder ARO-TQ3 reads its presets from\n"
        "\n"
        "Exit status: 0 done, 1 failed (nothing half-written is left), 2 bad command line,\n"
        "130 interrupted.\n";
}

namespace
{
    /** One option: its spellings as the framework's argument list matches them ("--help|-h"),
        whether it takes a value, and what it does with it. `apply` gets the option as typed, for
        its messages, and returns false with `error` set when it refuses the value. */
    struct Option
    {
        // Several spellings share one row when separated by "|", as the argument list matches
        // them.
        const char* spellings;
        bool takesValue;
        std::function<bool (const juce::String& name, const juce::String& value, juce::String& error)> apply;
    };

    // The lambda keeps a reference to the field and a copy of the value, so the field must outlive
    // the option table; here every field is a member.
    template <typename Field, typename Value>
    auto setTo (Field& field, Value value)
    {
        return [&field, value] (const juce::String&, const juce::String&, juce::String&)
        {
            field = value;
            return true;
        };
    }

    // The number must be whole and in range: "512.0" gives 512, while "2.5" and "0" are refused
    // for a range starting at 1.
    auto wholeNumber (int lowest, int highest, int& result)
    {
        return [lowest, highest, &result] (const juce::String& name, const juce::String& value, juce::String& error)
        {
            double number = 0.0;

            if (! ParameterValueParser::parseNumber (value, number) || number != std::floor (number)
                || number < lowest || number > highest)
            {
                error = name + " takes a whole number from " + juce::String (lowest) + " to " + juce::String (highest)
                      + ", not \"" + value + "\"";
                return false;
            }

            // The cast is exact because the number was checked as whole and inside the int bounds
            // given.
            result = (int) number;
            return true;
        };
    }
}

bool RenderCommandLine::parse (const juce::StringArray& arguments, const juce::File& workingFolder, juce::String& error)
{
    // Gives each file option a handler that refuses an empty name and otherwise resolves the text
    // against workingFolder.
    auto fileIn = [&workingFolder] (juce::File& file)
    {
        return [&workingFolder, &file] (const auto& name, const auto& value, auto& message)
        {
            if (value.isEmpty())
            {
                message = name + " needs a file name";
                return false;
            }

            file = workingFolder.getChildFile (value);
            return true;
        };
    };

    // Rows are searched in order and the first match wins; handlers run as their options appear,
    // so settings keep their command-line order.
    const Option options[] = {
        { "--help|-h",                 false, setTo (help, true) },
        { "--list-parameters",         false, setTo (listParameters, true) },
        { "--list-factory-presets",    false, setTo (listFactoryPresets, true) },
        { "--print-preset-folder",     false, setTo (printPresetFolder, true) },
        { "--install-factory-presets", false, setTo (installFactoryPresets, true) },
        { "--overwrite",               false, setTo (overwrite, true) },
        { "--progress",                false, setTo (progressBar, ProgressBar::always) },
        { "--quiet",                   false, setTo (progressBar, ProgressBar::never) },
        { "--state",                   true,  fileIn (stateFile) },
        { "--response",                true,  fileIn (responseFile) },
        { "--demo-signal",             true,  fileIn (demoSignalFile) },
        { "--preset-folder",           true,  fileIn (presetFolder) },
        { "--write-factory-presets",   true,  fileIn (writeFactoryPresetsFolder) },
        { "--block-size",              true,  wholeNumber (1, OfflineRenderer::maximumBlockSize, blockSize) },
        { "--preset", true, [this] (const auto& name, const auto& value, auto& message)
            {
                if (value.isEmpty())
                {
                    message = name + " needs a file name";
                    return false;
                }

                presetPath = value;   // as typed: RenderTool looks for it as a path and in the preset folder
                return true;
            } },
        { "--program", true, [this] (const auto& name, const auto& value, auto& message)
            {
                // Checks the range 1 to the slot count, then stores the number zero-based:
                // "--program 3" stores 2.
                if (! wholeNumber (1, PresetSlotBank::numSlots, program) (name, value, message))
                    return false;

                --program;   // programs are counted from 1 on the command line
                return true;
            } },
        { "--channel", true, [this] (const auto& name, const auto& value, auto& message)
            {
                // The match ignores case, so "a" and "b" are accepted too.
                if (value.equalsIgnoreCase ("A"))       channel = 0;
                else if (value.equalsIgnoreCase ("B"))  channel = 1;
                else
                {
                    message = name + " takes A or B, not \"" + value + "\"";
                    return false;
                }

                return true;
            } },
        { "--bits", true, [this] (const auto& name, const auto& value, auto& message)
            {
                // Two steps: first the range 8 to 32, then membership, so "12" passes the range
                // and is refused by the second message.
                if (! wholeNumber (8, 32, bitsPerSample) (name, value, message))
                    return false;

                if (bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32)
                    return true;

                message = name + " takes 8, 16, 24 or 32, not " + juce::String (bitsPerSample);
                return false;
            } },
        { "--rate", true, [this] (const auto& name, const auto& value, auto& message)
            {
                double number = 0.0;

                // A fractional rate such as 44100.5 is accepted as long as it lies within the
                // renderer's limits.
                if (! ParameterValueParser::parseNumber (value, number)
                    || number < OfflineRenderer::lowestRate || number > OfflineRenderer::highestRate)
                {
                    message = name + " takes a sample rate from " + juce::String ((int) OfflineRenderer::lowestRate) + " to "
                            + juce::String ((int) OfflineRenderer::highestRate) + " Hz, not \"" + value + "\"";
                    return false;
                }

                rate = number;
                return true;
            } },
        { "--set|--set-normalised", true, [this] (const auto& name, const auto& value, auto& message)
            {
                Assignment assignment;

                // The name as typed, without any "=value", chooses between display units and
                // normalised values.
                if (! ParameterValueParser::parseAssignment (value, name == "--set-normalised", assignment, message))
                    return false;

                // Assignments are kept in the order they were typed.
                assignments.push_back (assignment);
                return true;
            } },
    };

    // The list is filled directly: its own constructor trims, unquotes and drops empty arguments,
    // and a value must reach the checks as it was typed ("--preset ''" is refused, not skipped).
    juce::ArgumentList list ("aro-tq3-render", juce::StringArray());

    for (const auto& text : arguments)
        list.arguments.add ({ text });

    juce::StringArray positional;

    for (int i = 0; i < list.size(); ++i)
    {
        const auto argument = list[i];
        // The argument is compared with each row's spellings, so any spelling of an option finds
        // its row.
        const auto* option = std::find_if (std::begin (options), std::end (options),
                                           [&argument] (const Option& o) { return argument == o.spellings; });

        if (option == std::end (options))
        {
            // A lone "-" is an ordinary file name.
            if (argument.isOption() && argument.text != "-")
            {
                error = "unknown option " + argument.text + " (see --help)";
                return false;
            }

            positional.add (argument.text);
            continue;
        }

        // The list matches "--rate=96000" as "--rate": the value is then the text after the "=".
        const bool valueAttached = argument.isLongOption() && argument.text.containsChar ('=');
        const auto name = valueAttached ? argument.text.upToFirstOccurrenceOf ("=", false, false) : argument.text;
        juce::String value;

        // A value may also come from the next argument, which is taken whatever it looks like:
        // "--state --quiet" reads "--quiet" as a file name.
        if (option->takesValue && valueAttached)
            value = argument.getLongOptionValue();
        else if (option->takesValue && i + 1 < list.size())
            value = list[++i].text;
        else if (option->takesValue || valueAttached)
        {
            // A switch given "=value" is refused, and so is a valued option with nothing after it.
            error = name + (valueAttached ? " takes no value" : " needs a value");
            return false;
        }

        // The first refusal ends parsing; options handled before it have already stored their
        // values.
        if (! option->apply (name, value, error))
            return false;
    }

    // Exactly two file names set the input and output, and none leaves them unset; any other count
    // is refused.
    if (positional.size() == 2)
    {
        input = workingFolder.getChildFile (positional[0]);
        output = workingFolder.getChildFile (positional[1]);
    }
    else if (! positional.isEmpty())
    {
        error = "give an INPUT and an OUTPUT file, or neither (see --help)";
        return false;
    }

    // Either field counts as chosen once it is 0 or more, which the --program and --channel
    // handlers always leave it.
    if ((program >= 0 || channel >= 0) && stateFile == juce::File())
    {
        error = "--program and --channel choose from a saved state; add --state FILE";
        return false;
    }

    // Any listing, installing, writing, rendering, response or demo task is enough; with none, the
    // command line is refused instead of doing nothing.
    const bool anything = help || listParameters || listFactoryPresets || printPresetFolder || installFactoryPresets
                       || writeFactoryPresetsFolder != juce::File()
                       || rendersAudio() || responseFile != juce::File() || demoSignalFile != juce::File();

    if (! anything)
    {
        error = "nothing to do: give an INPUT and an OUTPUT file, --response, or see --help";
        return false;
    }

    return true;
}
