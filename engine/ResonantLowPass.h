// Two cascaded one-pole low-pass stages with resonance feedback, used either
// with fixed coefficients (setFixed + process) or with coefficients given on
// every call (tick), which recomputes the feedback only when they change.
#pragma once

#include <algorithm>

struct ResonantLowPass
{
    float cut = 0.0f;
    float feedback = 0.0f;
    float s0 = 0.0f; // first stage
    float s1 = 0.0f; // second stage, the output
    float lastCut = 0.0f;
    float lastQ = 0.0f;

    static float clampCut(float c) { return std::min(0.9999f, std::max(0.0001f, c)); }

    void setFixed(float c, float q)
    {
        cut = clampCut(c);
        feedback = q / (1.0f - cut) + q;
    }

    float process(float in)
    {
        s0 = ((s0 - s1) * feedback + (in - s0)) * cut + s0;
        s1 = (s0 - s1) * cut + s1;
        return s1;
    }

    float tick(float in, float c, float q)
    {
        const float clamped = clampCut(c);
        // Written as negated equality so that a NaN counts as a change.
        if (! (clamped == lastCut) || ! (q == lastQ))
        {
            lastCut = clamped;
            lastQ = q;
            feedback = q / (1.0f - clamped) + q;
        }
        s0 = ((s0 - s1) * feedback + (in - s0)) * clamped + s0;
        s1 = (s0 - s1) * clamped + s1;
        return s1;
    }

    void clear()
    {
        s0 = 0.0f;
        s1 = 0.0f;
    }
};
