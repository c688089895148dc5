// Printing on the panel: legends, text along an arc, knob scales.
#pragma once

#include "Render.h"

namespace art
{

// Text centred on x with its baseline at y.
void printCentred(juce::Graphics& g, const juce::String& text, const juce::Font& f, float x, float baseline);

// Text along a circle around centre: the middle of the text at angleDeg
// (from straight up, clockwise), its baseline on the circle of the given radius.
// Reads clockwise (top half) or, with readUpwards, anticlockwise (bottom half).
void printOnArc(juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Point<float> centre,
                float radius, float angleDeg, bool readUpwards = false);

// A knob scale: ticks over the knob sweep and the numbers 0 to 10.
void printKnobScale(juce::Graphics& g, juce::Point<float> centre, juce::Colour ink);

// A point at radius and angle (from straight up, clockwise) around centre.
juce::Point<float> polar(juce::Point<float> centre, float radius, float angleDeg);

} // namespace art
