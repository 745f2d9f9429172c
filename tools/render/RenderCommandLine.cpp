#include "tools/render/RenderCommandLine.h"
#include "tools/render/OfflineRenderer.h"
#include <cmath>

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
        "  --list-parameters       every control and the values it accepts\n"
        "  --list-factory-presets  the factory presets' paths inside the preset folder\n"
        "  --print-preset-folder   the preset folder ARO-TQ3 reads its presets from\n"
        "\n"
        "Exit status: 0 done, 1 failed (nothing half-written is left), 2 bad command line,\n"
        "130 interrupted.\n";
}

bool RenderCommandLine::parse (const juce::StringArray& arguments, const juce::File& workingFolder, juce::String& error)
{
    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];

        // The option's value, if there is one.
        auto next = [&] (juce::String& value) -> bool
        {
            if (i + 1 >= arguments.size())
            {
                error = arg + " needs a value";
                return false;
            }

            value = arguments[++i];
            return true;
        };

        auto nextFile = [&] (juce::File& file) -> bool
        {
            juce::String value;

            if (! next (value))
                return false;

            if (value.isEmpty())
            {
                error = arg + " needs a file name";
                return false;
            }

            file = workingFolder.getChildFile (value);
            return true;
        };

        auto nextInteger = [&] (int lowest, int highest, int& result) -> bool
        {
            juce::String value;
            double number = 0.0;

            if (! next (value))
                return false;

            if (! ParameterValueParser::parseNumber (value, number) || number != std::floor (number)
                || number < lowest || number > highest)
            {
                error = arg + " takes a whole number from " + juce::String (lowest) + " to " + juce::String (highest)
                      + ", not \"" + value + "\"";
                return false;
            }

            result = (int) number;
            return true;
        };

        if (arg == "--help" || arg == "-h")
            help = true;
        else if (arg == "--list-parameters")
            listParameters = true;
        else if (arg == "--list-factory-presets")
            listFactoryPresets = true;
        else if (arg == "--print-preset-folder")
            printPresetFolder = true;
        else if (arg == "--install-factory-presets")
            installFactoryPresets = true;
        else if (arg == "--overwrite")
            overwrite = true;
        else if (arg == "--progress")
            progressBar = ProgressBar::always;
        else if (arg == "--quiet")
            progressBar = ProgressBar::never;
        else if (arg == "--state")
        {
            if (! nextFile (stateFile)) return false;
        }
        else if (arg == "--preset")
        {
            if (! next (presetPath)) return false;

            if (presetPath.isEmpty())
            {
                error = "--preset needs a file name";
                return false;
            }
        }
        else if (arg == "--response")
        {
            if (! nextFile (responseFile)) return false;
        }
        else if (arg == "--demo-signal")
        {
            if (! nextFile (demoSignalFile)) return false;
        }
        else if (arg == "--preset-folder")
        {
            if (! nextFile (presetFolder)) return false;
        }
        else if (arg == "--program")
        {
            if (! nextInteger (1, 12, program)) return false;
            --program;
        }
        else if (arg == "--channel")
        {
            juce::String value;

            if (! next (value)) return false;

            if (value.equalsIgnoreCase ("A"))       channel = 0;
            else if (value.equalsIgnoreCase ("B"))  channel = 1;
            else
            {
                error = "--channel takes A or B, not \"" + value + "\"";
                return false;
            }
        }
        else if (arg == "--block-size")
        {
            if (! nextInteger (1, OfflineRenderer::maximumBlockSize, blockSize)) return false;
        }
        else if (arg == "--bits")
        {
            if (! nextInteger (8, 32, bitsPerSample)) return false;

            if (bitsPerSample != 8 && bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
            {
                error = "--bits takes 8, 16, 24 or 32, not " + juce::String (bitsPerSample);
                return false;
            }
        }
        else if (arg == "--rate")
        {
            juce::String value;
            double number = 0.0;

            if (! next (value)) return false;

            if (! ParameterValueParser::parseNumber (value, number)
                || number < OfflineRenderer::lowestRate || number > OfflineRenderer::highestRate)
            {
                error = "--rate takes a sample rate from " + juce::String ((int) OfflineRenderer::lowestRate) + " to "
                      + juce::String ((int) OfflineRenderer::highestRate) + " Hz, not \"" + value + "\"";
                return false;
            }

            rate = number;
        }
        else if (arg == "--set" || arg == "--set-normalised")
        {
            juce::String value;
            Assignment assignment;

            if (! next (value)) return false;

            if (! ParameterValueParser::parseAssignment (value, arg == "--set-normalised", assignment, error))
                return false;

            assignments.push_back (assignment);
        }
        else if (arg.startsWith ("-") && arg != "-")
        {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
        else
        {
            positional.add (arg);
        }
    }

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

    if ((program >= 0 || channel >= 0) && stateFile == juce::File())
    {
        error = "--program and --channel choose from a saved state; add --state FILE";
        return false;
    }

    const bool anything = help || listParameters || listFactoryPresets || printPresetFolder || installFactoryPresets
                       || rendersAudio() || responseFile != juce::File() || demoSignalFile != juce::File();

    if (! anything)
    {
        error = "nothing to do: give an INPUT and an OUTPUT file, --response, or see --help";
        return false;
    }

    return true;
}
