// aro-tq3-render: runs audio files through ARO-TQ3 without a host, draws the response of a
// setting, writes the demo signal and installs the factory presets. See --help.

#include "tools/render/RenderTool.h"
#include <csignal>
#include <iostream>
#include <unistd.h>

namespace
{
    std::atomic<bool> stopRequested { false };

    // Ctrl-C or a kill asks the render to stop at the next block; it then removes its
    // unfinished file and leaves the output as it was.
    extern "C" void requestStop (int)
    {
        stopRequested.store (true);
    }
}

int main (int argc, char* argv[])
{
    std::signal (SIGINT, requestStop);
    std::signal (SIGTERM, requestStop);

    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    return RenderTool::run (arguments, std::cout, std::cerr, &stopRequested, isatty (STDERR_FILENO) == 1);
}
