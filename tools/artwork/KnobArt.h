// The knobs: a skirted knob with an aluminium cap at 97 positions and the
// mode selector, a pointer knob at 12 positions.
#pragma once

#include "Render.h"

namespace art
{

// Pointer angle in degrees from straight up, clockwise, of frame k of n.
float knobAngleDeg(int frame, int numFrames);

// One frame of the small knob, pointer at angleDeg (75 x 75, with its shadow).
Layer smallKnob(float angleDeg);
// One frame of the mode knob (90 x 90, with its shadow).
Layer modeKnob(float angleDeg);

// The strips: frames stacked from the top, minimum first.
juce::Image smallKnobStrip();
juce::Image modeKnobStrip();

// Stacks frames vertically into one strip.
Layer stackFrames(const std::vector<Layer>& frames);

} // namespace art
