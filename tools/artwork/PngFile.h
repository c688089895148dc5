// Writing the generator's pictures to disk.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art
{

// Writes image as a PNG file (RGB or RGBA as the image is), creating the
// folder; false, with a message on stderr, when that fails.
bool writePng(const juce::Image& image, const juce::File& file);

} // namespace art
