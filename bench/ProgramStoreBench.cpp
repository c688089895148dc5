// Message-thread costs of the program functions that the editor runs while
// the user waits: storing a program (the whole bank file is written),
// resetting the bank, and building the 128-entry program list.
#include "OfflineUpdateCheck.h"
#include "TempFolder.h"
#include "core/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Members are destroyed in reverse order, so the processor goes first, then the folder, then the
// JUCE initialiser that both need.
struct ProcessorInTempFolder
{
    juce::ScopedJuceInitialiser_GUI juce;
    TempFolder folder;
    std::unique_ptr<Zelvino_mk2AudioProcessor> processor =
        std::make_unique<Zelvino_mk2AudioProcessor>(folder.get(), offlineUpdateCheck(folder.get()));
};
} // namespace

static void StoreProgramWritesTheBank(benchmark::State& state)
{
    ProcessorInTempFolder fixture;
    int slot = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(fixture.processor->storeProgramToSlot(slot, "Stored"));
        // Cycles through slots 0 to 127: after 127, (127 + 1) & 127 gives 0.
        slot = (slot + 1) & 127;
    }
    // Each store writes the whole bank file, so each iteration counts kBankBytes and the reported
    // rate is bank-file throughput.
    state.SetBytesProcessed(state.iterations() * (int64_t) kBankBytes);
}
BENCHMARK(StoreProgramWritesTheBank)->Unit(benchmark::kMillisecond);

static void ResetWholeBank(benchmark::State& state)
{
    ProcessorInTempFolder fixture;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(fixture.processor->resetBankToInit());
        // Reselecting program 0 is part of the timed work, so the figure covers a reset followed
        // by loading the first program.
        fixture.processor->reselectProgram(0);
    }
}
BENCHMARK(ResetWholeBank)->Unit(benchmark::kMillisecond);

static void BuildProgramList(benchmark::State& state)
{
    ProcessorInTempFolder fixture;
    auto& processor = *fixture.processor;
    for (auto _ : state)
    {
        juce::PopupMenu list;
        // Read once per list, so every item's tick compares against the same program; item ids
        // start at 1 because a PopupMenu reserves id 0.
        const int current = processor.getCurrentProgram();
        for (int slot = 0; slot < kNumPrograms; ++slot)
            list.addItem(slot + 1, processor.getProgramName(slot), true, slot == current);
        // Using the item count keeps the compiler from dropping the menu that was built.
        benchmark::DoNotOptimize(list.getNumItems());
    }
}
BENCHMARK(BuildProgramList)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
