// Hardware of the case and the panel: wood, painted steel, screws, bezels,
// recessed wells and small metal plates.
#pragma once

#include "Render.h"

namespace art
{

// Walnut end cheek, w x h, lit from the upper left; mirrored puts the round-over on the right.
Layer woodCheek(int w, int h, bool roundedOnRight, int seed);

// Hammer-finish paint on steel, w x h, with a soft bevel at its edges.
Layer hammerPlate(int w, int h, V3 colour);

// A nickel-plated screw head of radius r with its slot at slotDeg; the layer
// is (2r + 8) square with the screw centred, shadow included.
Layer screw(float radius, float slotDeg);

// A chrome bezel around a w x h window: 'rim' pixels wide, corner radius
// 'corner'; the window itself stays transparent. Layer size (w + 2 rim + 8) x (h + 2 rim + 8),
// window at (rim + 4, rim + 4).
Layer chromeBezel(int w, int h, float rim, float corner);

// A round chrome bezel (a ring from r0 to r1) holding a lens; the lens is drawn
// by lensColour with depth shading. Layer size (2 r1 + 8) square, centred.
Layer roundBezel(float r0, float r1, V3 lensColour);

// A recessed well in the panel (the keys sit in one): dark floor with an
// inner shadow along its top and left edges. Drawn into the given layer.
void drawWell(Layer& target, juce::Rectangle<float> area, float corner);

// A small brushed aluminium plate with rounded corners and two rivets, w x h plus shadow margin 6.
Layer aluminiumPlate(int w, int h);

} // namespace art
