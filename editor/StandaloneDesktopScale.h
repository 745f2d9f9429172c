#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Standalone application on a desktop whose X settings ask for a scale (the settings
    daemon's Gdk/WindowScalingFactor, 2 on most 4K desktops).

    The framework takes that scale into its displays only where a window manager has published
    the screen's work area; on a desktop without one (a kiosk, a bare X server, a remote session)
    the Standalone would open at half the size the rest of the desktop has. There the scale is
    given to the framework as its global scale factor instead, so that the window, its bar and
    the editor are drawn at the desktop's scale. Where the framework has the scale already, it is
    left as it is: nothing is applied twice.
*/
namespace StandaloneDesktopScale
{
/** The X settings' window scaling factor, or 0 when there is no X display or no settings
    daemon that gives one. */
int readFromXSettings();

/** Makes the framework follow the X settings' scale, once per process, when it does not yet.
    For the Standalone application only: a plug-in's windows belong to its host. */
void follow();
} // namespace StandaloneDesktopScale
