// The push keys: ivory caps with printed legends, up (frame 0) and down (frame 1).
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art
{

enum class KeySymbol { text, previous, next };

// A strip of width x 100: the key up, then down.
juce::Image keyStrip(int width, const juce::String& label, KeySymbol symbol, bool accent);

} // namespace art
