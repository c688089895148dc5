/*
 * Turns character-art sprites into pictures for the hidden game. Each Bitmap row is a C string of
 * '#' and '.', which toImage paints as a white-on-black image and toRgb flattens into three bytes
 * per pixel, row by row. drawBitmap instead fills each '#' cell as a scaled square in the current
 * colour; it draws the invader figure and the title screen, whose stars come from hash01 and so
 * are the same on every run. gamePictures collects the title screen and every sprite under its
 * resource name.
 */
#include "GameArt.h"

#include "Fonts.h"
#include "Render.h"

#include <cstring>
#include <vector>

namespace art
{

namespace
{

using Bitmap = std::vector<const char*>; // rows of '#' (white) and '.' (black)

// Invaders: the poses of each kind share their heads and differ below.
// clang-format off
const Bitmap alienTop1 = {
    ".....##.....",
    "...######...",
    "..#..##..#..",
    "..########..",
    "...#.##.#...",
    "..#......#..",
    ".#........#.",
    "............",
};
// The two top-row poses are 12 × 8, like the other invaders, and they share their first five rows.
const Bitmap alienTop2 = {
    ".....##.....",
    "...######...",
    "..#..##..#..",
    "..########..",
    "...#.##.#...",
    "...#....#...",
    "....#..#....",
    "............",
};
const Bitmap alienMid1 = {   // arms down
    "....####....",
    "..########..",
    ".##..##..##.",
    ".##########.",
    "#..#.##.#..#",
    "#..#....#..#",
    "#..........#",
    "...##..##...",
};
const Bitmap alienMid2 = {   // arms raised
    "#...####...#",
    "#.########.#",
    "###..##..###",
    ".##########.",
    "...#.##.#...",
    "...#....#...",
    "............",
    "..##....##..",
};
const Bitmap alienLow1 = {
    "....####....",
    ".##########.",
    "############",
    "###.####.###",
    "############",
    ".#.#.##.#.#.",
    ".#........#.",
    "#.#......#.#",
};
const Bitmap alienLow2 = {
    "....####....",
    ".##########.",
    "############",
    "###.####.###",
    "############",
    ".#.#.##.#.#.",
    "..#......#..",
    ".#.#....#.#.",
};
// The player is 13 wide, unlike the 12-wide invaders, since toImage takes each sprite's width from
// its own first row.
const Bitmap player = {
    "......#......",
    ".....###.....",
    ".....###.....",
    ".###########.",
    "#############",
    "#############",
    "#############",
    "#############",
};
// The saucer is 16 × 8.
const Bitmap ufo = {
    "......####......",
    "....########....",
    "..############..",
    ".##.##.##.##.##.",
    "################",
    "..###..##..###..",
    "...#........#...",
    "................",
};
const Bitmap explosion = {   // 24 single pixels, none touching another
    ".......#...#",
    "..#.#....#..",
    ".......#...#",
    ".#.#.#......",
    "........#..#",
    "#.#.#.......",
    "......#..#..",
    "#...#......#",
    "..#....#....",
    ".....#...#..",
};
// The shield is 20 × 16, the largest sprite.
const Bitmap shield = {   // rounded top, three solid rows, an arch widening to 12
    "....############....",
    "..################..",
    ".##################.",
    "####################",
    "####################",
    "####################",
    "########....########",
    "#######......#######",
    "######........######",
    "#####..........#####",
    "####............####",
    "####............####",
    "####............####",
    "####............####",
    "####............####",
    "####............####",
};
// clang-format on

// A sprite as an image: white where the bitmap has '#', black elsewhere.
juce::Image toImage(const Bitmap& rows)
{
    // The width comes from the first row, so the bitmap must be non-empty and every row must be as
    // long as the first.
    juce::Image img(juce::Image::RGB, int(std::strlen(rows.front())), int(rows.size()), true);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; rows[r][c] != 0; ++c)
            img.setPixelAt(c, int(r), rows[r][c] == '#' ? juce::Colours::white : juce::Colours::black);
    return img;
}

// The output is width × height × 3 bytes: 320 × 240 × 3 = 230400 for the title screen and 12 × 8 ×
// 3 = 288 for an invader.
juce::MemoryBlock toRgb(const juce::Image& image)
{
    juce::MemoryBlock data;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt(x, y);
            const juce::uint8 pixel[3] = { c.getRed(), c.getGreen(), c.getBlue() };
            data.append(pixel, 3);
        }
    return data;
}

