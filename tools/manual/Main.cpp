// aro-tq3-manual-figures: draws and measures what the user manual shows of the plug-in, into
// one folder: the annotated editor, the response families, the factory preset thumbnails, the
// values the manual's text refers to, and figures.txt listing every picture.

#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include "tools/editor-shot/EditorShot.h"
#include "tools/manual/EditorCallouts.h"
#include "tools/manual/ManualFigures.h"
#include "tools/manual/ManualText.h"
#include "tools/manual/ValueReadoutFigure.h"

#include <iostream>

namespace
{
    // Printed to stderr, with exit code 2, for any argument the loop below does not accept.
    constexpr const char* usage =
        "usage: aro-tq3-manual-figures OUTPUT_FOLDER [--only FIGURE] [--jobs N]\n"
        "       aro-tq3-manual-figures --print-manual-path\n"
        "\n"
        "Writes the manual's figures (PNG), values.txt, the generated Markdown blocks and figures.txt\n"
        "into OUTPUT_FOLDER. With --only, draws just that figure (a name from figures.txt, without\n"
        ".png). --jobs sets the measuring threads (default 2). The factory presets are installed into\n"
        "the preset folder first, since the editor picture shows one of them: run it with HOME set to\n"
        "a scratch folder to keep them out of your own documents. --print-manual-path prints where\n"
        "the editor's \"User Manual\" item looks for the PDF.\n";

    // The editor picture shows this factory preset, drawn at twice the editor's size for print.
    constexpr const char* editorPreset = "Vocal Presence";
    // Used only when adding the badges; the editor itself is rendered at scale 1 and resampled up
    // by this factor.
    constexpr float editorScale = 2.0f;
    constexpr const char* editorFigure = "editor";

    // Runtime failures exit with 1, whereas argument errors exit with 2 from main.
    int fail (const juce::String& message)
    {
        std::cerr << "aro-tq3-manual-figures: " << message << "\n";
        return 1;
    }

    // Appends ".png" to the figure name, so the names kept in figures.txt have no extension.
    bool writePng (const juce::Image& image, const juce::File& folder, const juce::String& name, juce::String& error)
    {
        return EditorShot::writePng (image, folder.getChildFile (name + ".png"), error);
    }

    /** The typographic minus sign, so that negative figures line up with positive ones. */
    juce::String minusSign()
    {
        return juce::String::charToString ((juce::juce_wchar) 0x2212);
    }

    // Rounds to one decimal; a value that rounds to 0.0 gets no sign. For example, -3.04 gives
    // "−3.0 dB", -0.04 gives "0.0 dB" and 2 gives "+2.0 dB".
    juce::String decibels (double db)
    {
        const auto rounded = juce::String (std::abs (db), 1);
        return (rounded == "0.0" ? juce::String() : (db < 0.0 ? minusSign() : juce::String ("+"))) + rounded + " dB";
    }

    // 12500 gives "12.5 kHz", 1500 gives "1.50 kHz", and 999.6 stays in the Hz branch but rounds
    // to "1000 Hz".
    juce::String hertz (double f)
    {
        return f >= 1000.0 ? juce::String (f / 1000.0, f >= 10000.0 ? 1 : 2) + " kHz" : juce::String (juce::roundToInt (f)) + " Hz";
    }

    // Returns the first factory preset with exactly this name, or nullptr when none has it.
    const FactoryPresets::Preset* findPreset (const juce::String& name)
    {
        for (const auto& p : FactoryPresets::all())
            if (name == p.name)
                return &p;

        return nullptr;
    }

    bool drawEditor (const juce::File& folder, juce::String& error)
    {
        // The presets are installed before the request is applied because applyRequest reads the
        // preset from the preset folder by its relative path.
        const auto report = FactoryPresets::install (ARO_TQ3AudioProcessor::presetFolder());

        if (! report.ok())
        {
            error = report.error;
            return false;
        }

        const auto* preset = findPreset (editorPreset);

        if (preset == nullptr)
        {
            error = juce::String ("no factory preset ") + editorPreset;
            return false;
        }

        EditorShot::Request request;
        request.presetPath = preset->relativePath();
        ARO_TQ3AudioProcessor processor;

        if (! EditorShot::applyRequest (request, processor, error))
            return false;

        // Renders without the save browser at the default size and scale 1, then
        // EditorCallouts::draw enlarges the picture and adds the badges.
        return writePng (EditorCallouts::draw (EditorShot::renderEditor (processor, false), editorScale), folder, editorFigure, error);
    }

    bool drawValueReadout (const juce::File& folder, juce::String& error)
    {
        // A fresh processor, so the readout figure shows the default settings.
        ARO_TQ3AudioProcessor processor;
        return writePng (ValueReadoutFigure::draw (processor), folder, ValueReadoutFigure::name, error);
    }

