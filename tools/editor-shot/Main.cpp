/*
 * Passes the arguments after the program name, read as UTF-8, to EditorShot::run.
 */
#include "tools/editor-shot/EditorShot.h"

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    return EditorShot::run (arguments);
}
