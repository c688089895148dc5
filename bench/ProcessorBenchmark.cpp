// What the processor's block path costs per second of audio, next to the
// bare engine's cost for a second of audio at its own rate. One iteration
// plays one second of audio, so the reported time is the cost of a second.
// The paired benchmarks play both sides of a comparison alternately within
// each iteration, so that a busy machine slows both alike, and report the
// ratio of the two as counters.
#include "core/PluginProcessor.h"
#include "tests/common/OfflineUpdateCheck.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace
{
// Both sides play the same input: this many samples, repeated.
constexpr int kInputLength = 512;

juce::AudioBuffer<float> makeInput()
{
    juce::AudioBuffer<float> input(2, kInputLength);
    for (int i = 0; i < kInputLength; ++i)
    {
        input.setSample(0, i, 0.25f * std::sin(0.0627f * float(i)));
        input.setSample(1, i, 0.25f * std::sin(0.0411f * float(i)));
    }
    return input;
}

// A prepared processor with its own temporary data folder.
class ProcessorRun
{
public:
    ProcessorRun(double rateToUse, int blockSizeToUse)
        : rate(rateToUse),
          blockSize(blockSizeToUse),
          folder(
              juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("zelvino-bench-", "")),
          input(makeInput()),
          buffer(2, blockSize)
    {
        folder.createDirectory();
        processor = std::make_unique<Zelvino_mk2AudioProcessor>(folder, offlineUpdateCheck(folder));
        processor->prepareToPlay(rate, blockSize);
    }

    ~ProcessorRun()
    {
        processor.reset();
        folder.deleteRecursively();
    }

    void playOneSecond()
    {
        const int blocksPerSecond = (int) std::ceil(rate / blockSize);
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom(c, 0, input, c, (b * blockSize) % kInputLength, blockSize);
            processor->processBlock(buffer, midi);
            benchmark::DoNotOptimize(buffer.getReadPointer(0));
        }
    }

private:
    const double rate;
    const int blockSize;
    const juce::File folder;
    const juce::AudioBuffer<float> input;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::unique_ptr<Zelvino_mk2AudioProcessor> processor;
};

// The engine alone, one sample at a time, as the processor drives it.
class EngineRun
{
public:
    explicit EngineRun(float rateToUse) : rate(rateToUse), engine(rate), input(makeInput()) {}

    void playOneSecond()
    {
        const juce::ScopedNoDenormals noDenormals; // as in the processor's block
        const float* left = input.getReadPointer(0);
        const float* right = input.getReadPointer(1);
        for (int i = 0; i < (int) rate; ++i)
        {
            float l = left[i % kInputLength];
            float r = right[i % kInputLength];
            engine.processSample(&l, &r);
            benchmark::DoNotOptimize(l);
            benchmark::DoNotOptimize(r);
        }
    }

private:
    const float rate;
    TapeEchoHandle engine;
    const juce::AudioBuffer<float> input;
};

template <typename Play>
double secondsFor(Play&& play)
{
    const auto start = std::chrono::steady_clock::now();
    play();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void processorPerSecond(benchmark::State& state)
{
    ProcessorRun run((double) state.range(0), (int) state.range(1));
    for (auto _ : state)
        run.playOneSecond();
}

void bareEnginePerSecond(benchmark::State& state)
{
    EngineRun run((float) state.range(0));
    for (auto _ : state)
        run.playOneSecond();
}

// The block path against the bare engine at one host rate equal to the
// engine's: added_percent is what decimation, gain, soft clip, locking and
// MIDI handling add to the engine's own cost.
void blockPathAgainstEngine(benchmark::State& state)
{
    EngineRun engine((float) state.range(0));
    ProcessorRun processor((double) state.range(0), (int) state.range(1));
    double engineSeconds = 0.0;
    double processorSeconds = 0.0;
    for (auto _ : state)
    {
        engineSeconds += secondsFor([&] { engine.playOneSecond(); });
        processorSeconds += secondsFor([&] { processor.playOneSecond(); });
    }
    const auto n = (double) state.iterations();
    state.counters["engine_ms"] = 1000.0 * engineSeconds / n;
    state.counters["processor_ms"] = 1000.0 * processorSeconds / n;
    state.counters["added_percent"] = 100.0 * (processorSeconds / engineSeconds - 1.0);
}

// A second of audio at 192 kHz against one at 48 kHz, both through the
// processor: the engine runs equally often, the hold loop four times as often.
void rate192AgainstRate48(benchmark::State& state)
{
    ProcessorRun at48(48000.0, (int) state.range(0));
    ProcessorRun at192(192000.0, (int) state.range(0));
    double seconds48 = 0.0;
    double seconds192 = 0.0;
    for (auto _ : state)
    {
        seconds48 += secondsFor([&] { at48.playOneSecond(); });
        seconds192 += secondsFor([&] { at192.playOneSecond(); });
    }
    state.counters["ratio"] = seconds192 / seconds48;
}
} // namespace

BENCHMARK(bareEnginePerSecond)->ArgName("rate")->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);
BENCHMARK(processorPerSecond)
    ->ArgNames({ "rate", "block" })
    ->ArgsProduct({ { 44100, 48000, 96000, 192000 }, { 64, 512 } })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(blockPathAgainstEngine)
    ->ArgNames({ "rate", "block" })
    ->ArgsProduct({ { 44100 }, { 64, 512 } })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(rate192AgainstRate48)->ArgName("block")->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
