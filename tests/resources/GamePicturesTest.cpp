// The hidden game's raw RGB888 pictures: sizes, colours and the shapes the game relies on.
#include <BinaryData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Name and size of one raw picture. Its resource must hold width * height * 3 bytes.
struct Raw
{
    const char* name;
    int width, height;
};

// lcdSplash is the colour title screen; the rest are sprites. sprite() needs the width to split a
// sprite into rows.
const Raw raws[] = {
    { "lcdSplash", 320, 240 },     { "spriteAlienTop1", 12, 8 }, { "spriteAlienTop2", 12, 8 },
    { "spriteAlienMid1", 12, 8 },  { "spriteAlienMid2", 12, 8 }, { "spriteAlienLow1", 12, 8 },
    { "spriteAlienLow2", 12, 8 },  { "spritePlayer", 13, 8 },    { "spriteUfo", 16, 8 },
    { "spriteExplosion", 12, 10 }, { "spriteShield", 20, 16 },
};

// A sprite as rows of '#' (white) and '.' (black); '?' marks any other colour.
std::vector<std::string> sprite(const char* name, int width)
{
    int size = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(BinaryData::getNamedResource(name, size));
    std::vector<std::string> rows;
    if (data == nullptr)
        return rows;
    // Reads one pixel every three bytes. i + 2 < size drops a trailing partial pixel. A missing
    // resource gives no rows, which makes the callers' size checks fail.
    for (int i = 0; i + 2 < size; i += 3)
    {
        // A new row starts at each pixel index that is a multiple of width. With width 13, pixels
        // 0, 13 and 26 start rows 0, 1 and 2.
        if ((i / 3) % width == 0)
            rows.emplace_back();
        const int r = data[i], g = data[i + 1], b = data[i + 2];
        rows.back() += (r == 255 && g == 255 && b == 255) ? '#' : (r == 0 && g == 0 && b == 0) ? '.' : '?';
    }
    return rows;
}

// The number of white pixels in a row.
int count(const std::string& row)
{
    return int(std::count(row.begin(), row.end(), '#'));
}

} // namespace

TEST(GamePictures, EachHoldsWidthTimesHeightPixelsOfThreeBytes)
{
    for (const auto& r : raws)
    {
        int size = 0;
        EXPECT_NE(BinaryData::getNamedResource(r.name, size), nullptr) << r.name;
        // For example, spritePlayer needs 13 * 8 * 3 = 312 bytes.
        EXPECT_EQ(size, r.width * r.height * 3) << r.name;
    }
}

TEST(GamePictures, SpritesArePureWhiteOnBlackAndNeverEmpty)
{
    for (const auto& r : raws)
    {
        // The splash is skipped because it is in colour, not white on black.
        if (std::string(r.name) == "lcdSplash")
            continue;
        const auto rows = sprite(r.name, r.width);
        // The row count equals the height only when the bytes make up exactly width * height
        // pixels.
        ASSERT_EQ(int(rows.size()), r.height) << r.name;
        int white = 0;
        for (const auto& row : rows)
        {
            EXPECT_EQ(row.find('?'), std::string::npos) << r.name << ": " << row;
            white += count(row);
        }
        EXPECT_GT(white, 0) << r.name;
    }
}

TEST(GamePictures, PlayerCannonHasItsFixedShape)
{
    const std::vector<std::string> expected = {
        "......#......", ".....###.....", ".....###.....", ".###########.",
        "#############", "#############", "#############", "#############",
    };
    EXPECT_EQ(sprite("spritePlayer", 13), expected);
}

TEST(GamePictures, ShieldHasARoundedTopSolidRowsAndAWideningArch)
{
    const auto rows = sprite("spriteShield", 20);
    ASSERT_EQ(rows.size(), 16u);
    // Rounded top: corners open, each row at least as wide as the one above.
    for (int y = 0; y < 3; ++y)
    {
        EXPECT_EQ(rows[y].front(), '.') << y;
        EXPECT_EQ(rows[y].back(), '.') << y;
        if (y > 0)
        {
            // Each of the top three rows is at least as wide as the one above, so the top widens
            // downwards.
            EXPECT_GE(count(rows[y]), count(rows[y - 1])) << y;
        }
    }
    // Rows 3 to 5 are white across all 20 pixels.
    for (int y = 3; y < 6; ++y)
        EXPECT_EQ(count(rows[y]), 20) << y;
    // The opening: one centred gap, 4 wide in row 6, 2 wider per row, 12 from row 10 on.
    for (int y = 6; y < 16; ++y)
    {
        // Row 6 gives 4, row 8 gives 8, and row 10 gives min(12, 12) = 12. Later rows stay at 12.
        // The sides are (20 - width) / 2, for example 8 each in row 6.
        const int width = std::min(12, 4 + 2 * (y - 6));
        const std::string side((20 - width) / 2, '#');
        EXPECT_EQ(rows[y], side + std::string(width, '.') + side) << "row " << y;
    }
}

