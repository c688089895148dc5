// How the editor's controls show parameter values, and what they write back.
// Every float-to-int conversion of a stored value goes through the saturating
// stepOfValue, so a NaN or huge value from a host or a program file shows as
// the nearest end of the control's range.
#pragma once

#include "core/ParameterInfo.h"
#include "core/ParameterStep.h"

#include <cmath>

namespace control_values
{
// A continuous knob's position over 0..1: the normalised value, held to the
// range; NaN shows the minimum.
inline double knobPosition(float value)
{
    if (! (value > 0.0f))
        return 0.0;
    return value < 1.0f ? double(value) : 1.0;
}

// The step a stepped control shows: the step that the engine plays
// (truncated, as the parameter computes it), held to 0..max.
inline int shownStep(int index, float value)
{
    const int max = parameterInfo[index].max;
    const int step = stepOfValue(max, value);
    return step < 0 ? 0 : step > max ? max : step;
}

// A switch is on for every step but 0, as the engine plays it.
inline bool switchIsOn(int index, float value)
{
    return shownStep(index, value) != 0;
}

// What a stepped knob at 'position' (a whole step 0..max) writes: step / max
// in single precision, so that the parameter's own product with max gives
// the step back exactly.
inline float valueOfKnobStep(int index, double position)
{
    return float(position) / float(parameterInfo[index].max);
}

// The peak LED's opacity for a meter level: the level cubed, held to 0..1.
inline float peakOpacity(float level)
{
    const float cube = level * level * level;
    if (! (cube > 0.0f))
        return 0.0f;
    return cube < 1.0f ? cube : 1.0f;
}
} // namespace control_values
