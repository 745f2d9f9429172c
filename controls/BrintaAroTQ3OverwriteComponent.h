#pragma once

#include "controls/BrintaAlertComponent.h"
#include "controls/BrintaAroTQ3PresetMenu.h"

/**
    The overwrite confirmation: an alert that, when confirmed with OK, writes the processor's
    preset into the file set with setPresetPath, records it as the active preset and updates the
    host. CANCEL only hides.

    The owner calls setPresetPath (full path), setMessage and show (2, warningIcon). When the file
    cannot be written, the prompt turns into a one-button report with a frowning face instead,
    and nothing is recorded.
*/
class BrintaAroTQ3OverwriteComponent : public BrintaAlertComponent
{
public:
    /** Neither the processor nor the preset menu is owned. */
    BrintaAroTQ3OverwriteComponent (const juce::String& nameOfComponent,
                                    PresetStore* processor,
                                    BrintaAroTQ3PresetMenu* presetMenu);
    ~BrintaAroTQ3OverwriteComponent() override;

    void okClicked() override;
    void hide() override;

    /** The full path of the file that OK writes. */
    void setPresetPath (const juce::String& fullPath);
    juce::String getPresetPath() const   { return presetPath; }

    /** Shows the report of a preset file that could not be written (one button, frowning face). */
    void showSaveFailure (const juce::String& message);

    /** True while the prompt shows the report of a failed write rather than a question. */
    bool isReportingFailure() const noexcept   { return reportingFailure; }


protected:
    /** Writes the preset and records it; false, with the failure shown, when it could not be
        written. True without a processor or preset menu (nothing to do). */
    bool saveConfirmed();

private:
    juce::String presetPath;
    PresetStore* processor;
    BrintaAroTQ3PresetMenu* presetMenu;
    bool reportingFailure = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaAroTQ3OverwriteComponent)
};
