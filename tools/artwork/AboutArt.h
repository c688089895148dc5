// The About picture: the unit's front panel under a dark glass band that
// carries the maker's logo, the model name and the credits.
#pragma once

#include "Composite.h"

namespace art
{

// 1024 x 447, opaque; needs the panel's pictures to show the unit.
juce::Image aboutPicture(const ImageSet& images);

} // namespace art
