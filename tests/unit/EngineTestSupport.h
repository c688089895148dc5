// Helpers for engine tests: a quiet engine whose echo can be followed
// sample by sample, and small signal measurements.
#pragma once

#include "ParameterInfo.h"
#include "TapeEchoEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace enginetest
{
inline constexpr float kRates[] = { 44100.0f, 48000.0f };

// No hiss, hum, flutter, splice, dropouts, saturation, dry signal, reverb or
// chorus; almost no feedback; full input and echo volume; the motor answers
// within a second. What remains is the tape, its heads and the tone stages.
inline std::unique_ptr<TapeEchoEngine> makeQuietEngine(float rate)
{
    auto engine = std::make_unique<TapeEchoEngine>(rate);
    const std::pair<int, int> steps[] = {
        { kInputLeft, 127 },  { kInputRight, 127 },  { kDrySwitch, 0 },    { kIntensity, 0 },   { kEchoVolume, 127 },
        { kReverbVolume, 0 }, { kHissLevel, 0 },     { kHumLevel, 0 },     { kCircuitWear, 0 }, { kMotorFlutter, 0 },
        { kMotorLag, 0 },     { kTapeQuality, 127 }, { kTapeJunction, 0 }, { kChorus, 0 },      { kStereoWidth, 0 },
    };
    for (const auto& [index, value] : steps)
        engine->setParameter(index, value);
    return engine;
}

// The mode (and sound-on-sound switch) under which only head `head` (0 to 3) sounds.
inline void soloHead(TapeEchoEngine& engine, int head)
{
    engine.setParameter(kModeSelect, head < 3 ? head : 11);
    engine.setParameter(kSoundOnSound, head == 3 ? 1 : 0);
}

inline void run(TapeEchoEngine& engine, int samples, float value = 0.0f)
{
    for (int i = 0; i < samples; ++i)
    {
        float l = value, r = value;
        engine.processSample(&l, &r);
    }
}

// Feeds a unit impulse into both inputs and returns `samples` left outputs,
// the impulse's own sample first.
inline std::vector<float> impulseResponse(TapeEchoEngine& engine, int samples)
{
    std::vector<float> out;
    out.reserve(size_t(samples));
    for (int i = 0; i < samples; ++i)
    {
        float l = i == 0 ? 1.0f : 0.0f, r = l;
        engine.processSample(&l, &r);
        out.push_back(l);
    }
    return out;
}

// The first index at or after `from` whose magnitude exceeds `threshold`, or -1.
inline int onset(const std::vector<float>& signal, int from, float threshold)
{
    for (size_t i = size_t(from); i < signal.size(); ++i)
        if (std::fabs(signal[i]) > threshold)
            return int(i);
    return -1;
}

inline float peak(const std::vector<float>& signal, int from, int to)
{
    float p = 0.0f;
    for (int i = from; i < to && i < int(signal.size()); ++i)
        p = std::max(p, std::fabs(signal[size_t(i)]));
    return p;
}

inline double rms(const std::vector<float>& signal, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += double(signal[size_t(i)]) * signal[size_t(i)];
    return std::sqrt(sum / double(to - from));
}

// A small deterministic noise source, uniform in [-amplitude, +amplitude).
class Noise
{
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    float next(float amplitude)
    {
        state = state * 1664525u + 1013904223u;
        return (float(state >> 8) * (1.0f / 8388608.0f) - 1.0f) * amplitude;
    }
    uint32_t nextInt(uint32_t bound)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }

private:
    uint32_t state;
};
} // namespace enginetest
