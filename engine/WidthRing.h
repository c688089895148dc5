// The stereo widener's delay ring: the wet signal of the right channel is
// read up to 49.5 ms late.
#pragma once

#include <cstdint>
#include <vector>

struct WidthRing
{
    int32_t length = 0;
    int32_t index = 0;
    std::vector<float> buffer;

    void setLength(int n);

    void push(float v)
    {
        if (++index >= length)
            index = 0;
        buffer[index] = v;
    }

    // width in [0, 0.99]: the pushed signal delayed by width * length
    // samples (width 0 gives the sample just pushed).
    float read(float width) const
    {
        const float d = float(length) - width * float(length);
        const int32_t n = int32_t(d);
        int32_t j = index + n;
        if (j >= length)
            j -= length;
        int32_t j2 = j + 1;
        if (j2 >= length)
            j2 -= length;
        return buffer[j] + (buffer[j2] - buffer[j]) * (d - float(n));
    }
};
