// What the engine may be given and what it may give back. A sample that is
// no number or infinite counts as silence; a finite one beyond +-kLargestInput
// (120 dB above full scale) is held there, so that no gain of the engine's
// input stage can overflow. Ordinary audio passes bit for bit.
#pragma once

#include <cmath>

constexpr float kLargestInput = 1.0e6f;

inline float engineInput(float x) noexcept
{
    if (std::fabs(x) <= kLargestInput) // false for a NaN
        return x;
    if (! std::isfinite(x))
        return 0.0f;
    return x > 0.0f ? kLargestInput : -kLargestInput;
}

inline bool isFiniteOutput(float left, float right) noexcept
{
    return std::isfinite(left) && std::isfinite(right);
}
