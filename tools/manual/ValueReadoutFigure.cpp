#include "tools/manual/ValueReadoutFigure.h"

#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include "tools/editor-shot/EditorShot.h"

namespace ValueReadoutFigure
{
namespace
{
// The part of the editor around the OUTPUT knob and its readout, and the figure's scale.
const juce::Rectangle<int> area { 0, 330, 180, 90 };
constexpr float scale = 2.0f;
constexpr int gap = 24;

juce::Image drawArea (juce::Component& editor)
{
    const auto bounds = area.getIntersection (editor.getLocalBounds());

    // The first drawing at 2x asks for the 2x pictures; the picture is the drawing after they came.
    editor.createComponentSnapshot (bounds, false, scale);
    EditorShot::settleMessageQueue();
    return editor.createComponentSnapshot (bounds, false, scale);
}
} // namespace

juce::Image draw (ARO_TQ3AudioProcessor& processor)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.setParameter (ParameterTable::outputVol, shownValue);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    auto editor =
        std::unique_ptr<ARO_TQ3AudioProcessorEditor> (dynamic_cast<ARO_TQ3AudioProcessorEditor*> (processor.createEditor()));

    if (editor == nullptr)
        return {};

    for (int tick = 0; tick < ARO_TQ3AudioProcessorEditor::presetRefreshTicks; ++tick)
        editor->timerCallback();

    // The preference for this window only: the user's settings file is left alone.
    editor->setShowingValues (true);
    editor->showValueOf (ParameterTable::outputVol);
    const auto shown = drawArea (*editor);

    auto* readout = dynamic_cast<BrintaValueReadout*> (editor->findChild ("valueReadout_"));

    if (readout == nullptr)
        return {};

    readout->startTyping();

    if (auto* field = readout->getTextField())
    {
        field->setText (typedText, false);
        field->moveCaretToEnd();
    }

    const auto typing = drawArea (*editor);

    juce::Image figure (juce::Image::RGB, shown.getWidth() * 2 + gap, shown.getHeight(), true);
    juce::Graphics g (figure);
    g.fillAll (juce::Colours::white);
    g.drawImageAt (shown, 0, 0);
    g.drawImageAt (typing, shown.getWidth() + gap, 0);
    return figure;
}
} // namespace ValueReadoutFigure
