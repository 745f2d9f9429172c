// aro-tq3-host: loads a VST3 bundle as a DAW would and prints what the host sees; with
// --render FOLDER it also renders a demo signal through it with a few contrasting settings.

#include "tools/vst3-host/DemoRender.h"
#include "tools/vst3-host/PluginHost.h"
#include <iostream>

int main (int argc, char* argv[])
{
    const bool render = argc == 4 && juce::String (argv[2]) == "--render";

    if (argc != 2 && ! render)
    {
        std::cerr << "usage: aro-tq3-host <path to ARO-TQ3.vst3> [--render <output folder>]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! bundle.exists())
    {
        std::cerr << "aro-tq3-host: " << bundle.getFullPathName() << " does not exist\n";
        return 1;
    }

    auto loaded = PluginHost::load (bundle, 44100.0, 512);

    if (! loaded)
    {
        std::cerr << "aro-tq3-host: could not load " << bundle.getFullPathName() << ": " << loaded.error << "\n";
        return 1;
    }

    std::cout << "Loaded " << bundle.getFullPathName() << "\n" << PluginHost::describe (loaded);

    if (render)
    {
        loaded.instance.reset();
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]);
        const auto summary = DemoRender::renderAll (bundle, folder);

        if (summary.startsWith ("error:"))
        {
            std::cerr << "aro-tq3-host: " << summary << "\n";
            return 1;
        }

        std::cout << "Rendered through the plug-in:\n" << summary;
    }

    return 0;
}
