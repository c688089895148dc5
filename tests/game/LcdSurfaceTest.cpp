// The LCD's drawing API: RGB565 colours, clipping, pictures, the erasing
// mask and text, and that nothing happens without a frame.
#include "ui/game/LcdSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Reads one pixel of the current frame as ARGB. It calls getFrame directly, so each test calls
// createFrame before reading.
juce::uint32 pixel(const LcdSurface& lcd, int x, int y)
{
    return lcd.getFrame().getPixelAt(x, y).getARGB();
}

TEST(LcdColours, Rgb565ConvertsBothWays)
{
    // RGB565 keeps 5 bits of red, 6 of green and 5 of blue, and widening shifts them back up
    // without filling the low bits. So full white returns as 0xf8, 0xfc, 0xf8 rather than 0xff:
    // 0x1f << 3 = 0xf8 and 0x3f << 2 = 0xfc, with alpha 0xff in each case.
    EXPECT_EQ(colour565ToArgb(0x0000), 0xff000000u);
    EXPECT_EQ(colour565ToArgb(0xffff), 0xfff8fcf8u);
    EXPECT_EQ(colour565ToArgb(0xf800), 0xfff80000u);
    EXPECT_EQ(colour565ToArgb(0x07e0), 0xff00fc00u);
    EXPECT_EQ(colour565ToArgb(0x001f), 0xff0000f8u);
    EXPECT_EQ(packColour565(255, 255, 255), 0xffff);
    EXPECT_EQ(packColour565(248, 252, 248), 0xffff);
    // Packing drops the low bits. 247 >> 3 = 30 gives red bits 11110, so the result is 0xf7ff.
    // Green 251 >> 2 = 62 gives 0x7c0 instead of 0x7e0, hence 0xffdf.
    EXPECT_EQ(packColour565(247, 255, 255), 0xf7ff);
    EXPECT_EQ(packColour565(255, 251, 255), 0xffdf);
    EXPECT_EQ(packColour565(0, 0, 0), 0x0000);
}

TEST(LcdSurface, FillsAreExactAndClippedToTheFrame)
{
    LcdSurface lcd;
    lcd.createFrame();
    // A new frame is 320 x 240 and reads opaque black before anything is drawn.
    EXPECT_EQ(lcd.getFrame().getWidth(), 320);
    EXPECT_EQ(lcd.getFrame().getHeight(), 240);
    EXPECT_EQ(pixel(lcd, 0, 0), 0xff000000u);

    // The first rectangle starts 5 pixels off the top-left corner, so only its 5 x 5 part at 0..4
    // lands. The second hangs past the bottom-right corner and keeps only 315..319 by 235..239.
    lcd.lcdFillRect565(-5, -5, 10, 10, 0xf800);
    lcd.lcdFillRect565(315, 235, 20, 20, 0xffff);
    EXPECT_EQ(pixel(lcd, 0, 0), 0xfff80000u);
    EXPECT_EQ(pixel(lcd, 4, 4), 0xfff80000u);
    // (5, 5) is just past the first rectangle and (314, 239) just before the second.
    EXPECT_EQ(pixel(lcd, 5, 5), 0xff000000u);
    EXPECT_EQ(pixel(lcd, 319, 239), 0xfff8fcf8u);
    EXPECT_EQ(pixel(lcd, 314, 239), 0xff000000u);

    // Clearing sets a pixel to black, and coordinates outside 0..319 and 0..239 are ignored rather
    // than wrapped.
    lcd.lcdClearPixel(319, 239);
    lcd.lcdClearPixel(-1, 0);  // outside: nothing
    lcd.lcdClearPixel(320, 0); // outside: nothing
    EXPECT_EQ(pixel(lcd, 319, 239), 0xff000000u);
}

TEST(LcdSurface, PicturesDrawOpaqueAndClipped)
{
    // A 3 x 2 picture: red, green, blue / white, grey, black.
    const juce::uint8 picture[] = { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 128, 128, 128, 0, 0, 0 };
    LcdSurface lcd;
    lcd.createFrame();
    lcd.lcdFillRect565(0, 0, 320, 240, 0xffff);
    // Picture bytes are packed R, G, B per pixel, row after row, and land at full 8-bit precision.
    // White reads 0xffffffff here but 0xfff8fcf8 after a 565 fill.
    lcd.lcdDrawRgbBitmap(picture, 10, 20, 3, 2);
    EXPECT_EQ(pixel(lcd, 10, 20), 0xffff0000u);
    EXPECT_EQ(pixel(lcd, 11, 20), 0xff00ff00u);
    EXPECT_EQ(pixel(lcd, 12, 20), 0xff0000ffu);
    EXPECT_EQ(pixel(lcd, 10, 21), 0xffffffffu);
    EXPECT_EQ(pixel(lcd, 11, 21), 0xff808080u);
    EXPECT_EQ(pixel(lcd, 12, 21), 0xff000000u);

    // The picture's top row falls at y −1 and its third column at x 320. Only the left two pixels
    // of its second row, white and grey, remain.
    lcd.lcdDrawRgbBitmap(picture, 318, -1, 3, 2); // only (318, 0) and (319, 0) show
    EXPECT_EQ(pixel(lcd, 318, 0), 0xffffffffu);
    EXPECT_EQ(pixel(lcd, 319, 0), 0xff808080u);
}

