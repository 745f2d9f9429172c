#pragma once

#include "controls/BrintaMenuLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

/**
    A label that pops up a menu of a folder tree: one sub-menu per folder, one item per file that
    matches the wildcard, and one current item whose name the label shows.

    Every rebuild scans the disk. Menus and item ids follow a post-order walk: within a folder its
    sub-folders come first (each with its own sub-folders first), then its files, each group in
    natural order without regard to case ("Preset 2" before "Preset 10"); ids count 1, 2, 3, ...
    in that walk, and the root folder's menu is built last. Paths of items are relative to the root folder and use the platform's separator; paths
    handed in with either separator are converted.

    Choosing an item from the menu calls the label's listeners (labelTextChanged) before the text
    changes, so they read the new item with getCurrentItemPath(). Choosing the item chosen last
    time only notifies if the shown text changes.
*/
class BrintaOptionMenuTree : public juce::Label
{
public:
    /** An empty, centred, white, non-editable label rooted at the user's documents folder. */
    explicit BrintaOptionMenuTree (const juce::String& nameOfComponent);
    ~BrintaOptionMenuTree() override;

    /** Sets the folder whose tree forms the menu (a full path). */
    virtual void setRootFolder (const juce::String& fullPath);

    /** Makes the item at this path (relative to the root) current: rebuilds the menu and shows the
        item's name, or the path's file name when no such item exists. */
    virtual void setCurrentItem (const juce::String& relativePath);

    /** Makes item `itemId` current and shows its name, without rebuilding or notifying anyone.
        Ignored for ids outside 1 ... getNextItemId() - 1. */
    virtual void selectItem (int itemId);

    virtual void setIncludeSubfolders (bool shouldInclude);

    /** The pattern a file must match to become an item, such as "*.atqp". */
    virtual void setWildcard (const juce::String& pattern);

    /** The current item's path relative to the root, with its extension. */
    virtual juce::String getCurrentItemPath() const;
    virtual int getCurrentItemId() const;

    /** Full path and name (without extension) of the item at a zero-based position; empty when
        out of range. */
    virtual juce::String getItemPath (int index) const;
    virtual juce::String getItemName (int index) const;

    /** One more than the number of items in the last rebuild. */
    virtual int getNextItemId() const;

    /** Steps to the next or previous item id, wrapping around at either end. */
    virtual void selectNextItem();
    virtual void selectPreviousItem();

    /** Rebuilds every menu from the disk; true when the current item was found among the items. */
    bool refreshMenu();

    /** Rebuilds the menu, shows it at the label and makes the chosen item current. */
    void mouseDown (const juce::MouseEvent& event) override;

    juce::String getRootFolder() const                  { return rootFolder; }

    /** The root folder's menu of the last rebuild, or nullptr before the first one. */
    const juce::PopupMenu* getRootMenu() const;

    /** A path with both kinds of separator turned into the platform's. */
    static juce::String withPlatformSeparators (const juce::String& path);

protected:
    /** Shows the menu attached to the label and waits for the choice; 0 or less when dismissed.
        JUCE_MODAL_LOOPS_PERMITTED must be set. */
    virtual int runMenu (juce::PopupMenu& menu);

    /** Steps 1 to 6 of a press on the label; true when an item was chosen and the listeners kept it
        as the current item. */
    bool chooseFromMenu();

    /** Makes a valid item current and shows its name; false (and nothing changes) for an id
        outside the items of the last rebuild. */
    bool showItem (int itemId);

    /** Stores the path as the current item path and rebuilds; when the item is found, shows its
        name and returns true. */
    bool findCurrentItem (const juce::String& relativePath);

    /** Shows another item's path and text while the current item id, where stepping goes on from,
        stays as it is. */
    void showItemWithoutMoving (const juce::String& relativePath, const juce::String& text);

    /** The path of a full item path relative to the root folder. */
    juce::String relativePathOf (const juce::String& fullPath) const;

    /** The file name of the current item path without its extension. */
    juce::String currentItemFileName() const;

private:
    /** Fills the menu of one folder after those of its sub-folders and returns its index.
        `ancestors` holds the file identities of the folders above, so that a link back up the
        tree is not followed round in circles. */
    int fillMenu (const juce::File& folder, std::set<juce::uint64>& ancestors, int depth, bool& found);

    std::vector<juce::PopupMenu> menus;
    int nextItemId = 1;
    juce::StringArray itemPaths;
    juce::StringArray itemNames;
    juce::String rootFolder;
    juce::String lastChosenPath;
    juce::String currentItemPath;
    int currentItemId = 0;
    juce::String wildcard { "*" };
    bool includeSubfolders = true;

    /** The menus' look, shared by every menu of the process. */
    juce::SharedResourcePointer<BrintaMenuLookAndFeel> menuLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaOptionMenuTree)
};
