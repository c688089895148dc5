// A first-order all-pass; the engine's head tilt subtracts a share of its
// output from the input.
#pragma once

struct FirstOrderAllpass
{
    float state = 0.0f;
    float a = 0.5f;

    float process(float in)
    {
        const float w = state - a * in;
        state = w * a + in;
        return w;
    }
};
