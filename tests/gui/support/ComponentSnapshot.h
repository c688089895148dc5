#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Paints a component and its visible children into a new ARGB image of the
// component's size, as the screen would show it. The image starts out filled
// with 'background' (transparent unless given).
juce::Image paintComponent(juce::Component& component, juce::Colour background = juce::Colours::transparentBlack);

// How many pixels of the picture are not fully transparent.
int countDrawnPixels(const juce::Image& picture);

// Writes the image as a PNG named <name>.png into the screenshot folder of
// the build tree, for people to look at; returns the file.
juce::File saveScreenshot(const juce::Image& image, const juce::String& name);
