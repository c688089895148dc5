// The VU meter and its peak LED: the face (unlit and lit), the needle, the
// glass and the LED's glow, all lined up with the meter window of the panel.
#pragma once

#include "Render.h"

namespace art
{

// The meter face, 121 x 61, opaque. The panel shows the unlit face in the
// meter window; the lamp layer holds both.
juce::Image meterFace(bool lit);

juce::Image meterLampStrip();  // unlit face, lit face
juce::Image needleStrip();     // rest, then 96 deflections
juce::Image meterGlassStrip(); // empty, glass
juce::Image ledGlow();         // the peak LED lit, with its glow

// Needle deflection of strip frame k: frame 0 rests on the stop, frame k >= 1
// shows the level (k - 1) / 95 of full scale.
float needlePosition(int frame);

} // namespace art
