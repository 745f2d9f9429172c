/*
 * Gathers the manual's words and numbers from the plug-in's own code into two maps. addFromCode
 * fills `values` with keys of the form prefix:name, taking captions, ranges, defaults, counts,
 * menu items, paths and messages from the same tables and message functions the plug-in uses. It
 * also adds two Markdown blocks. write then saves `values` as tab-separated lines in values.txt
 * and each block as its own .md file. Some entries are read back inside addFromCode to build later
 * ones, such as the range and default keys in the parameter table and the path keys in the example
 * messages, so they must be set first.
 */
#include "tools/manual/ManualText.h"
#include "tools/manual/EditorCallouts.h"
#include "tools/manual/ManualFigures.h"
#include "tools/manual/ValueReadoutFigure.h"

#include "controls/BrintaAroTQ3OverwriteComponent.h"
#include "controls/BrintaAroTQ3PresetBrowser.h"
#include "controls/BrintaAroTQ3PresetMenu.h"
#include "controls/BrintaFileBrowser.h"
#include "controls/BrintaNewFolderComponent.h"
#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include "editor/EditorLayout.h"
#include "editor/EditorSize.h"
#include "editor/UserSettings.h"
#include "processor/FactoryContent.h"
#include "processor/PatchDocument.h"
#include "tools/render/RenderCommandLine.h"

// Deprecated-declaration warnings stay silenced until the matching end at the bottom of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    using P = ParameterTable;

    // A documents folder for the examples in the messages; the manual says where it really is.
    const juce::File exampleDocuments ("/home/you/Documents");

    // Switches give both states joined by "or". Gains and amounts give their two ends joined by
    // "to". Selectors list every step in order, so a three-step selector reads "a, b, c".
    juce::String rangeText (int index)
    {
        const auto& row = P::row (index);

        switch (row.kind)
        {
            case P::Kind::switchKind: return P::valueText (index, 0.0f) + " or " + P::valueText (index, 1.0f);
            case P::Kind::gain:
            case P::Kind::amount:     return P::valueText (index, 0.0f) + " to " + P::valueText (index, 1.0f);
            case P::Kind::selector:
            {
                juce::StringArray steps;

                for (int k = 0; k < P::stepCount (index); ++k)
                    steps.add (P::selectorText (index, k));

                return steps.joinIntoString (", ");
            }
        }

        // Reached only for a kind the switch does not handle, which yields an empty range.
        return {};
    }

    /** The component bound to a parameter, from the editor's layout. */
    juce::String controlOf (int index)
    {
        // The first layout control bound to the parameter wins. An empty name means no control,
        // and the parameter table then adds no callout.
        for (const auto& c : EditorLayout::controls)
            if (c.parameterIndex == index)
                return c.name;

        return {};
    }

    juce::String relativeToDocuments (const juce::File& file)
    {
        // Takes the path relative to the real Documents folder of the machine running this, and
        // turns backslashes into slashes. Every platform then gives the same key, and the Windows
        // keys convert it back.
        const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        return file.getRelativePathFrom (documents).replaceCharacter ('\\', '/');
    }
}

