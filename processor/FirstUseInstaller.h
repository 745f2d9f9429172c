#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/**
    Puts what the plug-in brings (FactoryContent: the presets and the manual) into the user's
    folders where they are missing, on a low-priority thread of its own, so that neither a host's
    scan nor the audio thread waits for the disk.

    One installer serves every instance of a process: the processors created by a plug-in format
    hold it through a juce::SharedResourcePointer, the first one starts it, and the last one to go
    stops it (between two files) and waits. A failure (a read-only documents folder, a full disk)
    leaves things as they were, and the plug-in works without the files.
*/
class FirstUseInstaller : private juce::Thread
{
public:
    FirstUseInstaller();
    ~FirstUseInstaller() override;

    /** How many installations have finished in this process. An editor that sees the count change
        looks at the preset folder again, since presets may have appeared. */
    static int finishedRuns() noexcept;

    /** Where the "User Manual" item opens the manual: documents / Brinta / User Manuals. */
    static juce::File userManualFile();

private:
    void run() override;

    static std::atomic<int>& runCounter() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirstUseInstaller)
};
