#pragma once

#include <juce_core/juce_core.h>
#include <map>

/**
    The words and numbers of the manual that the plug-in's code already holds: the range and
    default of every control as the plug-in shows them, the file menu, the messages, the
    folders, the version and the renderer's usage. The manual's source refers to them as
    {{key}}, and fill-in.lua puts them in when the PDF is set, so the manual cannot say
    something the code does not.
*/
class ManualText
{
public:
    /** Inline values, one line each (a newline in a value becomes a line break). */
    std::map<juce::String, juce::String> values;

    /** Markdown blocks by name, put in for a paragraph that reads {{block:name}}. */
    std::map<juce::String, juce::String> blocks;

    /** Fills in everything that comes from the code alone (not the measurements). */
    void addFromCode();

    /** Writes values.txt (key, a tab, the value with newlines as \n) and one .md per block. */
    bool write (const juce::File& folder, juce::String& error) const;
};
