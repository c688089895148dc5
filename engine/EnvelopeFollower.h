// A one-pole follower with separate coefficients for rising and falling
// input. Time constants are given as milliseconds to cover 99 % of a step.
#pragma once

#include <cmath>

struct EnvelopeFollower
{
    float state = 0.0f;
    float upCoefficient = 0.0f;
    float downCoefficient = 0.0f;
    float sampleRate = 0.0f; // kept only by owners that recompute coefficients

    static float coefficient(float ms, float rate) { return std::exp(std::log(0.01f) / ((rate * ms) * 0.001f)); }

    float step(float target)
    {
        const float c = target > state ? upCoefficient : downCoefficient;
        state = (state - target) * c + target;
        return state;
    }
};
