// The output stage's soft clip: scale, clamp to [-1, 1], then the cubic
// 1.5y - 0.5y^3, which meets the clamp points at exactly +1 and -1.
// Single precision, in this order; 0.667 is deliberate (not 2/3).
#pragma once

inline float softClip(float x) noexcept
{
    float y = x * 0.667f;
    if (y > 1.0f)
        y = 1.0f;
    else if (y < -1.0f)
        y = -1.0f;
    return y * 1.5f - y * 0.5f * y * y;
}
