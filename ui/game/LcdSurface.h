// The simulated 320 x 240 colour LCD that the game draws on: a frame image
// and the small drawing API of the game (colours as RGB565, pictures as raw
// RGB888). Drawing does nothing while there is no frame; whatever falls
// outside the frame is clipped.
#pragma once

#include <juce_graphics/juce_graphics.h>

constexpr int kLcdWidth = 320;
constexpr int kLcdHeight = 240;

// RGB565 to opaque ARGB; the low bits of each channel stay 0, so white 0xffff
// gives 0xfff8fcf8.
juce::uint32 colour565ToArgb(juce::uint16 colour) noexcept;

// RGB888 to RGB565.
juce::uint16 packColour565(juce::uint8 red, juce::uint8 green, juce::uint8 blue) noexcept;

class LcdSurface
{
public:
    // A new frame, cleared to black; replaces any earlier one.
    void createFrame();
    void releaseFrame();
    bool hasFrame() const noexcept { return lcdFrame.isValid(); }
    const juce::Image& getFrame() const noexcept { return lcdFrame; }

    void lcdSetTextSize(juce::uint32 size) noexcept { lcdTextSize = size; }
    void lcdSetTextColour565(juce::uint16 colour) noexcept { lcdColour = colour565ToArgb(colour); }

    // One left-justified line in the text colour and JUCE's monospaced font,
    // the text size as its height; the baseline at (x, y + height - 2).
    void lcdPrint(const char* text, juce::uint16 x, juce::uint16 y);

    void lcdFillRect565(int x, int y, int w, int h, juce::uint16 colour);

    // A w x h RGB888 picture, rows from the top, drawn opaque.
    void lcdDrawRgbBitmap(const juce::uint8* pixels, int x, int y, int w, int h);

    void lcdClearPixel(int x, int y);

    // Clears to black every pixel under a white pixel of a 12 x 10 RGB888 mask.
    void lcdEraseWithMask(const juce::uint8* pixels, int x, int y);

private:
    juce::Image lcdFrame;
    juce::uint32 lcdColour = 0;
    juce::uint32 lcdTextSize = 0;
};
