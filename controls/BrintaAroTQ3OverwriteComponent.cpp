/*
 * Confirms overwriting a preset file: OK writes the processor's preset to the set path through the
 * preset menu, then records it as the active preset and calls presetPathChanged. A failed write
 * turns the same prompt into a one-button report, whose OK only hides.
 */
#include "controls/BrintaAroTQ3OverwriteComponent.h"

BrintaAroTQ3OverwriteComponent::BrintaAroTQ3OverwriteComponent (const juce::String& nameOfComponent,
                                                                PresetStore* processorToUse,
                                                                BrintaAroTQ3PresetMenu* presetMenuToUse)
    : BrintaAlertComponent (nameOfComponent),
      processor (processorToUse),
      presetMenu (presetMenuToUse)
{
    setMessage ({});
}

BrintaAroTQ3OverwriteComponent::~BrintaAroTQ3OverwriteComponent() = default;

void BrintaAroTQ3OverwriteComponent::setPresetPath (const juce::String& fullPath)
{
    presetPath = fullPath;
}

void BrintaAroTQ3OverwriteComponent::showSaveFailure (const juce::String& message)
{
    // Set before show, so that OK on the report hides instead of trying the write again.
    reportingFailure = true;
    setMessage (message);
    show (1, frownIcon);
}

bool BrintaAroTQ3OverwriteComponent::saveConfirmed()
{
    if (processor == nullptr || presetMenu == nullptr)
        return true;

    if (! presetMenu->savePreset (processor, presetPath))
    {
        showSaveFailure (BrintaAroTQ3PresetMenu::saveFailureMessage (juce::File (presetPath)));
        return false;
    }

    processor->setActivePresetPath (presetMenu->getCurrentItemPath());
    processor->presetPathChanged();
    return true;
}

void BrintaAroTQ3OverwriteComponent::okClicked()
{
    if (reportingFailure || saveConfirmed())
        hide();
}

void BrintaAroTQ3OverwriteComponent::hide()
{
    // Cleared on every hide, so the next show asks the question again.
    reportingFailure = false;
    BrintaAlertComponent::hide();
}
