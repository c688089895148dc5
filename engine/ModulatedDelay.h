// A delay line read at a modulated fractional position with linear
// interpolation. The write index cycles through 1..N; buffer[0] is only
// written once after a clear.
#pragma once

#include <cstdint>
#include <vector>

struct ModulatedDelay
{
    int32_t length = 0; // N
    int32_t writeIndex = 0;
    std::vector<float> buffer; // N + 1 elements

    // Sizes the line to n samples and runs one silent tick, leaving
    // writeIndex at 1.
    void setLength(int n);
    void clear();

    // mod must lie within [-0.5, +0.5]: -0.5 reads the oldest sample (a delay
    // of N - 1), larger values read newer ones.
    float tick(float in, float mod)
    {
        const int32_t n = length;
        buffer[writeIndex] = in;
        if (++writeIndex > n)
            writeIndex -= n;
        const float p = (mod + 0.5f) * float(n);
        const int32_t k = int32_t(p);
        int32_t i0 = writeIndex + k;
        if (i0 > n)
            i0 -= n;
        int32_t i1 = i0 + 1;
        if (i1 > n)
            i1 -= n;
        return buffer[i0] + (buffer[i1] - buffer[i0]) * (p - float(k));
    }
};
