// Costs of the pieces that a MIDI message puts on the audio thread: copying a
// bank record and finding the parameter of every slot (a program change), and
// scanning the MIDI map for one controller message; and one write of the map.
#include "MidiMapStore.h"
#include "ProgramRecord.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

static void ProgramChangeRecordCopyAndSlotScan(benchmark::State& state)
{
    auto bank = std::make_unique<ProgramBank>();
    for (int n = 0; n < kNumPrograms; ++n)
        (*bank)[size_t(n)] = makeInitProgram(n);
    auto current = std::make_unique<ProgramRecord>();
    int n = 0;
    for (auto _ : state)
    {
        std::memcpy(current.get(), &(*bank)[size_t(n)], sizeof(ProgramRecord));
        float sum = 0.0f;
        forEachSlotAssignment(*current,
                              [&](int index, int32_t step) { sum += float(step) / float(parameterInfo[index].max); });
        benchmark::DoNotOptimize(sum);
        n = (n + 1) & 127;
    }
}
BENCHMARK(ProgramChangeRecordCopyAndSlotScan);

static void ControllerMessageMapScan(benchmark::State& state)
{
    MidiMapStore store;
    for (int i = 0; i < kNumParameters; i += 4)
        store.set(i, { 7, 0, 0, 127, {} });
    int value = 0;
    for (auto _ : state)
    {
        int sum = 0;
        store.forEachControlledParameter(7, 1, value, [&](int, int step) { sum += step; });
        benchmark::DoNotOptimize(sum);
        value = (value + 1) & 127;
    }
}
BENCHMARK(ControllerMessageMapScan);

// The same scan as the audio thread makes it: one attempt per entry at a
// fresh copy, the last whole copy kept otherwise.
static void ControllerMessageMapScanOnTheAudioThread(benchmark::State& state)
{
    MidiMapStore store;
    for (int i = 0; i < kNumParameters; i += 4)
        store.set(i, { 7, 0, 0, 127, {} });
    MidiMapReader reader(store);
    int value = 0;
    for (auto _ : state)
    {
        int sum = 0;
        reader.forEachControlledParameter(7, 1, value, [&](int, int step) { sum += step; });
        benchmark::DoNotOptimize(sum);
        value = (value + 1) & 127;
    }
}
BENCHMARK(ControllerMessageMapScanOnTheAudioThread);

// One write of an entry by the menu or a map file.
static void MidiMapEntryWrite(benchmark::State& state)
{
    MidiMapStore store;
    int32_t n = 0;
    for (auto _ : state)
    {
        store.set(n % kNumParameters, { n & 127, 0, 0, 127, {} });
        ++n;
    }
}
BENCHMARK(MidiMapEntryWrite);

BENCHMARK_MAIN();
