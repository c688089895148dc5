// Conversions between a parameter's normalised value and its integer step.
// Plain C++ (no JUCE) so that test programs can use them as well.
#pragma once

#include <cmath>
#include <limits>

// A step that lies outside every parameter's range; what a value that has no
// step (NaN, or a product beyond the int range) converts to.
constexpr int kInvalidStep = std::numeric_limits<int>::min();

// step = int(float(max) x value), the product in single precision and
// truncated toward zero. Products that do not fit an int saturate, and NaN
// gives kInvalidStep, so that callers never meet an undefined conversion and
// the engine path can drop the result as out of range.
inline int stepOfValue(int max, float value) noexcept
{
    const float product = float(max) * value;
    if (std::isnan(product))
        return kInvalidStep;
    if (product >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (product <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(product);
}

// value = float(step) / float(max), single precision.
inline float valueOfStep(int step, int max) noexcept
{
    return float(step) / float(max);
}

// A value held to 0..1, for parameter values that come from outside (hosts,
// states, programs): -0 and NaN give 0, infinities 0 or 1. Callers that must
// tell NaN from 0 test std::isnan first.
inline float heldToNormalisedRange(float value) noexcept
{
    if (! (value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}
