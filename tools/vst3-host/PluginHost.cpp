/*
 * Uses JUCE's VST3 hosting. load scans a bundle and instantiates its first plug-in class.
 * requestLayout asks an instance for one input bus and one output bus with given channel counts.
 * describe reports what a host sees, probing several layouts through requestLayout.
 */
#include "tools/vst3-host/PluginHost.h"

namespace
{
    juce::AudioChannelSet channelSetFor (int channels)
    {
        // One channel maps to mono; other counts use JUCE's canonical set, for example stereo for
        // two.
        return channels == 1 ? juce::AudioChannelSet::mono()
                             : juce::AudioChannelSet::canonicalChannelSet (channels);
    }
}

PluginHost::Loaded PluginHost::load (const juce::File& bundle, double sampleRate, int blockSize)
{
    Loaded loaded;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        // The instance stays null, so the result tests false and the error gives the reason.
        loaded.error = "no VST3 plug-in class found in " + bundle.getFullPathName();
        return loaded;
    }

    loaded.description = *types.getFirst();
    // On failure the instance is null and JUCE puts its reason into loaded.error.
    loaded.instance = format.createInstanceFromDescription (loaded.description, sampleRate, blockSize, loaded.error);
    return loaded;
}

bool PluginHost::requestLayout (juce::AudioPluginInstance& instance, int inputs, int outputs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSetFor (inputs));
    layout.outputBuses.add (channelSetFor (outputs));
    // The channel totals are checked as well, so a layout that is accepted but gives other counts
    // is reported as refused.
    return instance.setBusesLayout (layout)
        && instance.getTotalNumInputChannels() == inputs
        && instance.getTotalNumOutputChannels() == outputs;
}

juce::String PluginHost::describe (const Loaded& loaded)
{
    juce::String text;
    auto line = [&text] (const juce::String& s) { text << s << "\n"; };

    const auto& d = loaded.description;
    line ("name:       " + d.name);
    line ("vendor:     " + d.manufacturerName);
    line ("version:    " + d.version);
    line ("category:   " + d.category);
    line ("format:     " + d.pluginFormatName + (d.isInstrument ? " instrument" : " effect"));
    line ("identifier: " + d.createIdentifierString());

    auto& p = *loaded.instance;
    line ("bus layouts:");

    const int layouts[][2] = { { 2, 2 }, { 1, 2 }, { 1, 1 }, { 6, 6 } };

    for (auto& l : layouts)
        line ("  " + juce::String (l[0]) + " -> " + juce::String (l[1]) + ": "
              + (requestLayout (p, l[0], l[1]) ? "accepted" : "refused"));

    // Each probe changes the instance's layout, so two in and two out is requested again before
    // parameters are read.
    requestLayout (p, 2, 2);

    const auto& params = p.getParameters();
    line ("parameters: " + juce::String (params.size()));

    for (auto* param : params)
        line ("  " + juce::String (param->getParameterIndex()).paddedLeft (' ', 2) + "  "
              + param->getName (64).paddedRight (' ', 24)
              + " default " + juce::String (param->getDefaultValue(), 3)
              + "  shows " + param->getCurrentValueAsText());

    line ("programs: " + juce::String (p.getNumPrograms()));

    for (int i = 0; i < p.getNumPrograms(); ++i)
        line ("  " + juce::String (i).paddedLeft (' ', 2) + "  " + p.getProgramName (i));

    return text;
}
