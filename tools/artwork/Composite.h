// The panel with its controls in place, stacked as the editor stacks them.
// Used for the review pictures and for the About picture.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace art
{

using ImageSet = std::map<juce::String, juce::Image>; // by file name, e.g. "knob_small.png"

struct PanelState
{
    float knobs[9] = { 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.125f }; // in the order of layout::smallKnobs
    int mode = 6;
    bool dry = true, sync = false, mains = true;
    int pressedKey = -1;      // index into layout::keys, or -1
    float level = 0.0f;       // meter level 0..0.99
    juce::String programName; // empty: no label text
};

// Draws the panel in its state into a new 1024 x 447 RGB image.
juce::Image compositePanel(const ImageSet& images, const PanelState& state);

} // namespace art
