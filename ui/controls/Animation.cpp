#include "Animation.h"

#include <cmath>

namespace
{
int frameForValue(float x, int numFrames)
{
    // Single precision, as the meter's frame choices were tuned with it.
    const float position = (float(numFrames) - 1.0f) * x + 1.0f;

    // Limit before converting: a float to int conversion of NaN or of a
    // value out of the int range is undefined.
    if (std::isnan(position))
        return 0;
    if (position >= float(numFrames))
        return numFrames;
    if (position < 0.0f)
        return 0;
    return int(position);
}
} // namespace

Animation::Animation() = default;

Animation::~Animation() = default;

void Animation::setImage(const juce::Image& newImage, int frameCount)
{
    strip.setImage(newImage, frameCount);
    frame = 0;
    repaint();
}

void Animation::setOpacity(float newOpacity)
{
    opacity = std::isnan(newOpacity) ? 0.0f : juce::jlimit(0.0f, 1.0f, newOpacity);
    repaint();
}

void Animation::setValue(float x)
{
    frame = frameForValue(x, strip.getNumFrames());
    repaint();
}

void Animation::paint(juce::Graphics& g)
{
    g.setOpacity(opacity);
    strip.drawFrameAtNaturalSize(g, frame);
}
