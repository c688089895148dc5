// Splits a signal into a low band (the field `low`) and the rest (returned)
// for the bass and treble controls.
#pragma once

struct TwoBandSplitter
{
    float sampleTime;
    float k;
    float low = 0.0f;
    float band = 0.0f;

    explicit TwoBandSplitter(float rate) : sampleTime(1.0f / rate), k((sampleTime * 1000.0f) * 4.0f) {}

    // Returns the high band; the low band is left in `low`.
    float process(float in)
    {
        low = k * band + low;
        const float high = in - low;
        band = (high - band) * k + band;
        return high;
    }
};
