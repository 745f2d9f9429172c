#pragma once

#include <juce_core/juce_core.h>
#include <memory>

/** What loading a preset document did. */
enum PresetLoadResult
{
    presetNotLoaded = 0,          // no document, wrong root or no "Properties"
    presetLoaded = 1,
    presetOfAnotherProduct = 2,   // nothing changed
    presetFromNewerVersion = 4    // loaded as far as its ids are known
};

/**
    What the preset menu, the save browser and the overwrite prompt need from the plug-in: the
    preset document of the active channel, loading one into it, comparing one with it, and the
    preset path it remembers. The processor is the one implementation; tests may offer others.
*/
class PresetStore
{
public:
    virtual ~PresetStore() = default;

    /** The preset document of the active channel of the active slot. */
    virtual std::unique_ptr<juce::XmlElement> createPresetDocument() const = 0;

    /** Applies a preset document to the active channel, notifying the host of every value. */
    virtual PresetLoadResult loadPresetDocument (std::unique_ptr<juce::XmlElement> document) = 0;

    /** True when the preset document holds a value that differs from the current one. */
    virtual bool presetDiffers (const juce::XmlElement* document) = 0;

    /** The names (captions) of the values that the last loaded preset document held damaged and
        that were read as 0; empty when there were none. */
    virtual juce::StringArray damagedValuesOfLastLoad() const   { return {}; }

    /** The active channel's preset path, relative to the preset folder. */
    virtual juce::String getActivePresetPath() const = 0;
    virtual void setActivePresetPath (const juce::String& path) = 0;

    /** Tells the host that the program names may have changed. */
    virtual void presetPathChanged() = 0;
};