// Only '#' cells are filled, so '.' cells keep whatever is beneath them.
void drawBitmap(juce::Graphics& g, const Bitmap& rows, float x, float y, float scale)
{
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; rows[r][c] != 0; ++c)
            if (rows[r][c] == '#')
                g.fillRect(x + float(c) * scale, y + float(r) * scale, scale, scale);
}

} // namespace

juce::Image invaderFigure(int scale, juce::Colour colour)
{
    // The image is 12 × 8 per unit of scale, which matches alienTop1, so the figure fills it
    // exactly.
    juce::Image img(juce::Image::ARGB, 12 * scale, 8 * scale, true);
    juce::Graphics g(img);
    g.setColour(colour);
    drawBitmap(g, alienTop1, 0.0f, 0.0f, float(scale));
    return img;
}

juce::Image lcdSplashImage()
{
    juce::Image img(juce::Image::RGB, 320, 240, true);
    juce::Graphics g(img);
    g.fillAll(juce::Colours::black);

    // A sparse field of dim stars.
    for (int i = 0; i < 70; ++i)
    {
        // hash01 with fixed arguments for each star index puts the stars in the same places on
        // every run. y stays within the top 200 rows, above the two text lines, and the grey
        // levels run from 60 to 180.
        const int x = int(hash01(i, 1, 5) * 320.0f), y = int(hash01(i, 2, 5) * 200.0f);
        const auto level = juce::uint8(60 + int(hash01(i, 3, 5) * 120.0f));
        g.setColour(juce::Colour(level, level, level));
        g.fillRect(x, y, 1, 1);
    }

    // The large magenta invader, arms raised, behind the title.
    const float scale = 17.0f;
    g.setColour(juce::Colour(0xffb41eb4));
    // At scale 17 the 12 × 8 invader covers 204 × 136 px. x = 160 − 6·17 = 58 centres it on the
    // 320-px screen, and it spans y 26 to 162.
    drawBitmap(g, alienMid2, 160.0f - 6.0f * scale, 26.0f, scale);

    // The title in white with a black outline so that it reads over the invader.
    auto title = [&](const juce::String& text, float baseline, float height) {
        juce::GlyphArrangement glyphs;
        const auto f = font(Face::monoBold, height);
        glyphs.addLineOfText(f, text, 0.0f, 0.0f);
        const float w = glyphs.getBoundingBox(0, -1, true).getWidth();
        juce::Path path;
        glyphs.createPath(path);
        path.applyTransform(juce::AffineTransform::translation(160.0f - w * 0.5f, baseline));
        g.setColour(juce::Colours::black);
        // The 5-px stroke is drawn before the fill, so the fill hides its inner half and leaves a
        // 2.5-px black outline around each glyph.
        g.strokePath(path, juce::PathStrokeType(5.0f, juce::PathStrokeType::curved));
        g.setColour(juce::Colours::white);
        g.fillPath(path);
    };
    title("ZELVINO", 98.0f, 46.0f);
    title("INVADERS", 146.0f, 40.0f);

    g.setColour(juce::Colours::white);
    g.setFont(font(Face::monoBold, 13.0f));
    g.drawText("PRESS SPACE TO PLAY", juce::Rectangle<int>(0, 184, 320, 16), juce::Justification::centred, false);
    g.setColour(juce::Colour(0xffb0b0b0));
    g.setFont(font(Face::condensedBold, 11.0f));
    g.drawText(juce::String::fromUTF8("\xc2\xa9 VELMORA  \xc2\xb7  ZELVINO Mk2"), juce::Rectangle<int>(0, 220, 320, 14),
               juce::Justification::centred, false);
    return img;
}

RawPictures gamePictures()
{
    RawPictures p;
    // The map ends up with eleven entries: the title screen and ten sprites.
    p["lcdSplash"] = toRgb(lcdSplashImage());
    p["spriteAlienTop1"] = toRgb(toImage(alienTop1));
    p["spriteAlienTop2"] = toRgb(toImage(alienTop2));
    p["spriteAlienMid1"] = toRgb(toImage(alienMid1));
    p["spriteAlienMid2"] = toRgb(toImage(alienMid2));
    p["spriteAlienLow1"] = toRgb(toImage(alienLow1));
    p["spriteAlienLow2"] = toRgb(toImage(alienLow2));
    p["spritePlayer"] = toRgb(toImage(player));
    p["spriteUfo"] = toRgb(toImage(ufo));
    p["spriteExplosion"] = toRgb(toImage(explosion));
    p["spriteShield"] = toRgb(toImage(shield));
    return p;
}

} // namespace art
