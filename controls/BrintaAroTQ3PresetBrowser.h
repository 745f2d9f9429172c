#pragma once

#include "controls/BrintaAroTQ3OverwriteComponent2.h"
#include "controls/BrintaFileBrowser.h"

/**
    The preset save browser: a save-mode BrintaFileBrowser with the SAVE AS title and a SAVE
    button, in which a typed name becomes a ".atqp" preset file inside the preset folder.

    SAVE writes a new file and closes the browser; a name that exists asks first with the
    overwrite confirmation (its own child). Nothing is saved, and no folder created, anywhere but
    inside the processor's preset folder once ".." steps and links are resolved; SAVE and NEW
    FOLDER are disabled (dimmed) while the selection lies outside it. The factory folder is kept
    as shipped: a save or a new folder there is refused with a message, and the browser never
    opens there by itself. A file that cannot be written is reported, and the browser stays open.

    The editor creates it with the preset folder and "*.atqp", clears modal over parent and sets
    the bounds 0, 0, 800, 450.
*/
class BrintaAroTQ3PresetBrowser : public BrintaFileBrowser
{
public:
    /** Neither the processor nor the preset menu is owned. */
    BrintaAroTQ3PresetBrowser (const juce::String& nameOfComponent,
                               const juce::File& initialFolder,
                               const juce::String& wildcard,
                               PresetStore* processor,
                               BrintaAroTQ3PresetMenu* presetMenu);
    ~BrintaAroTQ3PresetBrowser() override;

    /** Opens in the folder of the current preset when that lies inside the preset folder, else in
        the preset folder itself, whatever was browsed to before; the name field takes the keys. */
    void show() override;

    void okClicked() override;
    void cancelClicked() override;
    void newFolderClicked() override;
    void timerCallback() override;

    BrintaAroTQ3OverwriteComponent2* getOverwriteComponent() const noexcept   { return overwriteComponent.get(); }

    static constexpr const char* presetExtension = ".atqp";
    static constexpr const char* overwriteQuestion = "Are you sure you want to overwrite this preset?";
    static constexpr const char* nameTooLongMessage = "The name is too long.";
    static constexpr const char* factoryFolderMessage = "The factory presets stay as they came! Save your preset outside the Factory folder.";

    static constexpr const char* hiddenNameMessage = "Couldn't save the preset! A name that begins with a dot would be hidden. Try different name.";

    /** A file whose name, or the name of a folder it lies in below the preset folder, begins with
        a dot: hidden from the browser and the file managers. */
    static bool isHiddenInPresetFolder (const juce::File& file);

    /** The factory folder of the preset folder, or anything inside it: never written to. */
    static bool isInFactoryFolder (const juce::File& file);

private:
    /** The preset file SAVE would write: the typed name with the extension, inside the preset
        folder; an empty File when there is none. */
    juce::File saveTarget() const;

    /** The framework browser's current folder may receive a new folder. */
    bool currentFolderIsUsable() const;

    /** Gives the framework browser's name field the keyboard focus. */
    void focusNameField();

    PresetStore* processor;
    BrintaAroTQ3PresetMenu* presetMenu;
    std::unique_ptr<BrintaAroTQ3OverwriteComponent2> overwriteComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaAroTQ3PresetBrowser)
};
