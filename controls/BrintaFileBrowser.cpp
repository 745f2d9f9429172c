/*
 * Builds and runs a skinned modal panel around the framework's file browser. The constructor turns
 * the numeric mode into framework flags with flagsOfMode and builds the children only when those
 * flags are nonzero, so an unknown mode leaves a bare component with no browser or buttons, and
 * several methods below check for that. show hands the panel modal through ModalHandOver, moves to
 * a starting folder that has appeared since construction, refreshes the list and starts a timer
 * that enables or dims OK; hide hands modality back and stops that timer. OK, Cancel and Escape
 * end in hide, and a double-click goes through OK.
 */
#include "controls/BrintaFileBrowser.h"

#include "controls/ModalHandOver.h"
#include "resources/SkinImageCache.h"

namespace
{
using Flags = juce::FileBrowserComponent::FileChooserFlags;

const juce::Rectangle<int> fileBrowserBounds { 13, 7, 560, 433 };
const juce::Rectangle<int> okBounds { 639, 366, 108, 30 };
const juce::Rectangle<int> cancelBounds { 639, 404, 108, 30 };
const juce::Rectangle<int> newFolderBounds { 639, 328, 108, 30 };
const juce::Rectangle<int> newFolderPromptBounds { 77, 80, 486, 200 };

constexpr int panelWidth = 800;
constexpr int panelHeight = 300;

// The title is centred over the button column on the right of the panel's divider.
constexpr int titleCentreX = 686;
constexpr int titleTop = 17;

constexpr int buttonUpdateMs = 200;
constexpr float dimmedAlpha = 0.5f;
} // namespace

// Mode 5 is the only save mode and the only one given warnAboutOverwriting. The 0 returned for any
// other mode tells the constructor to build nothing.
int BrintaFileBrowser::flagsOfMode (int mode)
{
    switch (mode)
    {
        case 1:  return Flags::openMode | Flags::canSelectFiles;
        case 2:  return Flags::openMode | Flags::canSelectFiles | Flags::canSelectMultipleItems;
        case 3:  return Flags::openMode | Flags::canSelectFiles | Flags::canSelectDirectories | Flags::canSelectMultipleItems;
        case 4:  return Flags::openMode | Flags::canSelectDirectories;
        case 5:  return Flags::saveMode | Flags::canSelectFiles | Flags::warnAboutOverwriting;
        default: return 0;
    }
}

// A blank or all-space wildcard becomes "*", so in a file mode the filter below never receives an
// empty file pattern.
BrintaFileBrowser::BrintaFileBrowser (const juce::String& nameOfComponent,
                                      const juce::File& folder,
                                      const juce::String& pattern,
                                      int mode,
                                      int title,
                                      int okButtonKind)
    : juce::Component (nameOfComponent),
      wildcard (pattern.trim().isEmpty() ? juce::String ("*") : pattern),
      initialFolder (folder),
      browserMode (mode),
      titleKind (title),
      okKind (okButtonKind)
{
    // Example: mode 4 gives openMode | canSelectDirectories and the panel is built. Mode 0 or 6
    // gives 0, which leaves fileBrowser and the buttons null.
    if (const int browserFlags = flagsOfMode (browserMode); browserFlags != 0)
        buildBrowser (browserFlags);
}

BrintaFileBrowser::~BrintaFileBrowser()
{
    // Only a built browser has this panel as a listener; a panel with an unknown mode has no
    // browser at all.
    if (fileBrowser != nullptr)
        fileBrowser->removeListener (this);
}

