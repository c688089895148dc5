// The hidden game's pictures: raw RGB888 pixels, rows from the top, no header.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace art
{

using RawPictures = std::map<juce::String, juce::MemoryBlock>; // by resource name

// The title screen (320 x 240) and the ten sprites (white on black).
RawPictures gamePictures();

// The title screen as an image, for review.
juce::Image lcdSplashImage();

// The figure of the top-row invader, scaled, in the given colour, on a transparent image.
juce::Image invaderFigure(int scale, juce::Colour colour);

} // namespace art
