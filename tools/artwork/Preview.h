// Review pictures, not shipped: the panel with every control in place, as
// the editor stacks them, and the About picture with its version line.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace art
{

using ImageSet = std::map<juce::String, juce::Image>;   // by file name, e.g. "knob_small.png"

// The panel with the controls at a few values, mains on, meter lit.
juce::Image panelPreview (const ImageSet& images, bool mainsOn);
// The About picture with a sample version line.
juce::Image aboutPreview (const ImageSet& images);

} // namespace art
