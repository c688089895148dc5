// Toggle switches: chrome bat levers on a hex nut, and the mains switch with
// its jewel pilot lamp.
#pragma once

#include "Render.h"

namespace art
{

juce::Image leverStrip(); // 63 x 128: off (lever down), on (lever up)
juce::Image mainsStrip(); // 132 x 240: off, on with the lamp lit

// Where the lever's pivot and the lamp sit inside the mains frame.
constexpr float mainsLeverX = 42.0f, mainsLampX = 96.0f, mainsCentreY = 58.0f;

} // namespace art
