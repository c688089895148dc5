// A deterministic stereo test signal: two sines of different pitch, a slow
// level swell and a click every 0.1 s, so echoes and the hold cycle show.
#pragma once

#include <cmath>
#include <vector>

struct StereoSignal
{
    std::vector<float> left;
    std::vector<float> right;
};

inline StereoSignal makeTestSignal(double sampleRate, int numSamples)
{
    StereoSignal signal { std::vector<float>((size_t) numSamples), std::vector<float>((size_t) numSamples) };
    const int clickPeriod = (int) (sampleRate * 0.1);
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const double swell = 0.5 + 0.5 * std::sin(2.0 * M_PI * 3.0 * t);
        const float click = i % clickPeriod == 0 ? 0.9f : 0.0f;
        signal.left[(size_t) i] = (float) (0.4 * swell * std::sin(2.0 * M_PI * 440.0 * t)) + click;
        signal.right[(size_t) i] = (float) (0.3 * std::sin(2.0 * M_PI * 660.0 * t)) - click;
    }
    return signal;
}
