#pragma once

#include "controls/BrintaOptionMenuTree.h"
#include "processor/PresetFolder.h"
#include "processor/PatchDocument.h"
#include "processor/PresetStore.h"

/**
    The preset name display of the editor: the menu of the preset folder tree, plus the modified
    mark "*" after the name while the settings differ from the preset file, and the reading and
    writing of preset files.

    The editor sets the root folder to the processor's preset folder and the wildcard to "*.atqp",
    and is the label's listener. Every path handed to loadPreset and savePreset, relative or full,
    must lie inside the processor's preset folder once ".." steps and links are resolved;
    anything else is neither read nor written.
*/
class BrintaAroTQ3PresetMenu : public BrintaOptionMenuTree
{
public:
    explicit BrintaAroTQ3PresetMenu (const juce::String& nameOfComponent);
    ~BrintaAroTQ3PresetMenu() override;

    /** The name as the label draws it; a name in letters the label's font lacks is drawn with a
        font that has them, and a name too long for the display is shortened before its mark, so
        that the mark stays in view. */
    void paint (juce::Graphics& g) override;

    /** Chooses a preset from the menu (see BrintaOptionMenuTree) and clears the mark. With no
        preset in the folder tree there is no menu: onEmptyMenu is called instead. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Called when the menu is asked for while the folder tree holds no preset. */
    std::function<void()> onEmptyMenu;

    /** As the base, and clears the mark; a path that names no preset is shown with the mark. */
    void setCurrentItem (const juce::String& relativePath) override;

    /** As the base, and clears the mark. */
    void selectItem (int itemId) override;

    /** Appends the mark to the shown name unless it carries it already. */
    virtual void markModified();

    /** Re-reads the current preset file and marks the name when the processor's settings differ
        from it. */
    virtual void updateModifiedMark (PresetStore* processor);

    /** Reads a preset file (a path relative to the root folder, or a full path) and has the
        processor load it; the processor's result, or presetNotLoaded when no file was read. */
    virtual PresetLoadResult loadPreset (PresetStore* processor, const juce::String& path);

    /** Writes the processor's preset document to the file (relative or full path), creating
        missing folders, and makes it the current item. Returns false, and changes nothing shown,
        when the path lies outside the preset folder or the file could not be written. */
    virtual bool savePreset (PresetStore* processor, const juce::String& path);

    /** Why a preset file could not be written there: a folder in the way, a full disk, or else the
        folder's permissions. */
    static juce::String saveFailureMessage (const juce::File& target);

    /** The reasons a save can give, and the report of each for a target file name. */
    enum class SaveFailure
    {
        folderInTheWay,
        diskFull,
        permissions
    };
    static juce::String saveFailureMessage (SaveFailure reason, const juce::String& targetName);

    /** After a chosen preset could not be loaded: shows again the preset that is still loaded, by
        its path, with the modified mark as it was, while the arrows step on from the chosen one. */
    virtual void showStillLoaded (const juce::String& relativePath, bool markedModified);

    /** Sets the modified flag without touching the text. */
    virtual void setModified (bool isModified);

    bool isModified() const noexcept   { return modified; }

    /** The file that a path given to loadPreset or savePreset names: relative paths are taken
        from the root folder. An empty File when the path is empty or the file would lie outside
        the processor's preset folder. */
    juce::File resolvePresetPath (const juce::String& path) const;

    /** True for a file or folder inside the processor's preset folder once ".." steps and links
        are resolved; the preset folder itself counts only when `folderItselfCounts` is set. */
    static bool isInsidePresetFolder (const juce::File& file, bool folderItselfCounts);

    static constexpr const char* modifiedMark = "*";

private:
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaAroTQ3PresetMenu)
};
