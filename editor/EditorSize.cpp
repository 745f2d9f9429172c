/*
 * Turns the offered editor sizes, in percent of the 800 x 450 layout, into pixel bounds, a layout
 * transform and the Editor Size sub-menu, and reads and stores the chosen size through
 * UserSettings. A menu item id becomes a percent through percentOfMenuItem, the percent becomes
 * bounds through boundsAt, and percentOf maps bounds back to a percent. preferred and remember
 * accept only offered sizes.
 */
#include "editor/EditorSize.h"

#include "editor/EditorLayout.h"
#include "editor/UserSettings.h"

namespace EditorSize
{
bool isOffered (int percent) noexcept
{
    return std::find (offered.begin(), offered.end(), percent) != offered.end();
}

int preferred()
{
    const int stored = UserSettings::getInt (UserSettings::editorSizeKey, defaultPercent);
    // A stored size that is not offered, such as 110, gives the default, so an edited or damaged
    // file cannot produce an odd size.
    return isOffered (stored) ? stored : defaultPercent;
}

bool remember (int percent)
{
    return isOffered (percent) && UserSettings::setInt (UserSettings::editorSizeKey, percent);
}

juce::Rectangle<int> boundsAt (int percent) noexcept
{
    // Whole pixels, halves rounded up: 562.5 is 563, 787.5 is 788.
    const auto scaled = [percent] (int length) { return (length * percent + 50) / 100; };
    return { scaled (EditorLayout::editorWidth), scaled (EditorLayout::editorHeight) };
}

int percentOf (juce::Rectangle<int> editorBounds) noexcept
{
    for (int percent : offered)
        if (boundsAt (percent).getWidth() == editorBounds.getWidth()
            && boundsAt (percent).getHeight() == editorBounds.getHeight())
            return percent;

    // 0 marks bounds that match no offered size; 0 is itself never offered.
    return 0;
}

juce::AffineTransform layoutTransform (int editorWidth, int editorHeight) noexcept
{
    if (editorWidth == EditorLayout::editorWidth && editorHeight == EditorLayout::editorHeight)
        return {};

    // Each axis on its own, so that the layout fills the rounded pixels exactly.
    return juce::AffineTransform::scale ((float) editorWidth / (float) EditorLayout::editorWidth,
                                         (float) editorHeight / (float) EditorLayout::editorHeight);
}

juce::String menuText (int percent)
{
    return juce::String (percent) + " %";
}

juce::PopupMenu createMenu (int currentPercent)
{
    juce::PopupMenu menu;

    for (size_t i = 0; i < offered.size(); ++i)
        menu.addItem (firstMenuItem + (int) i, menuText (offered[i]), true, offered[i] == currentPercent);

    return menu;
}

int percentOfMenuItem (int itemId) noexcept
{
    const int index = itemId - firstMenuItem;
    // Ids outside 100 to 104, such as those of the file menu's other items, give 0; item 102 gives
    // index 2, which is 150 %.
    return index >= 0 && index < (int) offered.size() ? offered[(size_t) index] : 0;
}
} // namespace EditorSize
