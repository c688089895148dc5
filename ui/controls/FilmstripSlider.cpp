#include "FilmstripSlider.h"

#include "NoKeyboardFocus.h"

namespace
{
int frameForValue(double value, double minimum, double maximum, int numFrames)
{
    if (! (maximum > minimum))
        return 0;

    const double lastFrame = double(numFrames - 1);
    const double position = (value - minimum) / (maximum - minimum) * lastFrame;

    // Limit before converting: a double to int conversion of NaN or of a
    // value out of the int range is undefined.
    if (! (position > 0.0))
        return 0;
    if (position >= lastFrame)
        return numFrames - 1;
    return int(position);
}
} // namespace

FilmstripSlider::FilmstripSlider(const juce::String& name) : Slider(name)
{
    takeNoKeyboardFocus(*this);
}

FilmstripSlider::~FilmstripSlider() = default;

void FilmstripSlider::setImage(const juce::Image& newImage, int frameCount)
{
    strip.setImage(newImage, frameCount);
    repaint();
}

void FilmstripSlider::paint(juce::Graphics& g)
{
    if (! strip.hasImage())
        return;

    const int frame = frameForValue(getValue(), getMinimum(), getMaximum(), strip.getNumFrames());
    strip.drawFrame(g, frame, getLocalBounds());
}

juce::String FilmstripSlider::getTextFromValue(double /*value*/)
{
    return getTextValueSuffix();
}