void BrintaFileBrowser::buildBrowser (int browserFlags)
{
    const bool files = (browserFlags & Flags::canSelectFiles) != 0;
    const bool folders = (browserFlags & Flags::canSelectDirectories) != 0;
    // The wildcard becomes the file pattern only when files can be chosen, and "*" becomes the
    // folder pattern only when folders can be chosen. Each kind the mode cannot select gets an
    // empty pattern; mode 3 gets both patterns.
    fileFilter = std::make_unique<juce::WildcardFileFilter> (files ? wildcard : juce::String(),
                                                             folders ? juce::String ("*") : juce::String(),
                                                             juce::String());

    background = SkinImageCache::getShared ("browserPanelImage");
    setSize (panelWidth, panelHeight);

    if (titleKind == 1)
        titleImage = SkinImageCache::getShared ("saveAsTitleImage");
    else if (titleKind == 2)
        titleImage = SkinImageCache::getShared ("loadTitleImage");

    // A folder that does not exist yet would be taken for a file name in its parent folder.
    initialFolderPending = ! initialFolder.isDirectory();

    // The browser starts in initialFolder even when that folder does not exist yet.
    // initialFolderPending, set just above, lets show move there once it does.
    fileBrowser = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialFolder, fileFilter.get(), nullptr);
    fileBrowser->setBounds (fileBrowserBounds);
    fileBrowser->addListener (this);
    addAndMakeVisible (*fileBrowser);

    // The name field answers Escape itself; hear of it, to cancel the panel.
    for (auto* child : fileBrowser->getChildren())
        if (auto* nameField = dynamic_cast<juce::TextEditor*> (child))
            nameField->addListener (this);

    okButton = std::make_unique<Brinta2StateKickButton> ("OK");
    okButton->setImage (BrintaAlertComponent::loadButtonImage (okKind));
    okButton->setBounds (okBounds);

    cancelButton = std::make_unique<Brinta2StateKickButton> ("CANCEL");
    cancelButton->setImage (BrintaAlertComponent::loadButtonImage (cancelKind));
    cancelButton->setBounds (cancelBounds);

    for (auto* button : { okButton.get(), cancelButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    // Only save mode gets the New Folder button and its prompt. In other modes both pointers stay
    // null, which newFolderClicked and buttonClicked check.
    if (browserMode == 5)
    {
        newFolderButton = std::make_unique<Brinta2StateKickButton> ("New Folder");
        newFolderButton->setImage (BrintaAlertComponent::loadButtonImage (newFolderKind));
        newFolderButton->setBounds (newFolderBounds);
        newFolderButton->addListener (this);
        addAndMakeVisible (*newFolderButton);

        newFolderComponent = std::make_unique<BrintaNewFolderComponent> ("newFolderComponent_", fileBrowser.get(),
                                                                         newFolderPromptText);
        // The prompt is modal over this panel, added hidden, and made visible only by
        // newFolderClicked.
        newFolderComponent->setModalOverParent (true);
        addChildComponent (*newFolderComponent);
    }
}

void BrintaFileBrowser::paint (juce::Graphics& g)
{
    background.drawScaled (g, *this, getLocalBounds());
    // Centres the title picture on titleCentreX: a picture 200 pixels wide is drawn from x 586.
    titleImage.drawAt (g, *this, { titleCentreX - titleImage.getWidth() / 2, titleTop });
}

void BrintaFileBrowser::show()
{
    ModalHandOver::show (*this, modalOverParent);

    if (fileBrowser != nullptr)
    {
        // This is checked on every show, so a starting folder created after construction is
        // entered the first time it exists. After that the folder the user browsed to is kept.
        if (initialFolderPending && initialFolder.isDirectory())
        {
            fileBrowser->setRoot (initialFolder);
            initialFolderPending = false;
        }

        fileBrowser->refresh();
        // Clears the name field so that a name typed during an earlier show is not offered again.
        fileBrowser->setFileName ({});
    }

    if (newFolderComponent != nullptr)
        newFolderComponent->setBounds (newFolderPromptBounds);

    setVisible (true);
    // Updates the buttons immediately, so OK does not keep its state from the last show for the
    // first 200 ms.
    timerCallback();
    startTimer (buttonUpdateMs);
}

void BrintaFileBrowser::hide()
{
    ModalHandOver::hide (*this, modalOverParent);
    // Stopping the timer ends the button updates while the panel is hidden.
    stopTimer();
}

void BrintaFileBrowser::okClicked()       { hide(); }
void BrintaFileBrowser::cancelClicked()   { hide(); }

void BrintaFileBrowser::newFolderClicked()
{
    // The prompt creates its folder inside the browser's current root, so it is offered only while
    // that root exists. The null checks cover panels without a New Folder button.
    if (fileBrowser != nullptr && newFolderComponent != nullptr && fileBrowser->getRoot().isDirectory())
        newFolderComponent->show();
}

void BrintaFileBrowser::setModalOverParent (bool shouldBeModalOverParent)
{
    modalOverParent = shouldBeModalOverParent;
}

void BrintaFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        okClicked();
    else if (button == cancelButton.get())
        cancelClicked();
    else if (button != nullptr && button == newFolderButton.get())
        newFolderClicked();
}

void BrintaFileBrowser::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // The new-folder prompt or an overwrite question on top has the keys, not the panel.
    if (isVisible() && isCurrentlyModal (false))
        cancelClicked();
}

bool BrintaFileBrowser::keyPressed (const juce::KeyPress& key)
{
    // Escape while the panel is visible cancels and is consumed; any other key, and any key while
    // the panel is hidden, is passed on.
    if (! isVisible() || ! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    cancelClicked();
    return true;
}

void BrintaFileBrowser::fileDoubleClicked (const juce::File&)
{
    // The selection has just changed: bring the buttons up to date first, so that the click is
    // not swallowed by a button the timer has not enabled yet.
    timerCallback();
    okButton->triggerClick();
}

void BrintaFileBrowser::setButtonUsable (juce::Button* button, bool usable)
{
    if (button == nullptr)
        return;

    button->setAlpha (usable ? 1.0f : dimmedAlpha);
    button->setEnabled (usable);
}

void BrintaFileBrowser::timerCallback()
{
    if (fileBrowser == nullptr)
        return;

    // In modes 2, 3 and 4 the timer leaves OK untouched. In mode 1, OK is enabled only while the
    // first selected item is an existing file, so a selected folder dims it.
    if (browserMode == 5)
        setButtonUsable (okButton.get(), fileBrowser->currentFileIsValid());
    else if (browserMode == 1)
        setButtonUsable (okButton.get(), fileBrowser->getSelectedFile (0).existsAsFile());
}
