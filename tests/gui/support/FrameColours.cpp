/*
 * Encodes a frame number in a pixel colour and reads it back. Frame n gets red 255 - n. The strip
 * stacks the frames from the top, one filled rectangle each, and the readers invert the red
 * channel and then compare the whole colour. Blended, scaled or shifted drawing therefore shows up
 * as kMixedColour rather than as a wrong frame.
 */
#include "FrameColours.h"

juce::Colour frameColour(int frame)
{
    // Red alone tells the frames apart; green varies so that neighbouring
    // frames also look different in a screenshot.
    return juce::Colour::fromRGB(juce::uint8(255 - frame), juce::uint8(frame * 37), juce::uint8(160));
}

juce::Image makeColourStrip(int frameWidth, int frameHeight, int numFrames)
{
    juce::Image strip(juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);
    juce::Graphics g(strip);
    for (int frame = 0; frame < numFrames; ++frame)
    {
        g.setColour(frameColour(frame));
        g.fillRect(0, frame * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}

int frameAt(const juce::Image& picture, int x, int y)
{
    const auto pixel = picture.getPixelAt(x, y);
    if (pixel.getAlpha() == 0)
        return kNothingDrawn;

    // A red of 250 names frame 5. The full comparison rejects a pixel whose red matches by chance
    // but whose green or blue do not.
    const int frame = 255 - pixel.getRed();
    return pixel == frameColour(frame) ? frame : kMixedColour;
}

int frameFilling(const juce::Image& picture, juce::Rectangle<int> area)
{
    // The probes are the four corner pixels inside the area plus its centre.
    const juce::Point<int> probes[] = { area.getTopLeft(),
                                        { area.getRight() - 1, area.getY() },
                                        { area.getX(), area.getBottom() - 1 },
                                        area.getBottomRight() - juce::Point<int>(1, 1),
                                        area.getCentre() };
    const int frame = frameAt(picture, probes[0].x, probes[0].y);
    for (const auto& p : probes)
        if (frameAt(picture, p.x, p.y) != frame)
            return kMixedColour;
    return frame;
}

int frameAtNaturalSize(const juce::Image& picture, int frameWidth, int frameHeight)
{
    const int frame = frameFilling(picture, { 0, 0, frameWidth, frameHeight });
    // These probe the pixel just right of the frame and the one just below it. A frame stretched
    // beyond its natural size colours them and gives kMixedColour.
    const bool clearOutside = frameAt(picture, frameWidth, 0) == kNothingDrawn
                              && frameAt(picture, 0, frameHeight) == kNothingDrawn;
    return clearOutside ? frame : kMixedColour;
}
