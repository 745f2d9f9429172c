/*
 * Adapts one parameter-table row to JUCE's host parameter interface. The value is read from and
 * written to the owning processor by table index, while the default, name, steps and both text
 * conversions come from ParameterTable. The id is fixed in the constructor from the wrapper type.
 */
#include "processor/HostParameter.h"

#include "processor/ARO_TQ3AudioProcessor.h"

using P = ParameterTable;

HostParameter::HostParameter (ARO_TQ3AudioProcessor& owner, int indexInTable)
    : juce::AudioProcessorParameterWithID (juce::ParameterID (idFor (indexInTable, owner.wrapperType)),
                                           P::id (indexInTable)),
      processor (owner),
      index (indexInTable)
{
}

juce::String HostParameter::idFor (int indexInTable, juce::AudioProcessor::WrapperType wrapper)
{
    // LV2 gets the row's id text, e.g. "meqOn". Every other wrapper gets the index in decimal, so
    // index 4 gives "4".
    return wrapper == juce::AudioProcessor::wrapperType_LV2 ? juce::String (P::id (indexInTable))
                                                            : juce::String (indexInTable);
}

float HostParameter::getValue() const                 { return processor.getStoredValue (index); }
void HostParameter::setValue (float newValue)         { processor.receiveValueFromHost (index, newValue); }
float HostParameter::getDefaultValue() const          { return P::defaultValue (index); }
juce::String HostParameter::getLabel() const          { return {}; }

juce::String HostParameter::getName (int maximumStringLength) const
{
    return juce::String (P::id (index)).substring (0, maximumStringLength);
}

bool HostParameter::isSwitch() const
{
    return P::row (index).kind == P::Kind::switchKind;
}

int HostParameter::getNumSteps() const
{
    if (isSwitch())
        return 2;

    const int steps = P::stepCount (index);
    // Gains and amounts have stepCount 0 and fall back to JUCE's default step count for continuous
    // parameters.
    return steps > 0 ? steps : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool HostParameter::isDiscrete() const
{
    return isSwitch() || P::stepCount (index) > 0;
}

bool HostParameter::isBoolean() const
{
    return isSwitch();
}

juce::String HostParameter::getText (float value, int maximumStringLength) const
{
    return juce::String (P::valueText (index, value)).substring (0, maximumStringLength);
}

float HostParameter::getValueForText (const juce::String& text) const
{
    float value = 0.0f;

    switch (P::valueOfText (index, text.toRawUTF8(), value))
    {
        case P::TextReading::value:         return value;
        // "+30 dB" reads as (30 + 20) / 40 = 1.25 and is held to 1.
        case P::TextReading::outOfRange:    return juce::jlimit (0.0f, 1.0f, value);
        case P::TextReading::notUnderstood: break;
    }

    // Text the table cannot read leaves the parameter where it is.
    return getValue();
}