void ManualText::addFromCode()
{
    // The controls: ranges and defaults as the plug-in shows them, and their badge numbers.
    for (int i = 0; i < P::numParameters; ++i)
    {
        // Each parameter yields caption, range, default and index keys under its id. Selectors
        // also get a step count.
        const juce::String id (P::id (i));
        values["caption:" + id] = P::caption (i);
        values["range:" + id] = rangeText (i);
        values["default:" + id] = P::valueText (i, P::defaultValue (i));
        values["index:" + id] = juce::String (i);

        if (P::row (i).kind == P::Kind::selector)
            values["steps:" + id] = juce::String (P::stepCount (i));
    }

    // What a double-click returns each knob and selector to.
    for (const auto& c : EditorLayout::controls)
        if (c.parameterIndex != EditorLayout::noParameter
            && (c.kind == EditorLayout::ControlKind::knob || c.kind == EditorLayout::ControlKind::selector))
            values["reset:" + juce::String (P::id (c.parameterIndex))] = P::valueText (c.parameterIndex, c.doubleClickValue);

    for (const auto& callout : EditorCallouts::callouts())
        values["callout:" + juce::String (callout.control)] = juce::String (EditorCallouts::numberOf (callout.control));

    values["controls:count"] = juce::String ((int) EditorCallouts::callouts().size());
    values["parameters:count"] = juce::String ((int) P::numParameters);

    // The switches, which hosts see as two-state parameters.
    {
        juce::StringArray switches;

        for (int i = 0; i < P::numParameters; ++i)
            if (P::row (i).kind == P::Kind::switchKind)
                switches.add (P::caption (i));

        values["switches:count"] = juce::String (switches.size());
        // Joins all switches but the last with commas and adds the last with "and", so three
        // switches read "A, B and C".
        values["switches"] = switches.joinIntoString (", ", 0, switches.size() - 1) + " and " + switches[switches.size() - 1];
    }
    values["programs:count"] = juce::String (ARO_TQ3AudioProcessor::numPresetSlots);

    // What a VST3 host lists besides the plug-in's own parameters: the framework's VST3 wrapper
    // adds a bypass of the host's when the processor names none of its own, and a program
    // parameter when there is more than one program (tests/host counts them in the built VST3).
    {
        ARO_TQ3AudioProcessor processor;
        // A host bypass is added only when the processor has no bypass parameter of its own. A
        // program parameter is added only when there is more than one program. When neither
        // applies, the VST3 count equals parameters:count.
        const int hostBypass = processor.getBypassParameter() == nullptr ? 1 : 0;
        const int programParameter = processor.getNumPrograms() > 1 ? 1 : 0;
        values["parameters:vst3"] = juce::String ((int) P::numParameters + hostBypass + programParameter);
    }

    // How a document's values are read (PatchDocument::decode, ParameterTable::documentValue).
    values["document:rounding"] = juce::String (P::documentRounding, 6);
    // The bypass switch's on and off values, encoded exactly as a saved document writes them.
    values["document:true"] = PatchDocument::encode (P::bypass, 1.0f);
    values["document:false"] = PatchDocument::encode (P::bypass, 0.0f);
    values["editor:size"] = juce::String (EditorLayout::editorWidth) + " " + juce::String::charToString ((juce::juce_wchar) 0x00d7) + " " + juce::String (EditorLayout::editorHeight);
    values["editor:refresh"] = juce::String (ARO_TQ3AudioProcessorEditor::timerIntervalMs) + " ms";

    // Working with the controls: the value readout, fine adjustment, undo and the preference file.
    values["readout:rest"] = juce::String (ValueReadoutController::restMs) + " ms";
    values["readout:linger"] = juce::String (ValueReadoutController::lingerMs) + " ms";
    values["readout:example"] = P::valueText (P::outputVol, ValueReadoutFigure::shownValue);
    values["readout:typed"] = ValueReadoutFigure::typedText;
    values["fine:factor"] = juce::String ((int) BrintaKnob::fineAdjustmentFactor);
    values["undo:steps"] = juce::String (EditHistory::maximumSteps);
    values["undo:wheel"] = juce::String (ARO_TQ3AudioProcessorEditor::wheelBurstMs) + " ms";
    // Only the settings folder's name and the file name, not the full path on this machine.
    values["settings:file"] = UserSettings::file().getParentDirectory().getFileName() + "/" + UserSettings::file().getFileName();
    values["settings:showValues"] = UserSettings::showValuesKey;

    // The file menu, as the editor builds it.
    {
        // Builds the same menu the editor shows and keys each non-separator item's text by its ID.
        // The iterator is built without recursion, so only top-level items are listed.
        auto menu = ARO_TQ3AudioProcessorEditor::createFileMenu();

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                values["menu:" + juce::String (it.getItem().itemID)] = it.getItem().text;
    }

    // The editor sizes of the file menu's sub-menu, and the settings file that remembers the one
    // chosen, as the code names them.
    {
        juce::StringArray sizes;

        for (int percent : EditorSize::offered)
            sizes.add (EditorSize::menuText (percent));

        // Same comma-and-"and" join as the switches, here over the offered editor sizes.
        values["editor:sizes"] = sizes.joinIntoString (", ", 0, sizes.size() - 1) + " and " + sizes[sizes.size() - 1];
        // Takes the last offered size as the largest, so this relies on EditorSize::offered ending
        // with it.
        const auto largest = EditorSize::boundsAt (EditorSize::offered.back());
        values["editor:size:largest"] = juce::String (largest.getWidth()) + " "
            + juce::String::charToString ((juce::juce_wchar) 0x00d7) + " " + juce::String (largest.getHeight());

        auto menu = ARO_TQ3AudioProcessorEditor::createFileMenu();

        // The text of the item that opens a sub-menu becomes menu:editorSize. If several items
        // open one, the last wins.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().subMenu != nullptr)
                values["menu:editorSize"] = it.getItem().text;

        // Where the file is without XDG_CONFIG_HOME, which moves the configuration folder.
        const auto settings = UserSettings::file();
        // Both paths are built from the settings file's own folder and file names, so they do not
        // depend on where the file sits on this machine.
        values["path:settings"] = "~/.config/" + settings.getParentDirectory().getFileName() + "/" + settings.getFileName();
        values["path:settings:windows"] =
            "%APPDATA%\\" + settings.getParentDirectory().getFileName() + "\\" + settings.getFileName();
        values["settings:editorSize"] = UserSettings::editorSizeKey;
    }

    // Names, folders and the version.
    values["product"] = JucePlugin_Name;
    values["maker"] = JucePlugin_Manufacturer;
    values["version"] = JucePlugin_VersionString;
    values["version:about"] = ARO_TQ3AudioProcessorEditor::versionText();
    values["website"] = ARO_TQ3AudioProcessorEditor::websiteAddress();
    values["downloads"] = ARO_TQ3AudioProcessorEditor::downloadPageAddress();
    values["path:presets"] = relativeToDocuments (ARO_TQ3AudioProcessor::presetFolder());
    // Built from the slash form set just above, so it must come after it.
    values["path:presets:windows"] = values["path:presets"].replaceCharacter ('/', '\\');
    values["path:manual"] = relativeToDocuments (ARO_TQ3AudioProcessorEditor::userManualFile());
    values["path:manual:windows"] = values["path:manual"].replaceCharacter ('/', '\\');
    values["preset:extension"] = FactoryPresets::presetExtension;

    // What the plug-in carries and puts into the preset folder: the factory presets, and the
    // default setting at the folder's root.
    {
        int factory = 0;

        // Counts only presets whose relative path starts with the factory folder name and the
        // platform separator. The default preset at the folder's root is therefore left out.
        for (const auto& preset : FactoryContent::presets())
            if (preset.relativePath.startsWith (juce::String (FactoryContent::factoryFolderName)
                                                + juce::File::getSeparatorString()))
                ++factory;

        values["preset:factory"] = FactoryContent::factoryFolderName;
        values["preset:count"] = juce::String (factory);
        values["preset:init:file"] = FactoryContent::initPresetName;
    }

    values["preset:modified"] = BrintaAroTQ3PresetMenu::modifiedMark;
    // The bare file name of the preset a newly built processor reports as active.
    values["preset:init"] = juce::File::createFileWithoutCheckingPath (ARO_TQ3AudioProcessor().getActivePresetPath()).getFileNameWithoutExtension();

    // The messages the editor and its panels can show, with example names and paths.
    const auto exampleManual = exampleDocuments.getChildFile (values["path:manual"]);
    const auto examplePresets = exampleDocuments.getChildFile (values["path:presets"]);
    const juce::String examplePreset = "Vocals/My Vocal" + values["preset:extension"];
    values["message:missingManual"] = ARO_TQ3AudioProcessorEditor::missingManualMessage (exampleManual);
    values["message:noViewer"] = ARO_TQ3AudioProcessorEditor::noViewerMessage (exampleManual);
    values["message:noBrowser"] =
        ARO_TQ3AudioProcessorEditor::noBrowserMessage (juce::URL (ARO_TQ3AudioProcessorEditor::websiteAddress()));
    values["message:newerVersion"] = ARO_TQ3AudioProcessorEditor::newerVersionMessage ("My Presets/Big Drums" + values["preset:extension"]);
    values["message:noPresets"] = ARO_TQ3AudioProcessorEditor::noPresetsMessage (examplePresets);
    values["message:presetMissing"] = ARO_TQ3AudioProcessorEditor::missingPresetMessage (examplePreset);
    // The same load-failure function, called once per reason, gives one message for a damaged
    // preset and one for a preset of another product.
    values["message:presetDamaged"] = ARO_TQ3AudioProcessorEditor::loadFailureMessage (presetNotLoaded, examplePreset);
    values["message:presetOfAnotherProduct"] =
        ARO_TQ3AudioProcessorEditor::loadFailureMessage (presetOfAnotherProduct, examplePreset);
    // Two captions stand for the values that could not be read in the example.
    values["message:damagedValues"] = ARO_TQ3AudioProcessorEditor::damagedValuesMessage (
        examplePreset, { P::caption (P::outputVol), P::caption (P::eqpLowBoost) });
    values["message:overwriteFromMenu"] = ARO_TQ3AudioProcessorEditor::overwriteMessage (juce::File ("/x/Warm Bass" + values["preset:extension"]));
    values["message:overwriteFromBrowser"] = BrintaAroTQ3PresetBrowser::overwriteQuestion;

    using SaveFailure = BrintaAroTQ3PresetMenu::SaveFailure;
    const juce::String exampleTarget = "Warm Bass" + values["preset:extension"];
    // One example target and the three save-failure reasons give three message keys.
    values["message:saveFailed:folder"] = BrintaAroTQ3PresetMenu::saveFailureMessage (SaveFailure::folderInTheWay, exampleTarget);
    values["message:saveFailed:disk"] = BrintaAroTQ3PresetMenu::saveFailureMessage (SaveFailure::diskFull, exampleTarget);
    values["message:saveFailed:permissions"] =
        BrintaAroTQ3PresetMenu::saveFailureMessage (SaveFailure::permissions, exampleTarget);
    values["message:factoryFolder"] = BrintaAroTQ3PresetBrowser::factoryFolderMessage;
    values["message:hiddenName"] = BrintaAroTQ3PresetBrowser::hiddenNameMessage;

    // The save browser and the new-folder prompt refuse a long name in the same words; should
    // they ever differ, the manual quotes both.
    values["message:nameTooLong"] = BrintaAroTQ3PresetBrowser::nameTooLongMessage;

    if (juce::String (BrintaNewFolderComponent::nameTooLongMessage) != BrintaAroTQ3PresetBrowser::nameTooLongMessage)
        values["message:nameTooLong"] << "\n" << BrintaNewFolderComponent::nameTooLongMessage;

    values["message:folderExists"] = BrintaNewFolderComponent::folderExistsMessage;
    values["message:folderFailed"] = BrintaNewFolderComponent::folderFailedMessage;
    values["message:newFolderPrompt"] = BrintaFileBrowser::newFolderPromptText;

    // The renderer's own usage text.
    blocks["render-usage"] = "```\n" + juce::String (RenderCommandLine::usage()).trimEnd() + "\n```\n";

    // The parameter reference: every parameter the host sees, in its order.
    {
        juce::String table;
        // Right-aligned number column, then the host id, the control with its callout, the values
        // and the default.
        table << "| # | Name in the DAW | Control | Values, as the plug-in shows them | Default |\n"
              << "|----:|:-----------------------|:--------------------------|:---------------------------------|:---------|\n";

        for (int i = 0; i < P::numParameters; ++i)
        {
            const juce::String id (P::id (i));
            const auto control = controlOf (i);
            // A callout reference is added only for controls numbered above zero, written as
            // {{callout:name}} for the fill-in step to replace. The range and default reuse the
            // keys set in the first loop, so that loop must run before this one.
            table << "| " << i << " | `" << id << "` | "
                  << (EditorCallouts::numberOf (control) > 0 ? "{{callout:" + control + "}} " : juce::String()) << "**"
                  << P::caption (i) << "**"
                  << " | " << values["range:" + id] << " | " << values["default:" + id] << " |\n";
        }

        blocks["parameters"] = table;
    }
}

// Keys may hold no tab or newline and values no tab, because a tab separates key from value and a
// newline ends the entry. Backslashes are doubled before newlines become \n, so a literal
// backslash followed by n in a value stays distinguishable from a line break.
bool ManualText::write (const juce::File& folder, juce::String& error) const
{
    juce::String text;

    // std::map iterates in key order, so values.txt comes out sorted and the same on every run.
    for (const auto& [key, value] : values)
    {
        if (key.containsAnyOf ("\t\n") || value.contains ("\t"))
        {
            error = "a manual value cannot hold a tab: " + key;
            return false;
        }

        text << key << "\t" << value.replace ("\\", "\\\\").replace ("\n", "\\n") << "\n";
    }

    // Written without Unicode header bytes and with \n line endings. Any failure stops at once, so
    // files written before it stay on disk.
    if (! folder.getChildFile ("values.txt").replaceWithText (text, false, false, "\n"))
    {
        error = "cannot write " + folder.getChildFile ("values.txt").getFullPathName();
        return false;
    }

    for (const auto& [name, block] : blocks)
    {
        // Each block goes to a file named after its key with ".md" added.
        const auto file = folder.getChildFile (name + ".md");

        if (! file.replaceWithText (block, false, false, "\n"))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }

    return true;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
