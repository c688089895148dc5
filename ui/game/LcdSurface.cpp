/*
 * Implements the game's drawing calls on a JUCE RGB image. Every call returns without drawing
 * while no frame exists, and each one clips to the 320 x 240 frame. Colours arrive as RGB565 and
 * are widened to opaque ARGB for JUCE. Pictures and masks arrive as packed RGB888 triples, rows
 * from the top.
 */
#include "LcdSurface.h"

namespace
{
constexpr int kMaskWidth = 12, kMaskHeight = 10;
}

juce::uint32 colour565ToArgb(juce::uint16 colour) noexcept
{
    // Each channel's bits move to the top of its byte: red 0xf800 << 8 gives 0x00f80000, green
    // 0x07e0 << 5 gives 0x0000fc00, and blue 0x001f << 3 gives 0x000000f8.
    return 0xff000000u | ((juce::uint32(colour) & 0xf800u) << 8) | ((juce::uint32(colour) & 0x07e0u) << 5)
           | ((juce::uint32(colour) & 0x001fu) << 3);
}

juce::uint16 packColour565(juce::uint8 red, juce::uint8 green, juce::uint8 blue) noexcept
{
    // Keeps the top 5, 6 and 5 bits; (255, 255, 255) packs to 0xf800 | 0x07e0 | 0x001f = 0xffff.
    return juce::uint16(((red & 0xf8) << 8) | ((green & 0xfc) << 3) | (blue >> 3));
}

void LcdSurface::createFrame()
{
    lcdFrame = juce::Image(juce::Image::RGB, kLcdWidth, kLcdHeight, true);
}

void LcdSurface::releaseFrame()
{
    lcdFrame = juce::Image();
}

void LcdSurface::lcdPrint(const char* text, juce::uint16 x, juce::uint16 y)
{
    if (! hasFrame() || text == nullptr)
        return;
    // A text size of 0 still gives a positive font height of 0.1.
    const float height = juce::jlimit(0.1f, 10000.0f, float(lcdTextSize));
    juce::Graphics g(lcdFrame);
    g.setColour(juce::Colour(lcdColour));
    g.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), "Regular", height));
    g.drawSingleLineText(juce::String::fromUTF8(text), int(x), int(float(y) + height - 2.0f));
}

void LcdSurface::lcdFillRect565(int x, int y, int w, int h, juce::uint16 colour)
{
    if (! hasFrame())
        return;
    // A rectangle at x = -5 with w = 10 fills only columns 0 to 4.
    const auto area = juce::Rectangle<int>(x, y, w, h).getIntersection(lcdFrame.getBounds());
    if (! area.isEmpty())
        lcdFrame.clear(area, juce::Colour(colour565ToArgb(colour)));
}

void LcdSurface::lcdDrawRgbBitmap(const juce::uint8* pixels, int x, int y, int w, int h)
{
    if (! hasFrame() || pixels == nullptr)
        return;
    juce::Image::BitmapData frame(lcdFrame, juce::Image::BitmapData::writeOnly);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
        {
            // The source is read with its own row stride of 3 * w, so clipped pixels are skipped
            // one by one without shifting the rest.
            const auto* rgb = pixels + 3 * (row * w + column);
            const int px = x + column, py = y + row;
            if (px >= 0 && py >= 0 && px < kLcdWidth && py < kLcdHeight)
                frame.setPixelColour(px, py, juce::Colour(rgb[0], rgb[1], rgb[2]));
        }
}

void LcdSurface::lcdClearPixel(int x, int y)
{
    if (hasFrame() && x >= 0 && y >= 0 && x < kLcdWidth && y < kLcdHeight)
        lcdFrame.setPixelAt(x, y, juce::Colours::black);
}

void LcdSurface::lcdEraseWithMask(const juce::uint8* pixels, int x, int y)
{
    if (! hasFrame() || pixels == nullptr)
        return;
    for (int row = 0; row < kMaskHeight; ++row)
    {
        // Only rows above the frame are skipped here; every other edge is clipped by
        // lcdClearPixel.
        if (y + row < 0)
            continue;
        for (int column = 0; column < kMaskWidth; ++column)
        {
            const auto* rgb = pixels + 3 * (row * kMaskWidth + column);
            // A pixel counts as white only when red and blue are at least 248 and green at least
            // 252.
            if (packColour565(rgb[0], rgb[1], rgb[2]) == 0xffff)
                lcdClearPixel(x + column, y + row);
        }
    }
}
