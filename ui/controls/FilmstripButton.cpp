/*
 * Wraps a two-frame ImageStrip in a push button that takes no keyboard focus; only the pressed
 * state picks the frame drawn.
 */
#include "FilmstripButton.h"

#include "NoKeyboardFocus.h"

FilmstripButton::FilmstripButton(const juce::String& name) : Button(name)
{
    takeNoKeyboardFocus(*this);
}

FilmstripButton::~FilmstripButton() = default;

void FilmstripButton::setImage(const juce::Image& newImage)
{
    strip.setImage(newImage, 2);
    repaint();
}

void FilmstripButton::paintButton(juce::Graphics& g, bool /*shouldDrawButtonAsHighlighted*/,
                                  bool shouldDrawButtonAsDown)
{
    // Hovering is ignored; the frame is drawn unscaled at the top left.
    strip.drawFrameAtNaturalSize(g, shouldDrawButtonAsDown ? 1 : 0);
}
