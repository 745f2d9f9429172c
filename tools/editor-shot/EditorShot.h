#pragma once

#include "editor/EditorSize.h"
#include "processor/ARO_TQ3AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Renders the plug-in's editor to pictures without putting a window on the screen: the editor
    is built on a processor that holds the chosen setting, brought in step by its own refresh
    ticks, and drawn with Component::createComponentSnapshot.
*/
namespace EditorShot
{
/** What to render, as read from the command line. */
struct Request
{
    juce::String presetPath;                 // relative to the preset folder; empty: none
    int channel = 0;                         // 0 = A, 1 = B
    std::vector<std::pair<int, float>> settings;   // parameter index, normalised value
    juce::File editorPicture;
    juce::File browserPicture;               // empty: no picture with the save browser open
    float scale = 1.0f;                      // physical pixels per editor pixel
    int sizePercent = EditorSize::defaultPercent; // the editor's size
};

/** Reads the arguments (without the program name); false with `error` set when they are wrong. */
bool parseArguments (const juce::StringArray& arguments, Request& request, juce::String& error);

/** The usage text. */
juce::String usage();

/** Puts the requested channel, preset and settings on a fresh processor; false with `error`
    when the preset cannot be read. */
bool applyRequest (const Request& request, ARO_TQ3AudioProcessor& processor, juce::String& error);

/** The editor as it looks once its refresh has run, at one of its sizes (100 % whatever the
    user's preference is), drawn at `scale` physical pixels per editor pixel, as on a screen of
    that scale; with `withSaveBrowser` the save browser is open over it. */
juce::Image renderEditor (ARO_TQ3AudioProcessor& processor,
                          bool withSaveBrowser,
                          float scale = 1.0f,
                          int sizePercent = EditorSize::defaultPercent);

/** Runs the message loop until everything posted to it so far has been handled. */
void settleMessageQueue();

/** Writes a PNG, replacing an existing file; false with `error` on failure. */
bool writePng (const juce::Image& picture, const juce::File& file, juce::String& error);

/** The whole program; returns the exit code and prints errors to stderr. */
int run (const juce::StringArray& arguments);
} // namespace EditorShot
