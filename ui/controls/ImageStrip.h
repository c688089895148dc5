#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One picture holding equally tall frames stacked vertically, frame 0 at the
// top. Shared by every widget that draws itself from such a strip.
class ImageStrip
{
public:
    // A null image leaves no frames. A valid image is cut into frameCount
    // frames (at least one); the frame height is rounded down.
    void setImage(const juce::Image& newImage, int frameCount);

    bool hasImage() const noexcept { return image.isValid(); }
    int getNumFrames() const noexcept { return numFrames; }
    int getFrameWidth() const noexcept { return frameWidth; }
    int getFrameHeight() const noexcept { return frameHeight; }

    // Draws frame 'index' scaled into 'area'. The frame's rectangle is clipped
    // to the picture and only what remains is drawn, so the index one past the
    // last frame draws nothing.
    void drawFrame(juce::Graphics& g, int index, juce::Rectangle<int> area) const;

    // Draws frame 'index' at (0, 0) in its own size.
    void drawFrameAtNaturalSize(juce::Graphics& g, int index) const;

private:
    juce::Image image;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
