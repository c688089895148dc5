// The editor's work on the message thread: one refresh tick (13 controls,
// the meter, the name; with the edit panel open, its 26 controls too), and
// opening the panel until its first paint, into an image and, with a
// display, in a window on the screen.
#include "core/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"
#include "ui/panels/EditPanel.h"

#include "HostWindow.h"
#include "MessageLoop.h"
#include "OfflineUpdateCheck.h"
#include "TempFolder.h"
#include "XlibSetup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
struct EditorOnProcessor
{
    EditorOnProcessor()
        : processor(std::make_unique<Zelvino_mk2AudioProcessor>(folder.get(), offlineUpdateCheck(folder.get())))
    {
    }

    std::unique_ptr<Zelvino_mk2AudioProcessorEditor> open()
    {
        return std::unique_ptr<Zelvino_mk2AudioProcessorEditor>(
            static_cast<Zelvino_mk2AudioProcessorEditor*>(processor->createEditor()));
    }

    TempFolder folder { "zelvino-bench-" };
    std::unique_ptr<Zelvino_mk2AudioProcessor> processor;
};

// Nothing changed since the last tick: the usual case.
void BM_EditorTickUnchanged(benchmark::State& state)
{
    EditorOnProcessor setup;
    auto editor = setup.open();
    for (auto _ : state)
        editor->timerCallback();
}
BENCHMARK(BM_EditorTickUnchanged);

// Every control, the meter lamp and the program name changed since the last
// tick (the changes themselves are not timed).
void BM_EditorTickEverythingChanged(benchmark::State& state)
{
    EditorOnProcessor setup;
    auto editor = setup.open();
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ++round;
        for (int index = 0; index < 13; ++index)
            setup.processor->getXvqParameter(index)->setValue(round % 2 == 0 ? 0.25f : 1.0f);
        setup.processor->setCurrentProgram(round % 2);
        state.ResumeTiming();
        editor->timerCallback();
    }
}
BENCHMARK(BM_EditorTickEverythingChanged);

// The editor's edit panel, shown as its button shows it (without the fade).
EditPanel& showEditPanel(Zelvino_mk2AudioProcessorEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* panel = dynamic_cast<EditPanel*>(child))
        {
            panel->setVisible(true);
            return *panel;
        }
    std::abort();
}

// A tick with the edit panel open: its 26 controls follow their parameters
// too, unchanged (0) or all changed (1) since the last tick.
void BM_EditorTickEditPanelOpen(benchmark::State& state)
{
    EditorOnProcessor setup;
    auto editor = setup.open();
    showEditPanel(*editor);
    const bool change = state.range(0) != 0;
    int round = 0;
    for (auto _ : state)
    {
        if (change)
        {
            state.PauseTiming();
            ++round;
            for (int index = 13; index < kNumParameters; ++index)
                setup.processor->getXvqParameter(index)->setValue(round % 2 == 0 ? 0.25f : 1.0f);
            state.ResumeTiming();
        }
        editor->timerCallback();
    }
}
BENCHMARK(BM_EditorTickEditPanelOpen)->Arg(0)->Arg(1);

// From the host's request to the panel painted into an image, with the
// pictures already decoded in the image cache (warm) or not (cold).
void openAndPaintIntoImage(benchmark::State& state, bool cold)
{
    EditorOnProcessor setup;
    juce::Image picture(juce::Image::ARGB, 1024, 447, true);
    for (auto _ : state)
    {
        if (cold)
        {
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();
        }
        auto editor = setup.open();
        {
            juce::Graphics g(picture);
            editor->paintEntireComponent(g, false);
        }
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

void BM_EditorOpenToFirstPaintImageWarm(benchmark::State& state)
{
    openAndPaintIntoImage(state, false);
}
BENCHMARK(BM_EditorOpenToFirstPaintImageWarm)->Unit(benchmark::kMillisecond);

void BM_EditorOpenToFirstPaintImageCold(benchmark::State& state)
{
    openAndPaintIntoImage(state, true);
}
BENCHMARK(BM_EditorOpenToFirstPaintImageCold)->Unit(benchmark::kMillisecond);

// From the host's request to the panel's first paint in a window on the
// screen: the editor, the window's peer and one paint of everything.
void BM_EditorOpenToFirstPaintInWindow(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    EditorOnProcessor setup;
    for (auto _ : state)
    {
        auto editor = setup.open();
        auto window = std::make_unique<HostWindow>(*editor, juce::Point<int>(100, 100));
        const auto give_up = juce::Time::getMillisecondCounter() + 10000;
        while (! window->painted && juce::Time::getMillisecondCounter() < give_up)
            juce::dispatchNextMessageOnSystemQueue(true);
        state.PauseTiming();
        if (! window->painted)
            state.SkipWithError("no paint within 10 s");
        window.reset();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorOpenToFirstPaintInWindow)->Unit(benchmark::kMillisecond)->Iterations(50);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepareXlibForJuce();
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