TEST(LcdSurface, TheMaskClearsUnderItsWhitePixelsOnly)
{
    // A 12 x 10 mask: white at (0, 0) and (11, 9), nearly white (247) at (1, 0),
    // white enough (248, 252, 248) at (2, 0).
    std::vector<juce::uint8> mask(12 * 10 * 3, 0);
    // Writes the three bytes of mask pixel (x, y) in the 12-wide, row-major layout.
    auto set = [&mask](int x, int y, juce::uint8 r, juce::uint8 g, juce::uint8 b) {
        auto* p = &mask[(size_t) (3 * (y * 12 + x))];
        p[0] = r, p[1] = g, p[2] = b;
    };
    set(0, 0, 255, 255, 255);
    set(11, 9, 255, 255, 255);
    set(1, 0, 247, 255, 255);
    set(2, 0, 248, 252, 248);

    LcdSurface lcd;
    lcd.createFrame();
    lcd.lcdFillRect565(0, 0, 320, 240, 0xffff);
    // lcdEraseWithMask takes no size, so the mask is built at 12 x 10 to match. The cases pin the
    // threshold: (248, 252, 248) packs to 0xffff and erases, while red 247 packs to 0xf7ff and
    // leaves the pixel white.
    lcd.lcdEraseWithMask(mask.data(), 100, 50);
    EXPECT_EQ(pixel(lcd, 100, 50), 0xff000000u);
    EXPECT_EQ(pixel(lcd, 111, 59), 0xff000000u);
    EXPECT_EQ(pixel(lcd, 101, 50), 0xfff8fcf8u);
    EXPECT_EQ(pixel(lcd, 102, 50), 0xff000000u);
    EXPECT_EQ(pixel(lcd, 103, 50), 0xfff8fcf8u);

    // At y −9 the mask rows 0..8 fall above the frame and row 9 lands on y 0. Mask pixel (0, 9) is
    // black, so (0, 0) stays white; (11, 9) is white, so (11, 0) is cleared.
    lcd.lcdEraseWithMask(mask.data(), 0, -9); // only the mask's last row lands
    EXPECT_EQ(pixel(lcd, 0, 0), 0xfff8fcf8u);
    EXPECT_EQ(pixel(lcd, 11, 0), 0xff000000u);
}

TEST(LcdSurface, TextSitsOnItsBaselineInItsColour)
{
    LcdSurface lcd;
    lcd.createFrame();
    // Size and colour are kept by the surface and apply to the lcdPrint calls after them.
    lcd.lcdSetTextSize(24);
    lcd.lcdSetTextColour565(0xf800);
    lcd.lcdPrint("HHHH", 40, 100);

    // Capital letters stand on the baseline at y 100 + 24 - 2 = 122.
    int top = 240, bottom = -1, left = 320, red = 0;
    // Scans the whole frame for non-black pixels to find the ink's extent. Only exactly red pixels
    // are counted, since glyph edges may be blended with the black.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixel(lcd, x, y) != 0xff000000u)
            {
                top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x);
                red += pixel(lcd, x, y) == 0xfff80000u ? 1 : 0;
            }
    // Row 121 is the last row above the baseline at 122. A left edge from 40 to 45 allows for the
    // first glyph's side bearing.
    EXPECT_EQ(bottom, 121);
    EXPECT_GT(top, 100);
    EXPECT_GE(left, 40);
    EXPECT_LT(left, 46);
    EXPECT_GT(red, 20);
}

TEST(LcdSurface, NothingHappensWithoutAFrame)
{
    const juce::uint8 picture[12 * 10 * 3] = {};
    LcdSurface lcd;
    // A new surface has no frame until createFrame. None of the drawing calls below may draw
    // anything or create one.
    EXPECT_FALSE(lcd.hasFrame());
    lcd.lcdFillRect565(0, 0, 10, 10, 0xffff);
    lcd.lcdDrawRgbBitmap(picture, 0, 0, 12, 10);
    lcd.lcdEraseWithMask(picture, 0, 0);
    lcd.lcdClearPixel(0, 0);
    lcd.lcdSetTextSize(10);
    lcd.lcdPrint("x", 0, 0);
    EXPECT_FALSE(lcd.hasFrame());

    lcd.createFrame();
    lcd.lcdFillRect565(0, 0, 10, 10, 0xffff);
    // releaseFrame drops the frame, and the next createFrame does not keep the white filled before
    // it.
    lcd.releaseFrame();
    EXPECT_FALSE(lcd.hasFrame());
    lcd.createFrame(); // a new frame starts black
    EXPECT_EQ(pixel(lcd, 0, 0), 0xff000000u);
}
} // namespace
