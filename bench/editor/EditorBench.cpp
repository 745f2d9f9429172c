// Cost of opening the editor as a host does: building it and its first complete drawing, on a
// screen of 1 or 2 physical pixels per editor pixel or at an editor size the user chose; with no
// other editor open (its pictures decoded for it) and beside one that has them decoded already.
// The cost of decoding each picture set, on one thread and on two. And the memory an editor
// holds: the process's resident size with one, two and eight editors open.
#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include "editor/UserSettings.h"
#include "resources/SkinImageCache.h"
#include "resources/SkinImages.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>

namespace
{
constexpr double mebibyte = 1024.0 * 1024.0;

/** Resident memory of the process, from the kernel's own count. */
double residentMiB()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return (double) resident * (double) juce::SystemStats::getPageSize() / mebibyte;
}

/** An editor as a host opens one, drawn once at a screen scale. */
std::unique_ptr<juce::AudioProcessorEditor> openAndDraw (ARO_TQ3AudioProcessor& processor, float screenScale)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto picture = editor->createComponentSnapshot (editor->getLocalBounds(), false, screenScale);
    benchmark::DoNotOptimize (picture.getPixelData());
    return editor;
}

void storeEditorSize (int percent)
{
    if (percent == EditorSize::defaultPercent)
        UserSettings::file().deleteFile();
    else
        UserSettings::setInt (UserSettings::editorSizeKey, percent);
}

// Arguments: the screen's scale in percent, and whether another editor with its pictures
// decoded for that scale is open meanwhile. Alone, each run decodes what the editor shows,
// since the pictures go with the last editor.
void openEditor (benchmark::State& state)
{
    const float scale = (float) state.range (0) / 100.0f;
    const bool besideAnother = state.range (1) != 0;
    storeEditorSize (EditorSize::defaultPercent);
    ARO_TQ3AudioProcessor processor, otherProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> other;

    if (besideAnother)
        other = openAndDraw (otherProcessor, scale);

    for (auto _ : state)
        openAndDraw (processor, scale);
}

// Argument: the editor size in percent, as the settings file gives it, on a screen of scale
// 1; nothing else open. The editor starts decoding its 2x pictures as it is built.
void openEditorAtSize (benchmark::State& state)
{
    storeEditorSize ((int) state.range (0));
    ARO_TQ3AudioProcessor processor;

    for (auto _ : state)
        openAndDraw (processor, 1.0f);

    storeEditorSize (EditorSize::defaultPercent);
}

// Arguments: the picture set, 1 or 2, and whether it is decoded as the editor does it: the
// shared copies, on this thread and a second one; else each picture on its own, one after
// the other.
void decodeSet (benchmark::State& state)
{
    const int scale = (int) state.range (0);
    const bool shared = state.range (1) != 0;
    const auto roles = SkinImages::getRoleNames (scale);

    for (auto _ : state)
    {
        if (shared)
        {
            juce::SharedResourcePointer<SkinImageCache> cache;
            cache->decode (roles, scale);
            benchmark::DoNotOptimize (cache->getDecodedBytes());
        }
        else
        {
            for (const auto& role : roles)
                benchmark::DoNotOptimize (SkinImages::load (role, scale).getPixelData());
        }
    }
}

// Argument: the screen's scale in percent. Resident memory with editors of separate instances
// open and drawn: the first, what a second adds, and what the next six add together.
void editorMemory (benchmark::State& state)
{
    const float scale = (float) state.range (0) / 100.0f;
    storeEditorSize (EditorSize::defaultPercent);

    for (auto _ : state)
    {
        std::vector<std::unique_ptr<ARO_TQ3AudioProcessor>> processors;
        std::vector<std::unique_ptr<juce::AudioProcessorEditor>> editors;

        for (int i = 0; i < 8; ++i)
            processors.push_back (std::make_unique<ARO_TQ3AudioProcessor>());

        const double before = residentMiB();
        editors.push_back (openAndDraw (*processors[0], scale));
        const double withOne = residentMiB();
        editors.push_back (openAndDraw (*processors[1], scale));
        const double withTwo = residentMiB();

        for (size_t i = 2; i < processors.size(); ++i)
            editors.push_back (openAndDraw (*processors[i], scale));

        const double withEight = residentMiB();
        state.counters["first_MiB"] = withOne - before;
        state.counters["second_MiB"] = withTwo - withOne;
        state.counters["eight_MiB"] = withEight - before;
        state.counters["pictures_MiB"] = (double) juce::SharedResourcePointer<SkinImageCache>()->getDecodedBytes() / mebibyte;
    }
}
} // namespace

BENCHMARK (editorMemory)->Arg (100)->Arg (200)->Iterations (1)->Unit (benchmark::kMillisecond);

// Wall time, and the processor time of every thread of the process: the decoding runs on two.
BENCHMARK (openEditor)
    ->Args ({ 100, 0 })
    ->Args ({ 200, 0 })
    ->Args ({ 150, 0 })
    ->Args ({ 100, 1 })
    ->Args ({ 200, 1 })
    ->Unit (benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK (openEditorAtSize)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK (decodeSet)
    ->Args ({ 1, 0 })
    ->Args ({ 2, 0 })
    ->Args ({ 1, 1 })
    ->Args ({ 2, 1 })
    ->Unit (benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

int main (int argc, char** argv)
{
    // Large blocks go back to the system as soon as they are freed, so that the resident size
    // counts what the editors hold, not drawings already thrown away (the allocator otherwise
    // raises this threshold after the first large free and keeps such blocks).
    mallopt (M_MMAP_THRESHOLD, 256 * 1024);

    // The editor size is read from the settings file of this run's own home.
    const auto home = juce::File::createTempFile ("editor-bench-home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");

    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    home.deleteRecursively();
    return 0;
}
