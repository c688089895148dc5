// The engine's spring reverb: a resonant low-pass and two high-pass stages
// colour the input, eight parallel feedback combs make the tail, and a delay
// swept by a slow self-excited resonator (about 7 Hz) adds the wobble of a
// spring tank.
#pragma once

#include "CombDelay.h"
#include "ModulatedDelay.h"
#include "ResonantLowPass.h"

#include <algorithm>
#include <cstdint>

// A damped oscillator excited by the reverb input and by its own output,
// which it clips from above at `limit`.
struct ReverbResonator
{
    float y = 0.0f; // output
    float z = 0.0f;
    float c;
    float damping = 0.99984f;
    float limit = 0.4f;

    explicit ReverbResonator(float rate);

    float step(float in)
    {
        const float u = in * 0.0001f + std::min(y, limit);
        const float g = damping * z;
        const float h = (g + u) * c;
        y = h + g;
        z = h - u;
        return y;
    }
};

class SpringReverb
{
public:
    static constexpr int kNumCombs = 8;

    explicit SpringReverb(float rate);

    float process(float in)
    {
        float y = lowPass.process(in);
        for (int s = 0; s < highPassStages; ++s)
        {
            const float e = highPassState[s];
            highPassState[s] = e - (e - y) * highPassK;
            y = y - e;
        }
        const float mod = resonator.step(in);
        const float d = 0.75f * y;
        float sum = combs[0].processFeedback(d);
        for (int k = 1; k < kNumCombs; ++k)
            sum = sum + combs[k].processFeedback(d);
        return outputDelay.tick(sum, boundModulation(mod));
    }

    // Silences the reverb; the resonator keeps swinging.
    void reset();

    // Strong input near 7 Hz can drive the resonator outside [-0.5, +0.5],
    // where the delay's read would leave its buffer. A NaN maps to -0.5.
    static float boundModulation(float mod) { return mod > -0.5f ? (mod < 0.5f ? mod : 0.5f) : -0.5f; }

    float ratio;
    CombDelay combs[kNumCombs];
    ModulatedDelay outputDelay;
    ReverbResonator resonator;
    ResonantLowPass lowPass;
    float highPassK;
    float highPassState[4] = {};
    int32_t highPassStages = 2;
};
