#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ARO_TQ3AudioProcessor;

/**
    One of the 22 parameters as the host sees it. Its value lives in the processor's preset
    slots; its name, default, steps and texts come from the parameter table, so that a host asking
    for the text of any value, or for the value of a text, gets the plug-in's own answer.

    The host's parameter numbers must stay what they were when the host knew the parameters by
    index alone: the VST3 adapter derives them from the id text, so the id is the index written
    out ("0" to "21"). LV2 hosts name parameters by URI instead; there the id is the parameter's
    name, so that every one gets a URI of its own.
*/
class HostParameter : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (ARO_TQ3AudioProcessor& owner, int indexInTable);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;

    /** The six switches are two-state parameters: they hold 0 or 1 whatever a host writes. */
    bool isBoolean() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

    /** The id a parameter gets in a plug-in built for the given wrapper. */
    static juce::String idFor (int indexInTable, juce::AudioProcessor::WrapperType wrapper);

private:
    bool isSwitch() const;

    ARO_TQ3AudioProcessor& processor;
    const int index;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameter)
};
