// aro-tq3-host: loads a VST3 bundle as a DAW would and prints what the host sees.

#include "tools/vst3-host/PluginHost.h"
#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: aro-tq3-host <path to ARO-TQ3.vst3>\n";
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
    return 0;
}
