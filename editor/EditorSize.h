#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/**
    The sizes the editor can be shown at: 100 % to 200 % of its 800 x 450 layout, picked in the
    file menu's "Editor Size" sub-menu and remembered as the per-user preference `editorSize`
    (percent) of UserSettings, which every editor opened later starts with.

    A size scales what is drawn and where the pointer lands; every bound stays in the layout's
    800 x 450 coordinates. It comes on top of the host's content scale and the display's scale,
    which the framework applies outside the editor: the pictures are drawn for the product of
    the three.
*/
namespace EditorSize
{
/** The sizes offered, in percent of the layout. */
inline constexpr std::array<int, 5> offered { 100, 125, 150, 175, 200 };

inline constexpr int defaultPercent = 100;

/** The sub-menu's items "100 %" to "200 %" have the ids 100 to 104. */
inline constexpr int firstMenuItem = 100;

/** Whether a percentage is one of the sizes offered. */
bool isOffered (int percent) noexcept;

/** The size the user chose last: the preference, or 100 when the settings file is missing or
    damaged or holds a value that is not offered. */
int preferred();

/** Stores a size as the preference; false when it is not offered or the file cannot be written. */
bool remember (int percent);

/** The editor's bounds at a size: the layout's width and height in that proportion, rounded to
    whole pixels (1000 x 563 at 125 %). */
juce::Rectangle<int> boundsAt (int percent) noexcept;

/** The size whose bounds are exactly these, or 0 when there is none. */
int percentOf (juce::Rectangle<int> editorBounds) noexcept;

/** The transform from layout coordinates to those of an editor of that width and height: the
    identity at 800 x 450. */
juce::AffineTransform layoutTransform (int editorWidth, int editorHeight) noexcept;

/** "150 %". */
juce::String menuText (int percent);

/** The "Editor Size" sub-menu with the current size ticked. */
juce::PopupMenu createMenu (int currentPercent);

/** The size a menu item chooses, or 0 when the item is not one of the sub-menu's. */
int percentOfMenuItem (int itemId) noexcept;
} // namespace EditorSize
