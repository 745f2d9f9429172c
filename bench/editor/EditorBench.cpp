// Cost of opening the editor as a host does: building it (which decodes its 1x pictures) and its
// first drawing, on a screen of 1 or 2 physical pixels per editor pixel; at 2x also the time until
// its 2x pictures are in and it is drawn again. And the cost of decoding each picture set whole.
#include "editor/ARO_TQ3AudioProcessorEditor.h"
#include "resources/SkinImages.h"
#include "tools/editor-shot/EditorShot.h"

#include <benchmark/benchmark.h>

namespace
{
    // Arguments: the screen's scale in percent, and whether to wait for the 2x pictures.
    void openEditor (benchmark::State& state)
    {
        const float scale = (float) state.range (0) / 100.0f;
        const bool untilSharp = state.range (1) != 0;
        ARO_TQ3AudioProcessor processor;

        for (auto _ : state)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            auto picture = editor->createComponentSnapshot (editor->getLocalBounds(), false, scale);

            if (untilSharp)
            {
                EditorShot::settleMessageQueue();
                picture = editor->createComponentSnapshot (editor->getLocalBounds(), false, scale);
            }

            benchmark::DoNotOptimize (picture.getPixelData());
        }
    }

    // Argument: the picture set, 1 or 2.
    void decodeSet (benchmark::State& state)
    {
        const int scale = (int) state.range (0);
        const auto roles = SkinImages::getRoleNames (scale);

        for (auto _ : state)
            for (const auto& role : roles)
                benchmark::DoNotOptimize (SkinImages::load (role, scale).getPixelData());
    }
} // namespace

BENCHMARK (openEditor)->Args ({ 100, 0 })->Args ({ 200, 0 })->Args ({ 200, 1 })->Args ({ 150, 1 })->Unit (benchmark::kMillisecond);
BENCHMARK (decodeSet)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