    /** Draws the families and records what they show in the manual's values. */
    bool drawFamilies (const std::vector<const ManualFigures::Family*>& which, int jobs, const juce::File& folder,
                       ManualText& text, juce::StringArray& figures, juce::String& error)
    {
        // Measures the given families on up to `jobs` threads, then writes one picture per family
        // in the order the results come back.
        for (const auto& measured : ManualFigures::measure (which, jobs))
        {
            const juce::String name = measured.family->file;

            if (! writePng (ManualFigures::draw (measured), folder, name, error))
                return false;

            figures.add (name);

            // Every curve's largest lift and deepest cut, and where they lie:
            // lift:FAMILY:STEP:SETTING, liftat:..., cut:..., cutat:...
            for (size_t step = 0; step < measured.curves.size(); ++step)
                for (size_t setting = 0; setting < measured.curves[step].size(); ++setting)
                {
                    const auto& curve = measured.curves[step][setting];
                    const auto key = name + ":" + juce::String ((int) step) + ":" + juce::String ((int) setting);

                    // Both the lift and the cut are recorded for every curve, whichever of the two
                    // dominates.
                    for (const bool cut : { false, true })
                    {
                        const juce::String kind = cut ? "cut" : "lift";
                        text.values[kind + ":" + key] = decibels (ManualFigures::extreme (curve, cut));
                        text.values[kind + "at:" + key] = hertz (ManualFigures::extremeFrequency (curve, cut));
                    }
                }

            // What the knob does at 10 over the steps, weakest and strongest: a lift or a cut,
            // whichever is larger at the first step.
            const auto& strongest = measured.curves.front().back();
            // The first step's last setting decides: for example, a deepest cut of -6 dB against a
            // largest lift of 2 dB gives 6 > 2, so cut. This requires at least one step with at
            // least one setting.
            const bool cut = -ManualFigures::extreme (strongest, true) > ManualFigures::extreme (strongest, false);
            // weakest starts far above any level so that the first step always replaces it.
            double weakest = 1.0e9, most = 0.0;

            for (const auto& step : measured.curves)
            {
                // Magnitudes are compared so that for cuts "least" means the shallowest; the sign
                // is put back when the values are stored.
                const double db = std::abs (ManualFigures::extreme (step.back(), cut));
                weakest = juce::jmin (weakest, db);
                most = juce::jmax (most, db);
            }

            text.values["at10:" + name + ":least"] = decibels (cut ? -weakest : weakest);
            text.values["at10:" + name + ":most"] = decibels (cut ? -most : most);
        }

        return true;
    }

    /** The saturation table: how much the stage adds as INPUT drives it. */
    void describeSaturation (ManualText& text)
    {
        // A sine peaking at -12 dBFS, a healthy level on a mix bus, driven by INPUT from 0 to +20 dB.
        constexpr double sinePeak = -12.0;
        // One point per INPUT drive, from 0 to +20 dB in 4 dB steps.
        const auto points = ManualFigures::measureSaturation (sinePeak, { 0.0, 4.0, 8.0, 12.0, 16.0, 20.0 });

        // The ±0.05 threshold matches the one-decimal rounding, so -0.04 prints "0.0 dB" without a
        // sign and 0.06 prints "+0.1 dB".
        auto signedDb = [] (double db) { return (db < -0.05 ? minusSign() : juce::String (db > 0.05 ? "+" : "")) + juce::String (std::abs (db), 1) + " dB"; };

        juce::String table;
        table << "| **" << ParameterTable::caption (ParameterTable::inputVol)
              << "** | Peak level into the saturation | 2nd harmonic | 3rd harmonic | Level change |\n"
              << "|--:|--:|--:|--:|--:|\n";

        for (const auto& p : points)
            table << "| " << signedDb (p.inputDb) << " | " << signedDb (p.peakDbfs) << "FS | " << signedDb (p.secondDb)
                  << " | " << signedDb (p.thirdDb) << " | " << signedDb (p.levelDb) << " |\n";

        text.blocks["saturation"] = table;
        text.values["saturation:sine"] = signedDb (sinePeak) + "FS";
    }

