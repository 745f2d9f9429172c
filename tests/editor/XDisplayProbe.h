#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    What the X display shows, read from the display itself rather than from any component: the
    windows below a window and the pixels on the screen. Kept apart from the framework's headers,
    whose names the X headers would clash with.
*/
namespace XDisplayProbe
{
/** Sizes of every window below `window` (children, their children, ...), in tree order. */
std::vector<juce::Rectangle<int>> descendantBounds (unsigned long window);

/** How many windows directly below the root window are shown: a popup menu adds one. */
int shownTopLevelWindows();

/** The pixels of an area of the screen, as opaque RGB. */
juce::Image grab (juce::Rectangle<int> screenArea);
} // namespace XDisplayProbe
