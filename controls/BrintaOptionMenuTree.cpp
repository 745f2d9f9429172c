#include "controls/BrintaOptionMenuTree.h"

#include "processor/PresetFolder.h"

#include <algorithm>

#if ! JUCE_MODAL_LOOPS_PERMITTED
 #error "The preset menu waits for the popup menu's choice: build with JUCE_MODAL_LOOPS_PERMITTED=1"
#endif

namespace
{
// Deeper folder trees are not walked further; a preset library nests a few levels at most.
constexpr int maximumFolderDepth = 32;

// A folder's entries as people read them, whatever order the file system keeps: without regard
// to case, and with numbers by their value ("Preset 2" before "Preset 10").
juce::Array<juce::File> sortedChildren (const juce::File& folder, int whatToLookFor, const juce::String& pattern)
{
    auto children = folder.findChildFiles (whatToLookFor, false, pattern);
    std::stable_sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFileName().compareNatural (b.getFileName(), false) < 0;
    });
    return children;
}
} // namespace

BrintaOptionMenuTree::BrintaOptionMenuTree (const juce::String& nameOfComponent)
    : juce::Label (nameOfComponent, {}),
      rootFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName())
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setEditable (false, false, false);
}

BrintaOptionMenuTree::~BrintaOptionMenuTree() = default;

juce::String BrintaOptionMenuTree::withPlatformSeparators (const juce::String& path)
{
    return PresetFolder::withPlatformSeparators (path);
}

void BrintaOptionMenuTree::setRootFolder (const juce::String& fullPath)
{
    rootFolder = withPlatformSeparators (fullPath);

    // The File form drops a trailing separator, so that root + separator + relative path matches
    // the paths the folder listing gives.
    if (juce::File::isAbsolutePath (rootFolder))
        rootFolder = juce::File (rootFolder).getFullPathName();
}

void BrintaOptionMenuTree::setIncludeSubfolders (bool shouldInclude)   { includeSubfolders = shouldInclude; }
void BrintaOptionMenuTree::setWildcard (const juce::String& pattern)   { wildcard = pattern; }
juce::String BrintaOptionMenuTree::getCurrentItemPath() const          { return currentItemPath; }
int BrintaOptionMenuTree::getCurrentItemId() const                     { return currentItemId; }
juce::String BrintaOptionMenuTree::getItemPath (int index) const       { return itemPaths[index]; }
juce::String BrintaOptionMenuTree::getItemName (int index) const       { return itemNames[index]; }
int BrintaOptionMenuTree::getNextItemId() const                        { return nextItemId; }

const juce::PopupMenu* BrintaOptionMenuTree::getRootMenu() const
{
    return menus.empty() ? nullptr : &menus.back();
}

juce::String BrintaOptionMenuTree::relativePathOf (const juce::String& fullPath) const
{
    const auto separator = juce::File::getSeparatorString();
    const auto prefix = rootFolder.endsWith (separator) ? rootFolder : rootFolder + separator;

    if (fullPath.startsWith (prefix))
        return fullPath.substring (prefix.length());

    return juce::File (fullPath).getRelativePathFrom (juce::File (rootFolder));
}

void BrintaOptionMenuTree::showItemWithoutMoving (const juce::String& relativePath, const juce::String& text)
{
    currentItemPath = withPlatformSeparators (relativePath);
    setText (text, juce::dontSendNotification);
}

juce::String BrintaOptionMenuTree::currentItemFileName() const
{
    const int nameStart = currentItemPath.lastIndexOfChar (juce::File::getSeparatorChar()) + 1;
    const int lastDot = currentItemPath.lastIndexOfChar ('.');

    return lastDot > nameStart ? currentItemPath.substring (nameStart, lastDot)
                               : currentItemPath.substring (nameStart);
}

//==============================================================================
bool BrintaOptionMenuTree::refreshMenu()
{
    itemPaths.clear();
    itemNames.clear();
    nextItemId = 1;
    menus.clear();

    bool found = false;
    std::set<juce::uint64> ancestors;
    const auto root = juce::File::isAbsolutePath (rootFolder) ? juce::File (rootFolder) : juce::File();
    fillMenu (root, ancestors, 0, found);
    return found;
}

