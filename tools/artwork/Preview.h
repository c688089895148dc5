// Review pictures, not shipped: the panel with every control in place at a
// few settings, and the About picture with its version line.
#pragma once

#include "Composite.h"

namespace art
{

// Writes the review pictures into folder; false when one cannot be written.
bool writePreviews(const ImageSet& images, const juce::File& folder);

} // namespace art