TEST(GamePictures, ExplosionIsTwentyFourScatteredPixels)
{
    const auto rows = sprite("spriteExplosion", 12);
    ASSERT_EQ(rows.size(), 10u);
    int total = 0;
    for (int y = 0; y < 10; ++y)
    {
        const int n = count(rows[y]);
        EXPECT_GE(n, 1) << "row " << y;
        EXPECT_LE(n, 3) << "row " << y;
        total += n;
        // Single pixels: no white neighbour, also not diagonally.
        for (int x = 0; x < 12; ++x)
            if (rows[y][x] == '#')
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx, ny = y + dy;
                        // Skips the pixel itself and any neighbour outside the 12 x 10 grid.
                        if ((dx != 0 || dy != 0) && nx >= 0 && nx < 12 && ny >= 0 && ny < 10)
                        {
                            EXPECT_NE(rows[ny][nx], '#') << x << "," << y;
                        }
                    }
    }
    // The ten rows hold 1 to 3 pixels each, and 24 in all.
    EXPECT_EQ(total, 24);
}

TEST(GamePictures, UfoLeavesItsBottomRowEmpty)
{
    const auto rows = sprite("spriteUfo", 16);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(count(rows[7]), 0);
    // Row 6 still has white, so the empty bottom row lies directly below the ship.
    EXPECT_GT(count(rows[6]), 0);
}

TEST(GamePictures, InvaderPosesDifferBelowTheirHeads)
{
    // The two poses of each invader share the head and differ in legs or arms.
    struct Pair
    {
        const char* a;
        const char* b;
        // The number of top rows both poses must share. It is 0 for the mid pair, whose arms
        // differ in the top row.
        int sharedRows;
    };
    for (const auto& p :
         { Pair { "spriteAlienTop1", "spriteAlienTop2", 5 }, Pair { "spriteAlienMid1", "spriteAlienMid2", 0 },
           Pair { "spriteAlienLow1", "spriteAlienLow2", 6 } })
    {
        const auto a = sprite(p.a, 12), b = sprite(p.b, 12);
        ASSERT_EQ(a.size(), 8u);
        ASSERT_EQ(b.size(), 8u);
        EXPECT_NE(a, b) << p.a;
        for (int y = 0; y < p.sharedRows; ++y)
            EXPECT_EQ(a[y], b[y]) << p.a << " row " << y;
    }
    // Arms down, then raised: the raised pose has white in its top corners.
    const auto down = sprite("spriteAlienMid1", 12), up = sprite("spriteAlienMid2", 12);
    EXPECT_EQ(down[0].front(), '.');
    EXPECT_EQ(up[0].front(), '#');
    EXPECT_EQ(up[0].back(), '#');
}

TEST(GamePictures, TitleScreenShowsAMagentaInvaderWhiteTitleAndACreditLine)
{
    int size = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(BinaryData::getNamedResource("lcdSplash", size));
    ASSERT_EQ(size, 320 * 240 * 3);
    int magenta = 0, white = 0, creditLine = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
        {
            // Pixel (x, y) starts at byte (y * 320 + x) * 3, so (1, 1) starts at 963.
            const unsigned char* p = data + (y * 320 + x) * 3;
            magenta += p[0] > 150 && p[2] > 150 && p[1] < 60;
            white += p[0] == 255 && p[1] == 255 && p[2] == 255;
            // Counts pixels in rows 212 to 239 where any channel is above 100.
            creditLine += y >= 212 && (p[0] > 100 || p[1] > 100 || p[2] > 100);
        }
    EXPECT_GT(magenta, 5000);                  // a large figure
    EXPECT_GT(white, 1500);                    // the title
    EXPECT_GT(creditLine, 100);                // text at the bottom
    // Checks only the top-left pixel.
    EXPECT_EQ(data[0] + data[1] + data[2], 0); // on black
}