int BrintaOptionMenuTree::fillMenu (const juce::File& folder, std::set<juce::uint64>& ancestors, int depth, bool& found)
{
    juce::PopupMenu menu;
    const bool listable = folder != juce::File() && folder.isDirectory();

    if (listable && includeSubfolders && depth < maximumFolderDepth)
    {
        struct SubMenu
        {
            juce::String name;
            int index;
        };

        std::vector<SubMenu> subMenus;
        const auto identity = folder.getFileIdentifier();
        ancestors.insert (identity);

        for (const auto& sub : sortedChildren (folder, juce::File::findDirectories, "*"))
        {
            const auto subIdentity = sub.getFileIdentifier();

            if (subIdentity != 0 && ancestors.count (subIdentity) > 0)
                continue;

            subMenus.push_back ({ sub.getFileName(), fillMenu (sub, ancestors, depth + 1, found) });
        }

        ancestors.erase (identity);

        // A sub-menu without entries comes out disabled: the framework's rule for empty sub-menus.
        for (const auto& sub : subMenus)
            menu.addSubMenu (sub.name, menus[(size_t) sub.index]);
    }

    if (listable)
    {
        const auto separator = juce::File::getSeparatorString();
        const auto currentFullPath = (rootFolder.endsWith (separator) ? rootFolder : rootFolder + separator) + currentItemPath;

        for (const auto& file : sortedChildren (folder, juce::File::findFiles, wildcard))
        {
            const bool ticked = file.getFullPathName() == currentFullPath;

            if (ticked)
            {
                found = true;
                currentItemId = nextItemId;
            }

            menu.addItem (nextItemId, file.getFileName(), true, ticked);
            itemPaths.add (file.getFullPathName());
            itemNames.add (file.getFileNameWithoutExtension());
            ++nextItemId;
        }
    }

    menus.push_back (std::move (menu));
    return (int) menus.size() - 1;
}

//==============================================================================
bool BrintaOptionMenuTree::findCurrentItem (const juce::String& relativePath)
{
    currentItemPath = withPlatformSeparators (relativePath);

    if (! refreshMenu())
        return false;

    setText (itemNames[currentItemId - 1], juce::dontSendNotification);
    return true;
}

void BrintaOptionMenuTree::setCurrentItem (const juce::String& relativePath)
{
    if (! findCurrentItem (relativePath))
        setText (currentItemFileName(), juce::dontSendNotification);
}

bool BrintaOptionMenuTree::showItem (int itemId)
{
    if (itemId < 1 || itemId > nextItemId - 1 || itemPaths[0].isEmpty())
        return false;

    currentItemId = itemId;
    currentItemPath = relativePathOf (itemPaths[itemId - 1]);
    setText (itemNames[itemId - 1], juce::dontSendNotification);
    return true;
}

void BrintaOptionMenuTree::selectItem (int itemId)
{
    showItem (itemId);
}

void BrintaOptionMenuTree::selectNextItem()
{
    selectItem (currentItemId < nextItemId - 1 ? currentItemId + 1 : 1);
}

void BrintaOptionMenuTree::selectPreviousItem()
{
    // An id left over from a larger tree steps to the last item rather than to nothing.
    const int lastId = nextItemId - 1;
    selectItem (currentItemId > 1 && currentItemId <= lastId ? currentItemId - 1 : lastId);
}

//==============================================================================
int BrintaOptionMenuTree::runMenu (juce::PopupMenu& menu)
{
    menu.setLookAndFeel (&menuLookAndFeel.get());
    return menu.showMenu (juce::PopupMenu::Options().withTargetComponent (this));
}

bool BrintaOptionMenuTree::chooseFromMenu()
{
    refreshMenu();
    const auto* root = getRootMenu();

    if (root == nullptr || root->getNumItems() == 0)
        return false;

    // The editor's timer may rebuild the menus while the popup waits for the choice, and the
    // editor may even be closed: show a copy, and check that the label is still there.
    juce::PopupMenu menu (*root);
    juce::Component::SafePointer<BrintaOptionMenuTree> self (this);
    const int result = runMenu (menu);

    if (self == nullptr || result <= 0 || result > itemPaths.size())
        return false;

    currentItemId = result;
    currentItemPath = relativePathOf (itemPaths[result - 1]);
    const auto chosenPath = currentItemPath;
    const auto name = itemNames[result - 1];

    if (chosenPath != lastChosenPath)
    {
        // The listeners read the new item through getCurrentItemPath() before the text changes.
        callChangeListeners();

        if (self == nullptr)
            return false;

        lastChosenPath = chosenPath;

        // A listener that could not use the item has put back the one it still has.
        if (currentItemPath != chosenPath)
            return false;

        setText (name, juce::dontSendNotification);
    }
    else
    {
        // Notifies only when the text changes, as it does when the shown name carries a mark.
        setText (name, juce::sendNotificationSync);

        if (self == nullptr || currentItemPath != chosenPath)
            return false;
    }

    return true;
}

void BrintaOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    chooseFromMenu();
}
