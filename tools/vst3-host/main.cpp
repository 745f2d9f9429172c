// aro-tq3-host: loads a VST3 bundle as a DAW would and prints what the host sees; with
// --render FOLDER it also renders a demo signal through it with a few contrasting settings;
// with --wait-for-first-use it keeps the plug-in loaded until the plug-in has put its presets
// and its manual into the user's documents folder, as it does the first time it is loaded, and
// says where they are.

#include "tools/vst3-host/DemoRender.h"
#include "tools/vst3-host/PluginHost.h"
#include <iostream>

namespace
{
constexpr const char* usage = "usage: aro-tq3-host <path to ARO-TQ3.vst3> [--wait-for-first-use] [--render <output folder>]\n";

// The plug-in copies its manual last, after the presets; how long a host waits for it.
constexpr int firstUseTimeoutMs = 30000;

/** Keeps the message loop running until the plug-in's first use has put the manual in place, or
    the time is up; then says what is in the user's folders. False when the manual did not come. */
bool waitForFirstUse()
{
    const auto brinta = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Brinta");
    const auto presets = brinta.getChildFile ("Presets").getChildFile ("ARO-TQ3");
    const auto manual = brinta.getChildFile ("User Manuals").getChildFile ("ARO-TQ3 Manual.pdf");
    const auto start = juce::Time::getMillisecondCounter();

    while (! manual.existsAsFile() && juce::Time::getMillisecondCounter() - start < (juce::uint32) firstUseTimeoutMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    const auto count = presets.findChildFiles (juce::File::findFiles, true, "*.atqp").size();
    std::cout << "presets:    " << count << " in " << presets.getFullPathName() << "\n";

    if (! manual.existsAsFile())
    {
        std::cout << "manual:     none in " << manual.getFullPathName() << " after " << firstUseTimeoutMs / 1000 << " s\n";
        return false;
    }

    std::cout << "manual:     " << manual.getFullPathName() << "\n";
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::File renderFolder;
    bool waitFirstUse = false;
    bool understood = argc >= 2;

    for (int i = 2; i < argc && understood; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--render" && i + 1 < argc)
            renderFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--wait-for-first-use")
            waitFirstUse = true;
        else
            understood = false;
    }

    if (! understood)
    {
        std::cerr << usage;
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

    if (waitFirstUse && ! waitForFirstUse())
        return 1;

    if (renderFolder != juce::File())
    {
        loaded.instance.reset();
        const auto summary = DemoRender::renderAll (bundle, renderFolder);

        if (summary.startsWith ("error:"))
        {
            std::cerr << "aro-tq3-host: " << summary << "\n";
            return 1;
        }

        std::cout << "Rendered through the plug-in:\n" << summary;
    }

    return 0;
}
