// Which rate the engine runs at for a host rate, and how many host samples
// repeat each engine sample. Plain C++ so test programs can share it.
#pragma once

#include <limits>

// 48000 for the host rates that are whole multiples of it, 44100 otherwise.
inline float engineRateFor(double sampleRate) noexcept
{
    if (sampleRate == 48000.0 || sampleRate == 96000.0 || sampleRate == 192000.0 || sampleRate == 384000.0)
        return 48000.0f;
    return 44100.0f;
}

// int(float(host rate) / engine rate) - 1: the host samples after each engine
// sample that repeat it. -1 (host slower than the engine) acts like 0. A rate
// from a host that is NaN, negative or absurdly large gives -1 or saturates
// instead of reaching an undefined conversion.
inline int holdLengthFor(double sampleRate, float engineRate) noexcept
{
    const float ratio = float(sampleRate) / engineRate;
    if (! (ratio >= 1.0f))
        return -1;
    if (ratio >= 2147483648.0f)
        return std::numeric_limits<int>::max() - 1;
    return int(ratio) - 1;
}
