#include "ImageStrip.h"

void ImageStrip::setImage(const juce::Image& newImage, int frameCount)
{
    image = newImage;
    if (image.isValid())
    {
        numFrames = juce::jmax(1, frameCount);
        frameWidth = image.getWidth();
        frameHeight = image.getHeight() / numFrames;
    }
    else
    {
        numFrames = 0;
        frameWidth = 0;
        frameHeight = 0;
    }
}

void ImageStrip::drawFrame(juce::Graphics& g, int index, juce::Rectangle<int> area) const
{
    if (! image.isValid() || frameHeight <= 0 || index < 0 || index > numFrames)
        return;

    // Graphics::drawImage clips the source rectangle to the image and draws
    // the remainder with the scale of the whole rectangle.
    g.drawImage(image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, index * frameHeight, frameWidth,
                frameHeight);
}

void ImageStrip::drawFrameAtNaturalSize(juce::Graphics& g, int index) const
{
    drawFrame(g, index, { 0, 0, frameWidth, frameHeight });
}
