// The LV2 bundle as LV2 hosts see it: its turtle description, and the plug-in loaded through the
// framework's LV2 hosting with a parameter set by its URI.
#include "processor/ParameterTable.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace
{
    const juce::File bundle { juce::File (TQ3_LV2_BUNDLE).getLinkedTarget() };
    const juce::String pluginUri { TQ3_LV2_URI };

    // The turtle statement about one subject: from "plug:<name>" up to the full stop that ends it.
    juce::String statementAbout (const juce::String& turtle, const juce::String& subject)
    {
        const int start = turtle.indexOf ("\n" + subject + "\n");
        return start < 0 ? juce::String() : turtle.substring (start, turtle.indexOf (start, " .\n"));
    }

    double firstNumberAfter (const juce::String& statement, const juce::String& key)
    {
        return statement.fromFirstOccurrenceOf (key, false, false).trim().upToFirstOccurrenceOf (" ", false, false).getDoubleValue();
    }
}

TEST (Lv2, TheTurtleGivesEveryParameterItsOwnUriRangeAndTexts)
{
    const auto turtle = bundle.getChildFile ("dsp.ttl").loadFileAsString();
    ASSERT_TRUE (turtle.isNotEmpty()) << bundle.getFullPathName();

    int declared = 0;

    for (const auto& line : juce::StringArray::fromLines (turtle))
        if (line.trim() == "a lv2:Parameter ;")
            ++declared;

    EXPECT_EQ (declared, ParameterTable::numParameters);

    const auto writable = turtle.fromFirstOccurrenceOf ("patch:writable", false, false).upToFirstOccurrenceOf (";", false, false);
    std::set<juce::String> uris;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const juce::String id (ParameterTable::id (i));
        SCOPED_TRACE (id);
        const auto statement = statementAbout (turtle, "plug:" + id);
        ASSERT_TRUE (statement.isNotEmpty());
        EXPECT_TRUE (statement.contains ("rdfs:label \"" + id + "\""));
        EXPECT_EQ (firstNumberAfter (statement, "lv2:minimum"), 0.0);
        EXPECT_EQ (firstNumberAfter (statement, "lv2:maximum"), 1.0);
        EXPECT_NEAR (firstNumberAfter (statement, "lv2:default"), ParameterTable::defaultValue (i), 1.0e-6);
        EXPECT_TRUE (writable.contains ("plug:" + id + " ") || writable.contains ("plug:" + id + "\n")
                     || writable.trim().endsWith ("plug:" + id));
        uris.insert (id);

        // Selectors list their steps with the texts the plug-in shows.
        for (int k = 0; k < ParameterTable::stepCount (i); ++k)
            EXPECT_TRUE (statement.contains ("rdfs:label \"" + juce::String (ParameterTable::selectorText (i, k)) + "\""));
    }

    EXPECT_EQ ((int) uris.size(), ParameterTable::numParameters);
}

TEST (Lv2, AHostSetsAParameterByItsUri)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::LV2PluginFormat format;
    format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, pluginUri);
    ASSERT_FALSE (found.isEmpty()) << "no LV2 plug-in " << pluginUri;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], 48000.0, 256, error);
    ASSERT_NE (instance, nullptr) << error;

    // The host lists the 22 controls by name, each under its own URI (the framework's host writes
    // a parameter's URI after "des:"), beside the port that switches the plug-in on and off.
    juce::AudioProcessorParameter* outputVol = nullptr;
    std::set<juce::String> ids;

    for (auto* p : instance->getParameters())
    {
        if (auto* hosted = dynamic_cast<juce::AudioPluginInstance::HostedParameter*> (p))
        {
            ids.insert (hosted->getParameterID());

            if (hosted->getParameterID().endsWith ("outputVol"))
                outputVol = p;
        }
    }

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_EQ (ids.count ("des:" + pluginUri + ":" + ParameterTable::id (i)), 1u) << ParameterTable::id (i);

    ASSERT_NE (outputVol, nullptr);
    EXPECT_EQ (outputVol->getName (100), "outputVol");

    // The output volume at +20 dB makes a quiet tone ten times as loud once its ramp has settled.
    auto peakOfSecondHalf = [&] (juce::AudioPluginInstance& plugin)
    {
        plugin.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        float peak = 0.0f;

        for (int block = 0; block < 60; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (c, i, 0.01f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (block * 256 + i) / 48000.0));

            plugin.processBlock (buffer, midi);

            if (block >= 30)
                peak = juce::jmax (peak, buffer.getMagnitude (0, 256));
        }

        plugin.releaseResources();
        return peak;
    };

    const float plain = peakOfSecondHalf (*instance);
    outputVol->setValueNotifyingHost (1.0f);
    const float louder = peakOfSecondHalf (*instance);

    ASSERT_GT (plain, 0.005f);
    EXPECT_NEAR (louder / plain, 10.0f, 0.1f);
}
