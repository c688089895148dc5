/*
 * A toggle button drawn from a two-frame ImageStrip: mouseUp flips the state through
 * flipOnRelease, and paint shows the frame for that state.
 */
#include "FilmstripToggleButton.h"

#include "FlipOnRelease.h"
#include "NoKeyboardFocus.h"

FilmstripToggleButton::FilmstripToggleButton(const juce::String& name) : ToggleButton(name)
{
    takeNoKeyboardFocus(*this);
}

FilmstripToggleButton::~FilmstripToggleButton() = default;

void FilmstripToggleButton::setImage(const juce::Image& newImage)
{
    strip.setImage(newImage, 2);
    repaint();
}

void FilmstripToggleButton::mouseUp(const juce::MouseEvent& e)
{
    flipOnRelease(*this, e);
}

void FilmstripToggleButton::paint(juce::Graphics& g)
{
    // Frame 1 when on, drawn unscaled at the origin.
    strip.drawFrameAtNaturalSize(g, getToggleState() ? 1 : 0);
}
