#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The one rule by which the prompts and the browser take and give back modality when one is
    nested in another: a panel shown over a modal parent takes the modal state over, and hands it
    back when it closes, so that clicks outside the topmost shown panel stay blocked.
*/
namespace ModalHandOver
{
/** Takes the modality from the parent (when asked to and the parent has it), then makes the
    panel modal with keyboard focus unless it is already, and shows it. */
inline void show (juce::Component& panel, bool modalOverParent)
{
    auto* parent = panel.getParentComponent();

    if (modalOverParent && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (1);

    if (! panel.isCurrentlyModal (false))
        panel.enterModalState (true);

    panel.setVisible (true);
}

/** Leaves the modal state, gives it back to the parent (when asked to and the parent lost it),
    and hides the panel. A panel that was not shown gives nothing back, so that closing it twice
    cannot make a hidden parent modal. */
inline void hide (juce::Component& panel, bool modalOverParent)
{
    const bool wasShown = panel.isVisible() || panel.isCurrentlyModal (false);
    panel.exitModalState (1);

    auto* parent = panel.getParentComponent();

    if (wasShown && modalOverParent && parent != nullptr && parent->isVisible() && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true);

    panel.setVisible (false);
}
} // namespace ModalHandOver
