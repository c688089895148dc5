// A one-pole smoother for gains. The tiny constant added on every step keeps
// the state away from denormals; it settles 0.000099 above its target.
#pragma once

struct OnePoleSmoother
{
    float state = 0.0f;
    float a = 0.99f;
    float b = 1.0f - 0.99f; // 0.0099999905 in single precision

    float step(float target)
    {
        state = (state + 0.000001f) * a + b * target;
        return state;
    }
};
