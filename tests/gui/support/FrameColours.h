#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Colour-coded image strips: every frame is filled with a colour of its own,
// so the frame that a widget drew can be read back from its picture.

constexpr int kNothingDrawn = -1; // the pixel is fully transparent
constexpr int kMixedColour = -2;  // the pixel shows no frame's colour

// The opaque colour of frame 'frame' (0..255).
juce::Colour frameColour(int frame);

// A strip of 'numFrames' frames, each frameWidth x frameHeight.
juce::Image makeColourStrip(int frameWidth, int frameHeight, int numFrames);

// Which frame's colour the pixel at (x, y) shows, or kNothingDrawn, or
// kMixedColour.
int frameAt(const juce::Image& picture, int x, int y);

// The frame shown at all four corners and the centre of 'area' when they
// agree, else kMixedColour: a whole frame drawn exactly over 'area'.
int frameFilling(const juce::Image& picture, juce::Rectangle<int> area);

// The frame drawn whole at (0, 0) in its natural size, with nothing drawn to
// its right or below it; kNothingDrawn when nothing is drawn there;
// kMixedColour for anything else.
int frameAtNaturalSize(const juce::Image& picture, int frameWidth, int frameHeight);
