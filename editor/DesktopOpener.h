#pragma once

#include <juce_core/juce_core.h>

/**
    Hands a document or a web address to the desktop's program for it: on Linux the desktop's
    opener (xdg-open) found on the PATH, elsewhere the system's own association.

    False when there is no such program, so that the caller can tell the user where the file or
    the address is. The opener runs on its own, detached from the plug-in's host: nothing is left
    behind for the host to reap, however long it runs.
*/
class DesktopOpener
{
public:
    /** Opens a file with the program the desktop has for its kind. */
    static bool openDocument (const juce::File& document);

    /** Opens an address in the desktop's web browser. */
    static bool openAddress (const juce::URL& address);

    /** The program the desktop opens things with on this system, or an empty File (Linux: the
        first executable xdg-open on the PATH). */
    static juce::File openerProgram();

private:
    static bool open (const juce::String& target);
};
