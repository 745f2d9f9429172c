#include "controls/BrintaAroTQ3PresetMenu.h"

#include "controls/GlyphFallback.h"
#include "processor/FactoryContent.h"
#include "processor/SafeFile.h"

BrintaAroTQ3PresetMenu::BrintaAroTQ3PresetMenu (const juce::String& nameOfComponent)
    : BrintaOptionMenuTree (nameOfComponent)
{
}

BrintaAroTQ3PresetMenu::~BrintaAroTQ3PresetMenu() = default;

void BrintaAroTQ3PresetMenu::mouseDown (const juce::MouseEvent&)
{
    // An empty preset folder has no menu to show; the owner may say so.
    refreshMenu();

    if (getNextItemId() <= 1)
    {
        if (onEmptyMenu)
            onEmptyMenu();

        return;
    }

    if (chooseFromMenu())
        modified = false;
}

void BrintaAroTQ3PresetMenu::paint (juce::Graphics& g)
{
    auto& look = getLookAndFeel();
    auto nameFont = look.getLabelFont (*this);
    const auto area = look.getLabelBorderSize (*this).subtractedFrom (getLocalBounds()).toFloat();
    const auto text = getText();

    // The framework squeezes a long line down to this share of its width before it cuts it.
    const float squeeze = getMinimumHorizontalScale() > 0.0f ? getMinimumHorizontalScale()
                                                              : juce::Font::getDefaultMinimumHorizontalScaleFactor();

    // What the framework draws well, it draws as always: letters the font has, in the room there is.
    if (GlyphFallback::fontCovers (nameFont, text) && nameFont.getStringWidthFloat (text) * squeeze <= area.getWidth())
    {
        juce::Label::paint (g);
        return;
    }

    // Otherwise letters from a font that has them, and a name too long for the display shortened
    // before its modified mark, which stays in view.
    const bool marked = modified && text.endsWith (modifiedMark);
    const auto name = marked ? text.dropLastCharacters (juce::String (modifiedMark).length()) : text;
    const auto mark = marked ? juce::String (modifiedMark) : juce::String();

    if (GlyphFallback::widthOf (text, nameFont) > area.getWidth())
        nameFont.setHorizontalScale (squeeze);

    g.fillAll (findColour (juce::Label::backgroundColourId));
    GlyphFallback::draw (g, GlyphFallback::shortenedToFit (name, mark, nameFont, area.getWidth()), area, getJustificationType(), nameFont,
                         findColour (juce::Label::textColourId).withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));
}

void BrintaAroTQ3PresetMenu::setCurrentItem (const juce::String& relativePath)
{
    if (findCurrentItem (relativePath))
    {
        modified = false;
    }
    else
    {
        setText (currentItemFileName() + modifiedMark, juce::dontSendNotification);
        modified = true;
    }
}

void BrintaAroTQ3PresetMenu::selectItem (int itemId)
{
    if (showItem (itemId))
        modified = false;
}

void BrintaAroTQ3PresetMenu::showStillLoaded (const juce::String& relativePath, bool markedModified)
{
    const auto path = withPlatformSeparators (relativePath);
    const int nameStart = path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1;
    const int lastDot = path.lastIndexOfChar ('.');
    const auto name = lastDot > nameStart ? path.substring (nameStart, lastDot) : path.substring (nameStart);

    showItemWithoutMoving (path, markedModified ? name + modifiedMark : name);
    modified = markedModified;
}

void BrintaAroTQ3PresetMenu::markModified()
{
    if (modified)
        return;

    setText (getText() + modifiedMark, juce::dontSendNotification);
    modified = true;
}

void BrintaAroTQ3PresetMenu::setModified (bool isModified)
{
    modified = isModified;
}

//==============================================================================
bool BrintaAroTQ3PresetMenu::isInsidePresetFolder (const juce::File& file, bool folderItselfCounts)
{
    const auto folder = PresetFolder::location();

    if (file == folder)
        return folderItselfCounts;

    // The textual test sees ".." steps (File resolves them) and look-alike siblings such as
    // "ARO-TQ3-old"; the processor's check then follows links on the way.
    if (! file.isAChildOf (folder))
        return false;

    return PresetFolder::resolve (file.getRelativePathFrom (folder)) != juce::File();
}

juce::File BrintaAroTQ3PresetMenu::resolvePresetPath (const juce::String& path) const
{
    const auto normalised = withPlatformSeparators (path);

    if (normalised.isEmpty())
        return {};

    juce::File file;

    if (juce::File::isAbsolutePath (normalised))
        file = juce::File (normalised);
    else if (juce::File::isAbsolutePath (getRootFolder()))
        file = juce::File (getRootFolder()).getChildFile (normalised);
    else
        return {};

    return isInsidePresetFolder (file, false) ? file : juce::File();
}

PresetLoadResult BrintaAroTQ3PresetMenu::loadPreset (PresetStore* processor, const juce::String& path)
{
    const auto file = resolvePresetPath (path);

    if (processor == nullptr || ! file.existsAsFile())
        return presetNotLoaded;

    return processor->loadPresetDocument (PatchDocument::parseFile (file));
}

bool BrintaAroTQ3PresetMenu::savePreset (PresetStore* processor, const juce::String& path)
{
    const auto file = resolvePresetPath (path);

    // A folder of that name is never replaced by a preset file, and the factory presets stay as
    // they came.
    if (processor == nullptr || file == juce::File() || file.isDirectory()
        || FactoryContent::isInFactoryFolder (file, PresetFolder::location()))
        return false;

    const auto document = processor->createPresetDocument();

    if (document == nullptr || ! file.getParentDirectory().createDirectory().wasOk())
        return false;

    // The file as the framework's writer lays it out (an XML declaration naming UTF-8, indented),
    // written beside the old one and put in its place only when complete.
    const auto text = document->toString();
    juce::String error;

    if (! SafeFile::writeWholeFile (file, text.toRawUTF8(), text.getNumBytesAsUTF8(), true, error))
        return false;

    setCurrentItem (relativePathOf (file.getFullPathName()));
    return true;
}

juce::String BrintaAroTQ3PresetMenu::saveFailureMessage (const juce::File& target)
{
    // Say what is in the way, where it can be told.
    if (target.isDirectory())
        return saveFailureMessage (SaveFailure::folderInTheWay, target.getFileName());

    // Room for a preset file and its temporary twin, with some to spare.
    constexpr juce::int64 leastFreeBytes = 64 * 1024;
    const auto volume = target.getParentDirectory().isDirectory() ? target.getParentDirectory() : PresetFolder::location();

    if (volume.exists() && volume.getBytesFreeOnVolume() < leastFreeBytes)
        return saveFailureMessage (SaveFailure::diskFull, target.getFileName());

    return saveFailureMessage (SaveFailure::permissions, target.getFileName());
}

juce::String BrintaAroTQ3PresetMenu::saveFailureMessage (SaveFailure reason, const juce::String& targetName)
{
    switch (reason)
    {
        case SaveFailure::folderInTheWay:
            return "Couldn't save the preset! A folder named \"" + targetName + "\" is in the way.";
        case SaveFailure::diskFull:
            return "Couldn't save the preset! The disk is full.";
        case SaveFailure::permissions:
            break;
    }

    return "Couldn't save the preset! Check the preset folder's permissions.";
}

void BrintaAroTQ3PresetMenu::updateModifiedMark (PresetStore* processor)
{
    const auto file = resolvePresetPath (getCurrentItemPath());

    if (processor == nullptr || ! file.existsAsFile())
        return;

    const auto document = PatchDocument::parseFile (file);

    if (processor->presetDiffers (document.get()))
        markModified();
}
