/*
 * Installs the presets and then the bundled manual on a background thread that the constructor
 * starts, and bumps a process-wide counter when each run ends. Between the two installs, a stop
 * request skips the manual. The destructor asks the thread to stop and waits up to the timeout.
 */
#include "processor/FirstUseInstaller.h"

#include "processor/FactoryContent.h"
#include "processor/PresetFolder.h"

namespace
{
// Long enough for the largest file in flight (the manual) to land; the thread is asked to stop
// between files.
constexpr int stopTimeoutMs = 4000;
} // namespace

FirstUseInstaller::FirstUseInstaller()
    : juce::Thread ("ARO-TQ3 first use")
{
    startThread (juce::Thread::Priority::background);
}

FirstUseInstaller::~FirstUseInstaller()
{
    stopThread (stopTimeoutMs);
}

std::atomic<int>& FirstUseInstaller::runCounter() noexcept
{
    // A function-local static, so every installer in the process shares one count.
    static std::atomic<int> runs { 0 };
    return runs;
}

int FirstUseInstaller::finishedRuns() noexcept
{
    return runCounter().load();
}

juce::File FirstUseInstaller::userManualFile()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
               .getChildFile ("Brinta").getChildFile ("User Manuals").getChildFile (FactoryContent::manualFileName);
}

void FirstUseInstaller::run()
{
    FactoryContent::installPresets (PresetFolder::location(), [this] { return threadShouldExit(); });

    if (! threadShouldExit())
        if (const auto manual = FactoryContent::bundledManual(); manual != juce::File())
            FactoryContent::installManual (manual, userManualFile());

    // Counted even when a stop request cut the run short.
    ++runCounter();
}
