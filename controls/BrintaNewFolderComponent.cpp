/*
 * Runs the modal prompt that creates a folder in the file browser's current folder. show clears
 * the name, hands the prompt modal through ModalHandOver, focuses the field and starts a timer
 * that enables OK only while the field holds text. Return and Escape, from the field or the panel,
 * click OK or Cancel. okClicked cleans the name and refuses names that would hide or escape the
 * folder, are too long or already exist, or cannot be created, each through a child alert modal
 * over the prompt. On success it refreshes the browser and hides.
 */
#include "controls/BrintaNewFolderComponent.h"

#include "processor/SafeFile.h"

#include "controls/ModalHandOver.h"
#include "resources/SkinImageCache.h"

namespace
{
const juce::Rectangle<int> nameFieldBounds { 20, 88, 446, 24 };
const juce::Rectangle<int> okBounds { 129, 154, 108, 30 };
const juce::Rectangle<int> cancelBounds { 248, 154, 108, 30 };

// The prompt text is black, a touch translucent over the grey panel.
const juce::Colour promptColour = juce::Colours::black.withAlpha ((juce::uint8) 250);

constexpr int buttonUpdateMs = 200;
constexpr float dimmedAlpha = 0.5f;
} // namespace

BrintaNewFolderComponent::BrintaNewFolderComponent (const juce::String& nameOfComponent,
                                                    juce::FileBrowserComponent* browser,
                                                    const juce::String& promptText)
    : juce::Component (nameOfComponent),
      background (SkinImageCache::getShared ("alertPanelImage")),
      fileBrowser (browser)
{
    // The prompt takes the size of its background picture, so the picture is drawn unscaled.
    setSize (background.getWidth(), background.getHeight());

    promptLabel = std::make_unique<juce::Label> ("titleText_", promptText);
    promptLabel->setJustificationType (juce::Justification::centred);
    promptLabel->setColour (juce::Label::textColourId, promptColour);
    addAndMakeVisible (*promptLabel);
    promptLabel->setBoundsRelative (0.0f, 0.2f, 1.0f, 0.3f);

    nameField = std::make_unique<juce::TextEditor> ("textEditor_");
    nameField->setMultiLine (false);
    nameField->setBounds (nameFieldBounds);
    nameField->addListener (this);
    addAndMakeVisible (*nameField);

    okButton = std::make_unique<Brinta2StateKickButton> ("OK");
    okButton->setImage (BrintaAlertComponent::loadButtonImage (BrintaAlertComponent::okButtonKind));
    okButton->setBounds (okBounds);

    cancelButton = std::make_unique<Brinta2StateKickButton> ("CANCEL");
    cancelButton->setImage (BrintaAlertComponent::loadButtonImage (BrintaAlertComponent::cancelButtonKind));
    cancelButton->setBounds (cancelBounds);

    for (auto* button : { okButton.get(), cancelButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    alert = std::make_unique<BrintaAlertComponent> ("alertComponent_");
    // The alert covers the prompt's whole area and is modal over it, so it takes the keys until it
    // is dismissed.
    alert->setBounds (0, 0, 486, 200);
    alert->setModalOverParent (true);
    addChildComponent (*alert);
}

BrintaNewFolderComponent::~BrintaNewFolderComponent() = default;

void BrintaNewFolderComponent::paint (juce::Graphics& g)
{
    background.drawScaled (g, *this, getLocalBounds());
}

void BrintaNewFolderComponent::setModalOverParent (bool shouldBeModalOverParent)
{
    modalOverParent = shouldBeModalOverParent;
}

void BrintaNewFolderComponent::show()
{
    nameField->clear();   // the text and its undo history

    ModalHandOver::show (*this, modalOverParent);

    // Focus is taken after the prompt becomes modal, so that typing goes straight into the name
    // field.
    nameField->grabKeyboardFocus();
    updateButtons();
    startTimer (buttonUpdateMs);
}

void BrintaNewFolderComponent::hide()
{
    ModalHandOver::hide (*this, modalOverParent);
    stopTimer();
}

void BrintaNewFolderComponent::updateButtons()
{
    // This tests the raw text. A name made only of removed characters still enables OK, but
    // okClicked then returns without a message.
    const bool hasName = nameField->getText().isNotEmpty();
    okButton->setAlpha (hasName ? 1.0f : dimmedAlpha);
    okButton->setEnabled (hasName);
}

void BrintaNewFolderComponent::timerCallback()
{
    updateButtons();
}

void BrintaNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        okClicked();
    else if (button == cancelButton.get())
        hide();
}

void BrintaNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    okButton->triggerClick();
}

void BrintaNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    cancelButton->triggerClick();
}

juce::String BrintaNewFolderComponent::legalName (const juce::String& typed)
{
    // Example: "a/b?c" becomes "abc". ".." passes unchanged and is refused in okClicked.
    return typed.removeCharacters ("\"#@,;:<>*^|?\\/");
}

bool BrintaNewFolderComponent::keyPressed (const juce::KeyPress& key)
{
    // A hidden prompt passes every key on. Other keys while it is shown are passed on too.
    if (! isVisible())
        return false;

    if (key.isKeyCode (juce::KeyPress::returnKey))
        okButton->triggerClick();
    else if (key.isKeyCode (juce::KeyPress::escapeKey))
        cancelButton->triggerClick();
    else
        return false;

    return true;
}

void BrintaNewFolderComponent::okClicked()
{
    // The characters a file name may not hold are left out, but a name is never cut short (the
    // framework's legal-name rule cuts at 128 characters): one too long for the file system is
    // refused below.
    const auto name = legalName (nameField->getText());

    if (name.isEmpty() || fileBrowser == nullptr)
        return;

    const auto folder = fileBrowser->getRoot().getChildFile (name);

    // A name that would hide the folder or put it anywhere but here ("..", "../x" made legal as
    // "..x") is refused like one that cannot be created.
    if (name.startsWithChar ('.') || folder.getParentDirectory() != fileBrowser->getRoot())
    {
        alert->setMessage (folderFailedMessage);
        alert->show (1, BrintaAlertComponent::warningIcon);
        return;
    }

    if (SafeFile::isNameTooLong (folder))
    {
        alert->setMessage (nameTooLongMessage);
        alert->show (1, BrintaAlertComponent::warningIcon);
        return;
    }

    // An existing file or folder of that name is reported as existing; nothing is overwritten.
    if (folder.exists())
    {
        alert->setMessage (folderExistsMessage);
        alert->show (1, BrintaAlertComponent::warningIcon);
        return;
    }

    // A failed creation, for any reason, gets the same message as a refused name.
    if (! folder.createDirectory().wasOk())
    {
        alert->setMessage (folderFailedMessage);
        alert->show (1, BrintaAlertComponent::warningIcon);
        return;
    }

    // The refresh makes the new folder appear in the list; the browser stays in the same folder.
    fileBrowser->refresh();
    hide();
}
