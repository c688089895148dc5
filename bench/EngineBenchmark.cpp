// Cost of the tape-echo engine: nanoseconds per stereo engine sample and the
// share of one core it takes in real time, at both engine rates, with noise
// input, for the defaults and for a heavy setting.
#include "ParameterInfo.h"
#include "TapeEchoEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int kBlock = 256;

std::vector<float> makeNoise(size_t count)
{
    std::vector<float> noise(count);
    uint32_t state = 12345u;
    for (auto& v : noise)
    {
        state = state * 1664525u + 1013904223u;
        v = float(state >> 8) * (1.0f / 8388608.0f) - 1.0f; // full scale
    }
    return noise;
}

// Three heads with reverb, chorus, sound on sound, full width, and hiss, hum
// and flutter at their maximum.
void applyHeavySetting(TapeEchoEngine& engine)
{
    const std::pair<int, int> steps[] = { { kModeSelect, 10 },  { kReverbVolume, 127 }, { kChorus, 1 },
                                          { kSoundOnSound, 1 }, { kStereoWidth, 127 },  { kHissLevel, 127 },
                                          { kHumLevel, 127 },   { kMotorFlutter, 127 } };
    for (const auto& [index, value] : steps)
        engine.setParameter(index, value);
}

void engineBenchmark(benchmark::State& state, bool heavy)
{
    const float rate = float(state.range(0));
    auto engine = std::make_unique<TapeEchoEngine>(rate);
    if (heavy)
        applyHeavySetting(*engine);
    const auto noise = makeNoise(1 << 16);
    size_t at = 0;

    // One second first, so that the smoothers and followers have settled.
    for (int i = 0; i < int(rate); ++i)
    {
        float l = noise[at], r = noise[at + 1];
        at = (at + 2) & (noise.size() - 1);
        engine->processSample(&l, &r);
    }

    // Timed by hand so that the totals give plain per-sample figures.
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i)
        {
            float l = noise[at], r = noise[at + 1];
            at = (at + 2) & (noise.size() - 1);
            engine->processSample(&l, &r);
            benchmark::DoNotOptimize(l);
            benchmark::DoNotOptimize(r);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
    }

    const double samples = double(state.iterations()) * kBlock;
    const double nsPerSample = seconds * 1e9 / samples;
    state.counters["ns_per_sample"] = nsPerSample;
    state.counters["core_percent"] = nsPerSample * 1e-9 * double(rate) * 100.0;
    state.counters["engine_MB"] =
        double(sizeof(TapeEchoEngine) + (engine->tape.capacity() + engine->dropoutMap.capacity()) * sizeof(float))
        / 1e6;
}

void defaults(benchmark::State& state)
{
    engineBenchmark(state, false);
}
void heavy(benchmark::State& state)
{
    engineBenchmark(state, true);
}
} // namespace

BENCHMARK(defaults)->Arg(44100)->Arg(48000)->UseManualTime();
BENCHMARK(heavy)->Arg(44100)->Arg(48000)->UseManualTime();

BENCHMARK_MAIN();
