#include "controls/BrintaAroTQ3PresetBrowser.h"

#include "processor/FactoryContent.h"
#include "processor/SafeFile.h"

namespace
{
constexpr int saveMode = 5;
constexpr int saveAsTitle = 1;

const juce::Rectangle<int> overwritePromptBounds { 157, 125, 486, 200 };
} // namespace

BrintaAroTQ3PresetBrowser::BrintaAroTQ3PresetBrowser (const juce::String& nameOfComponent,
                                                      const juce::File& folder,
                                                      const juce::String& pattern,
                                                      PresetStore* processorToUse,
                                                      BrintaAroTQ3PresetMenu* presetMenuToUse)
    : BrintaFileBrowser (nameOfComponent, folder, pattern, saveMode, saveAsTitle, BrintaAlertComponent::saveButtonKind),
      processor (processorToUse),
      presetMenu (presetMenuToUse)
{
    overwriteComponent = std::make_unique<BrintaAroTQ3OverwriteComponent2> ("overwriteComponent_", processor, presetMenu);
    overwriteComponent->setModalOverParent (true);
    addChildComponent (*overwriteComponent);
}

BrintaAroTQ3PresetBrowser::~BrintaAroTQ3PresetBrowser() = default;

bool BrintaAroTQ3PresetBrowser::currentFolderIsUsable() const
{
    auto* browser = getFileBrowser();
    return browser != nullptr && BrintaAroTQ3PresetMenu::isInsidePresetFolder (browser->getRoot(), true);
}

void BrintaAroTQ3PresetBrowser::timerCallback()
{
    auto* browser = getFileBrowser();

    if (browser == nullptr)
        return;

    // The keys belong to the open browser. A window that gets the keyboard back hands it to the
    // control that had it before (the file button, after the file menu): it comes back here.
    if (isCurrentlyModal (false))
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused == nullptr || ! isParentOf (focused))
            focusNameField();

    // SAVE asks what okClicked will ask: a typed name that, with its extension, lies inside the
    // preset folder; and a selection that is no folder.
    setButtonUsable (getOkButton(), saveTarget() != juce::File() && browser->currentFileIsValid());

    const bool selectionInside = BrintaAroTQ3PresetMenu::isInsidePresetFolder (browser->getSelectedFile (0), true);
    setButtonUsable (getNewFolderButton(), selectionInside && currentFolderIsUsable());
}

void BrintaAroTQ3PresetBrowser::newFolderClicked()
{
    if (! currentFolderIsUsable())
        return;

    if (isInFactoryFolder (getFileBrowser()->getRoot()))
    {
        overwriteComponent->setBounds (overwritePromptBounds);
        overwriteComponent->showSaveFailure (factoryFolderMessage);
        return;
    }

    BrintaFileBrowser::newFolderClicked();
}

bool BrintaAroTQ3PresetBrowser::isHiddenInPresetFolder (const juce::File& file)
{
    const auto folder = PresetFolder::location();

    for (auto f = file; f != folder && f.getParentDirectory() != f; f = f.getParentDirectory())
        if (f.getFileName().startsWithChar ('.'))
            return true;

    return false;
}

bool BrintaAroTQ3PresetBrowser::isInFactoryFolder (const juce::File& file)
{
    return FactoryContent::isInFactoryFolder (file, PresetFolder::location());
}

void BrintaAroTQ3PresetBrowser::show()
{
    if (auto* browser = getFileBrowser())
    {
        auto folder = PresetFolder::location();

        if (processor != nullptr)
        {
            const auto current = PresetFolder::resolve (processor->getActivePresetPath()).getParentDirectory();

            // Never in the factory folder: a factory preset is saved under a name of one's own.
            if (current.isDirectory() && BrintaAroTQ3PresetMenu::isInsidePresetFolder (current, true)
                && ! isInFactoryFolder (current))
                folder = current;
        }

        if (folder.isDirectory())
            browser->setRoot (folder);
    }

    BrintaFileBrowser::show();

    // The name field takes the keys at once, so that a name can be typed straight away.
    focusNameField();
}

void BrintaAroTQ3PresetBrowser::focusNameField()
{
    if (auto* browser = getFileBrowser())
        for (auto* child : browser->getChildren())
            if (auto* nameField = dynamic_cast<juce::TextEditor*> (child))
                nameField->grabKeyboardFocus();
}

void BrintaAroTQ3PresetBrowser::cancelClicked()
{
    hide();
}

juce::File BrintaAroTQ3PresetBrowser::saveTarget() const
{
    auto* browser = getFileBrowser();

    if (browser == nullptr)
        return {};

    const auto selected = browser->getSelectedFile (0);
    auto path = selected.getFullPathName();

    // No name typed (the selection is the folder itself), or a name that leads out of the folder.
    if (path.isEmpty() || selected == browser->getRoot() || ! BrintaAroTQ3PresetMenu::isInsidePresetFolder (selected, false))
        return {};

    // The extension test is exact: "Bright.ATQP" becomes "Bright.ATQP.atqp".
    if (! path.endsWith (presetExtension))
        path += presetExtension;

    // The name with its extension is checked again: it may be a link that leads out of the folder.
    const juce::File target (path);
    return BrintaAroTQ3PresetMenu::isInsidePresetFolder (target, false) ? target : juce::File();
}

void BrintaAroTQ3PresetBrowser::okClicked()
{
    auto* browser = getFileBrowser();

    if (processor == nullptr || presetMenu == nullptr || browser == nullptr)
        return;

    // Without a target (no name, or a name outside the preset folder) nothing is saved.
    const auto target = saveTarget();

    if (target != juce::File() && isInFactoryFolder (target))
    {
        overwriteComponent->setBounds (overwritePromptBounds);
        overwriteComponent->showSaveFailure (factoryFolderMessage);
    }
    else if (target.existsAsFile())
    {
        const auto relativePath = target.getRelativePathFrom (PresetFolder::location());
        overwriteComponent->setBounds (overwritePromptBounds);
        overwriteComponent->setPresetPath (target.getFullPathName());
        overwriteComponent->setMessage (juce::String (overwriteQuestion) + "\n\n\"" + relativePath + "\"");
        overwriteComponent->show (2, BrintaAlertComponent::warningIcon);
    }
    else if (SafeFile::isNameTooLong (target))
    {
        overwriteComponent->setBounds (overwritePromptBounds);
        overwriteComponent->showSaveFailure (nameTooLongMessage);
    }
    else if (target != juce::File() && isHiddenInPresetFolder (target))
    {
        // A name that begins with a dot would make a hidden file (or folder) that the browser
        // does not show.
        overwriteComponent->setBounds (overwritePromptBounds);
        overwriteComponent->showSaveFailure (hiddenNameMessage);
    }
    else if (target != juce::File())
    {
        if (presetMenu->savePreset (processor, target.getFullPathName()))
        {
            processor->setActivePresetPath (presetMenu->getCurrentItemPath());
            browser->refresh();
            hide();
        }
        else
        {
            overwriteComponent->setBounds (overwritePromptBounds);
            overwriteComponent->showSaveFailure (BrintaAroTQ3PresetMenu::saveFailureMessage (target));
        }
    }

    processor->presetPathChanged();
}