    /** The thumbnails and the table of the factory presets. */
    bool drawPresets (const juce::File& folder, ManualText& text, juce::StringArray& figures, juce::String& error)
    {
        juce::String table;
        table << "| Preset | Response (linear path, 48 kHz) | Settings that differ from the defaults | What it is for |\n"
              << "|:-------|:-----------|:-----------|:-----------|\n";

        for (const auto& preset : FactoryPresets::all())
        {
            // measurePreset returns an empty curve and sets `error` when it fails; the `||` then
            // stops before any picture is written.
            const auto name = ManualFigures::thumbnailName (preset);
            const auto curve = ManualFigures::measurePreset (preset, error);

            if (curve.empty() || ! writePng (ResponseFamilyPlot::drawThumbnail (curve), folder, name, error))
                return false;

            figures.add (name);

            // The settings as the plug-in shows them to the host.
            ARO_TQ3AudioProcessor processor;

            if (! FactoryPresets::apply (preset, processor, error))
                return false;

            juce::StringArray settings;

            // Compares each parameter by index with its default using exact float equality; only
            // those that differ are listed, in parameter order.
            JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
            for (int i = 0; i < ParameterTable::numParameters; ++i)
                if (processor.getParameter (i) != ParameterTable::defaultValue (i))
                    settings.add (juce::String (ParameterTable::caption (i)) + " " + processor.getParameterText (i));
            JUCE_END_IGNORE_WARNINGS_GCC_LIKE

            const auto slug = name.fromFirstOccurrenceOf ("preset-", false, false);
            text.values["preset:" + slug] = preset.name;
            // The last cell holds a {{use:…}} placeholder keyed by the preset's slug.
            table << "| **" << preset.name << "**<br>" << preset.folder << " | ![](" << name << ".png){.thumbnail} | "
                  << settings.joinIntoString (", ") << " | {{use:" << slug << "}} |\n";
        }

        text.blocks["presets"] = table;
        return true;
    }
}

int main (int argc, char* argv[])
{
    // Handled before the JUCE GUI is initialised, and only when it is the sole argument.
    if (argc == 2 && juce::String (argv[1]) == "--print-manual-path")
    {
        std::cout << ARO_TQ3AudioProcessorEditor::userManualFile().getFullPathName() << "\n";
        return 0;
    }

    // GUI initialisation has to stay alive for the whole run, since editors are built and rendered
    // below.
    juce::ScopedJuceInitialiser_GUI gui;

    juce::File folder;
    juce::String only;
    int jobs = 2;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (juce::CharPointer_UTF8 (argv[i]));

        // --only and --jobs take the next argument; --jobs is clamped to 1..16, so a non-number,
        // which reads as 0, becomes 1.
        if (arg == "--only" && i + 1 < argc)
            only = juce::CharPointer_UTF8 (argv[++i]);
        else if (arg == "--jobs" && i + 1 < argc)
            jobs = juce::jlimit (1, 16, juce::String (argv[++i]).getIntValue());
        else if (! arg.startsWith ("-") && folder == juce::File())
            folder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        else
        {
            std::cerr << usage;
            return 2;
        }
    }

    if (folder == juce::File())
    {
        std::cerr << usage;
        return 2;
    }

    // Checked before the folder is created, so a mismatch stops the run before anything is
    // written.
    if (const auto wrong = EditorCallouts::mismatches(); ! wrong.isEmpty())
        return fail ("the editor's controls and the manual's badges differ: " + wrong.joinIntoString (", "));

    if (! folder.createDirectory())
        return fail ("cannot create " + folder.getFullPathName());

    juce::String error;
    ManualText text;
    juce::StringArray figures;

    // With --only nothing else is written: no values, no Markdown blocks and no figures.txt, even
    // when a family was measured.
    if (only.isNotEmpty())
    {
        bool ok = true;

        if (only == editorFigure)
            ok = drawEditor (folder, error);
        else if (only == ValueReadoutFigure::name)
            ok = drawValueReadout (folder, error);
        else if (const auto* family = ManualFigures::findFamily (only))
            ok = drawFamilies ({ family }, jobs, folder, text, figures, error);
        else
            return fail ("no figure " + only + " (see figures.txt of a full run)");

        return ok ? 0 : fail (error);
    }

    std::vector<const ManualFigures::Family*> all;

    for (const auto& family : ManualFigures::families())
        all.push_back (&family);

    // The values derived from code are filled in before drawing starts, so the drawing steps below
    // add their entries to the same text.
    text.addFromCode();

    if (! drawEditor (folder, error))
        return fail (error);

    figures.add (editorFigure);

    if (! drawValueReadout (folder, error))
        return fail (error);

    figures.add (ValueReadoutFigure::name);

    describeSaturation (text);

    // The steps run in order and stop at the first failure; the text is written last so that it
    // holds the values every step recorded.
    if (! drawFamilies (all, jobs, folder, text, figures, error)
        || ! drawPresets (folder, text, figures, error)
        || ! text.write (folder, error))
        return fail (error);

    // figures.txt is written only after every figure succeeded, so a failed run leaves no list
    // behind.
    if (! folder.getChildFile ("figures.txt").replaceWithText (figures.joinIntoString ("\n") + "\n", false, false, "\n"))
        return fail ("cannot write figures.txt");

    std::cout << "wrote " << figures.size() << " figures to " << folder.getFullPathName() << "\n";
    return 0;
}
