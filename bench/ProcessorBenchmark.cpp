// What the processor's block path costs per second of audio, next to the
// bare engine's cost for a second of audio at its own rate. One iteration is
// one second of audio, so the reported time is the cost of a second and the
// "realtime" counter is how many times faster than real time it runs.
#include "core/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// Both measurements play the same input: this many samples, repeated.
constexpr int kInputLength = 512;

juce::AudioBuffer<float> makeInput(int numSamples)
{
    juce::AudioBuffer<float> input(2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        input.setSample(0, i, 0.25f * std::sin(0.0627f * float(i)));
        input.setSample(1, i, 0.25f * std::sin(0.0411f * float(i)));
    }
    return input;
}

void processorPerSecond(benchmark::State& state)
{
    const auto rate = (double) state.range(0);
    const auto blockSize = (int) state.range(1);
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("zelvino-bench-", "");
    folder.createDirectory();
    {
        auto processor = std::make_unique<Zelvino_mk2AudioProcessor>(folder);
        processor->prepareToPlay(rate, blockSize);
        const auto input = makeInput(kInputLength);
        juce::AudioBuffer<float> buffer(2, blockSize);
        juce::MidiBuffer midi;
        const int blocksPerSecond = (int) std::ceil(rate / blockSize);

        for (auto _ : state)
            for (int b = 0; b < blocksPerSecond; ++b)
            {
                for (int c = 0; c < 2; ++c)
                    buffer.copyFrom(c, 0, input, c, (b * blockSize) % kInputLength, blockSize);
                processor->processBlock(buffer, midi);
                benchmark::DoNotOptimize(buffer.getReadPointer(0));
            }

        state.counters["realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    }
    folder.deleteRecursively();
}

void bareEnginePerSecond(benchmark::State& state)
{
    const auto rate = (float) state.range(0);
    TapeEchoHandle engine(rate);
    const auto input = makeInput(kInputLength);
    const float* inputLeft = input.getReadPointer(0);
    const float* inputRight = input.getReadPointer(1);
    const juce::ScopedNoDenormals noDenormals; // as in the processor's block
    const int samplesPerSecond = (int) rate;

    for (auto _ : state)
        for (int i = 0; i < samplesPerSecond; ++i)
        {
            float left = inputLeft[i % kInputLength];
            float right = inputRight[i % kInputLength];
            engine.processSample(&left, &right);
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        }

    state.counters["realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace

BENCHMARK(bareEnginePerSecond)->ArgName("rate")->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);
BENCHMARK(processorPerSecond)
    ->ArgNames({ "rate", "block" })
    ->ArgsProduct({ { 44100, 48000, 96000, 192000 }, { 64, 512 } })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
