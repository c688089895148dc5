// A delay line of fixed length in two forms: a feedback comb (the spring
// reverb's tail) and a feed-forward comb (the azimuth smear of a tape head).
#pragma once

#include <cstdint>
#include <vector>

struct CombDelay
{
    std::vector<float> buffer; // length + 1 elements; the last one is never used
    int32_t length = 0;
    int32_t index = 0;
    float feedback = 0.0f;
    float gain = 1.0f;

    void setLength(int n);
    void clear();

    // Returns the value stored `length` calls earlier and stores
    // out * feedback + in in its place.
    float processFeedback(float in)
    {
        const float out = buffer[index];
        buffer[index] = out * feedback + in;
        if (++index >= length)
            index = 0;
        return out;
    }

    // Writes first, then advances and reads at the new index: the echo is
    // the input of length - 1 calls earlier (with length 1, the input itself).
    float processFeedForward(float in)
    {
        buffer[index] = in;
        if (++index >= length)
            index = 0;
        return buffer[index] * gain + in;
    }
};
