// What a program change selected by MIDI costs the audio thread: a 64-sample
// block at 48 kHz that carries a program-change message (receive MIDI program
// on, so the block applies a whole program), against the same block without
// it. One 64-sample block at 48 kHz lasts 1.33 ms.
//
// The program counts the heap allocations made while the measured blocks run
// (malloc, calloc and realloc, which JUCE's containers and operator new come
// down to) and reports them per block. A third benchmark saves the bank over
// and over on another thread meanwhile: the audio thread never waits for a
// lock held across file work.
#include "core/PluginProcessor.h"
#include "tests/common/OfflineUpdateCheck.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace
{
std::atomic<bool> countingAllocations { false };
std::atomic<long> allocations { 0 };

void noteAllocation()
{
    if (countingAllocations.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C" void* malloc(size_t size)
{
    noteAllocation();
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size)
{
    noteAllocation();
    return __libc_realloc(pointer, size);
}

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 64;

// A processor with a data folder of its own, prepared for 64-sample blocks
// at 48 kHz, following MIDI program changes, with two parameters mapped so
// that program changes also queue controller echoes.
class Run
{
public:
    Run()
        : folder(
            juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("zelvino-bench-", "")),
          buffer(2, kBlock)
    {
        folder.createDirectory();
        processor = std::make_unique<Zelvino_mk2AudioProcessor>(folder, offlineUpdateCheck(folder));
        processor->setGlobalSetting(kReceiveMidiProgram, 1);
        processor->setMidiMapEntry(kRepeatRate, { 20, 0, 0, 127, {} });
        processor->setMidiMapEntry(kIntensity, { 21, 0, 0, 127, {} });
        processor->prepareToPlay(kRate, kBlock);
        midi.ensureSize(4096);
        for (int i = 0; i < 4; ++i)
            block(i % 2 == 0 ? 1 : 2); // the first blocks grow the buffers
    }

    ~Run()
    {
        processor.reset();
        folder.deleteRecursively();
    }

    // One block; a program number of 0 or more comes as a program change.
    void block(int program)
    {
        buffer.clear();
        midi.clear();
        if (program >= 0)
            midi.addEvent(juce::MidiMessage::programChange(1, program), 0);
        processor->processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }

    Zelvino_mk2AudioProcessor& get() { return *processor; }
    const juce::File& dataFolder() const { return folder; }

private:
    const juce::File folder;
    std::unique_ptr<Zelvino_mk2AudioProcessor> processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

// Block times, kept to report how slow the slow ones are: a machine shared
// with other work preempts now and then, so the 99.9th percentile says more
// than the single slowest block.
class BlockTimes
{
public:
    BlockTimes() { times.reserve(1 << 22); }

    void add(double us)
    {
        if (times.size() < times.capacity())
            times.push_back(us);
    }

    void report(benchmark::State& state, const char* prefix)
    {
        if (times.empty())
            return;
        std::sort(times.begin(), times.end());
        const auto at = [&](double q) { return times[std::min(times.size() - 1, size_t(q * double(times.size())))]; };
        state.counters[std::string(prefix) + "_p50_us"] = at(0.5);
        state.counters[std::string(prefix) + "_p999_us"] = at(0.999);
        state.counters[std::string(prefix) + "_max_us"] = times.back();
    }

private:
    std::vector<double> times;
};

template <typename Play>
double microsecondsFor(Play&& play)
{
    const auto start = std::chrono::steady_clock::now();
    play();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration plays a block without MIDI and a block that changes the
// program (between programs 1 and 2, so that every change applies one), and
// reports both and their difference: the cost of the program change.
void programChangeByMidi(benchmark::State& state)
{
    Run run;
    BlockTimes times;
    double plain = 0.0, withChange = 0.0;
    int program = 2; // the program that the warm-up left current
    allocations = 0;
    for (auto _ : state)
    {
        plain += microsecondsFor([&] { run.block(-1); });
        program = 3 - program;
        countingAllocations = true;
        const double us = microsecondsFor([&] { run.block(program); });
        countingAllocations = false;
        withChange += us;
        times.add(us);
    }
    const auto n = (double) state.iterations();
    state.counters["block_us"] = plain / n;
    state.counters["block_with_change_us"] = withChange / n;
    state.counters["program_change_us"] = (withChange - plain) / n;
    state.counters["allocations_per_change"] = (double) allocations.load() / n;
    times.report(state, "change_block");
}

// The same while another thread saves the bank to disk without pause; the
// program lock is held only for one record at a time, never for the file.
void programChangeWhileTheBankIsSaved(benchmark::State& state)
{
    Run run;
    std::atomic<bool> stop { false };
    std::atomic<int> saves { 0 };
    const auto path = run.dataFolder().getChildFile("busy.ZelvinoBank").getFullPathName();
    std::thread saver([&] {
        while (! stop)
        {
            run.get().saveBank(path);
            ++saves;
        }
    });

    BlockTimes times;
    double total = 0.0;
    int program = 2; // the program that the warm-up left current
    for (auto _ : state)
    {
        program = 3 - program;
        const double us = microsecondsFor([&] { run.block(program); });
        total += us;
        times.add(us);
    }
    stop = true;
    saver.join();
    state.counters["block_with_change_us"] = total / (double) state.iterations();
    state.counters["bank_saves"] = saves.load();
    times.report(state, "change_block");
}
} // namespace

BENCHMARK(programChangeByMidi)->Unit(benchmark::kMicrosecond);
BENCHMARK(programChangeWhileTheBankIsSaved)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
