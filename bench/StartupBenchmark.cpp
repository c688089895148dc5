// What starting costs: building one tape-echo engine at each engine rate (its
// tape, dropout map, oscillators and reverb), and creating and preparing one
// plug-in instance at a host rate as a host does when it loads the plug-in
// (the processor's construction with its bank, settings and MIDI map from a
// data folder, then prepareToPlay at 44.1, 48 or 96 kHz).
#include "TapeEchoEngine.h"
#include "core/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void engineConstruction(benchmark::State& state)
{
    const float rate = float(state.range(0));
    for (auto _ : state)
    {
        TapeEchoEngine engine(rate);
        benchmark::DoNotOptimize(engine.dropoutMap.data());
    }
}
BENCHMARK(engineConstruction)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

void pluginInstanceStartup(benchmark::State& state)
{
    const double hostRate = double(state.range(0));
    const auto folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("zelvino-startup-bench-", "");
    folder.createDirectory();
    Zelvino_mk2AudioProcessor(folder).prepareToPlay(48000.0, 512); // writes the bank file once

    for (auto _ : state)
    {
        auto processor = std::make_unique<Zelvino_mk2AudioProcessor>(folder);
        processor->prepareToPlay(hostRate, 512);
        benchmark::DoNotOptimize(processor.get());

        state.PauseTiming(); // the settings and MIDI map written on destruction are not start-up
        processor.reset();
        state.ResumeTiming();
    }
    folder.deleteRecursively();
}
BENCHMARK(pluginInstanceStartup)->Arg(44100)->Arg(48000)->Arg(96000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
