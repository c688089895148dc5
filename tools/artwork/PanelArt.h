// The panel: case, faceplate, legends, knob scales, the meter window with its
// unlit face, the peak LED, the program-name window and the keys' wells.
#pragma once

#include "Render.h"

namespace art
{

// The whole background, 1024 x 447, opaque.
juce::Image background();

// Mode names around the selector, in knob order.
extern const char* const modeLegends[12];

} // namespace art
