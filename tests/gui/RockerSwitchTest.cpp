/*
 * Paints a rocker switch into images and checks pixels: a grey outline, a grey block on the half
 * for the current state, and only that state's label as dark ink on the block. A parameterised
 * suite covers three heights in both states. A second test compares enabled and disabled pictures
 * pixel by pixel. A fixture places the switch in a test window and drives it with a synthetic
 * mouse while counting listener clicks.
 */
#include "support/ComponentSnapshot.h"
#include "support/SyntheticMouse.h"
#include "ui/controls/XvqRockerSwitch.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour kGrey { 0xffa0a0a0 };

bool isGrey(juce::Colour c)
{
    return c.getAlpha() == 255 && c.getRed() == 0xa0 && c.getGreen() == 0xa0 && c.getBlue() == 0xa0;
}

bool isDark(juce::Colour c)
{
    // Counts as ink: any visible pixel darker than 0.3 brightness, which the grey of the outline
    // and block is not (0xa0 gives about 0.63).
    return c.getAlpha() > 0 && c.getBrightness() < 0.3f;
}

// The area that the label's ink covers, on the block.
juce::Rectangle<int> inkBounds(const juce::Image& picture)
{
    // Grows a box over every dark pixel, and stays empty when the picture has no ink.
    juce::Rectangle<int> ink;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (isDark(picture.getPixelAt(x, y)))
                ink = ink.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : ink.getUnion({ x, y, 1, 1 });
    return ink;
}

struct PaintCase
{
    int height;
    bool on;
    int baseline; // font height (0.75 x height, at most 15) + 2
};

class RockerSwitchPainting : public testing::TestWithParam<PaintCase>
{
};

// The outline, the block on the half of the current position, and only that
// position's label, left-aligned 10 pixels into the block on the baseline.
TEST_P(RockerSwitchPainting, DrawsOutlineBlockAndTheCurrentLabel)
{
    const auto c = GetParam();
    XvqRockerSwitch rocker("47_chor");
    rocker.setLabels("OFF", "ON");
    rocker.setToggleState(c.on, juce::dontSendNotification);
    rocker.setSize(250, c.height);
    const auto picture = paintComponent(rocker);
    saveScreenshot(picture, juce::String("rocker-") + juce::String(c.height) + (c.on ? "-on" : "-off"));

    // The block covers the left half (x 10 to 50) when off and the right half (50 to 90) when on;
    // otherX names the unfilled half.
    const int blockX = c.on ? 50 : 10;
    const int otherX = c.on ? 10 : 50;
    const int mid = c.height / 2;
    // Outline: its four edges, one pixel wide, at (10, 2, 80, h - 4).
    EXPECT_TRUE(isGrey(picture.getPixelAt(10, mid)));
    // 89 is the last column of the 80-pixel outline that starts at 10; h - 3 below is likewise the
    // last row of the outline, which spans rows 2 to h - 3.
    EXPECT_TRUE(isGrey(picture.getPixelAt(89, mid)));
    EXPECT_TRUE(isGrey(picture.getPixelAt(otherX + 20, 2)));
    EXPECT_TRUE(isGrey(picture.getPixelAt(otherX + 20, c.height - 3)));
    // The probes sit 20 pixels into the unfilled half: one inside the outline, and one row just
    // outside it above and below.
    EXPECT_EQ(picture.getPixelAt(otherX + 20, mid).getAlpha(), 0) << "the other half is not filled";
    EXPECT_EQ(picture.getPixelAt(otherX + 20, 1).getAlpha(), 0);
    EXPECT_EQ(picture.getPixelAt(otherX + 20, c.height - 2).getAlpha(), 0);
    // Block: (blockX, 2, 40, h - 4), under its label.
    EXPECT_TRUE(isGrey(picture.getPixelAt(blockX + 1, 3)));
    EXPECT_TRUE(isGrey(picture.getPixelAt(blockX + 38, c.height - 3)));
    EXPECT_EQ(picture.getPixelAt(blockX + 1, 1).getAlpha(), 0);

    // Nothing right of the drawing.
    for (int y = 0; y < c.height; ++y)
        for (int x = 90; x < 250; ++x)
            ASSERT_EQ(picture.getPixelAt(x, y).getAlpha(), 0) << x << ", " << y;

    // The label: on the block only, starting about 10 pixels into it, and
    // standing on the baseline.
    const auto ink = inkBounds(picture);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.getX(), blockX + 10);
    EXPECT_LE(ink.getX(), blockX + 12);
    EXPECT_LT(ink.getRight(), blockX + 40);
    // getBottom is one past the last ink row. For height 24 the font is min(18, 15) = 15, so the
    // baseline is 17 and the bottom must fall in 16 to 18.
    EXPECT_GE(ink.getBottom(), c.baseline - 1) << "ink bottom " << ink.getBottom();
    EXPECT_LE(ink.getBottom(), c.baseline + 1) << "ink bottom " << ink.getBottom();
}

// Height 16 gives font 12 and baseline 14; heights 24 and 30 both reach the 15 cap, so both give
// baseline 17.
INSTANTIATE_TEST_SUITE_P(Heights, RockerSwitchPainting,
                         testing::Values(PaintCase { 16, false, 14 }, PaintCase { 16, true, 14 },
                                         PaintCase { 24, false, 17 }, PaintCase { 24, true, 17 },
                                         PaintCase { 30, false, 17 }, PaintCase { 30, true, 17 }),
                         [](const testing::TestParamInfo<PaintCase>& info) {
                             return "Height" + std::to_string(info.param.height) + (info.param.on ? "On" : "Off");
                         });

// Disabled, itself or through a parent: the same picture at half opacity.
TEST(RockerSwitch, DisabledDrawsTheSamePictureAtHalfOpacity)
{
    // Twelve combinations: three heights, both states, and disabling either the switch itself or
    // its parent.
    for (const int height : { 16, 24, 30 })
        for (const bool on : { false, true })
            for (const bool throughParent : { false, true })
            {
                SCOPED_TRACE(testing::Message() << "height " << height << (on ? " on" : " off")
                                                << (throughParent ? " parent disabled" : " disabled"));
                juce::Component parent;
                XvqRockerSwitch rocker("hum_freq");
                rocker.setLabels("50", "60");
                rocker.setToggleState(on, juce::dontSendNotification);
                parent.setSize(250, height);
                rocker.setSize(250, height);
                parent.addAndMakeVisible(rocker);
                const auto enabled = paintComponent(rocker);

                (throughParent ? static_cast<juce::Component&>(parent) : rocker).setEnabled(false);
                const auto disabled = paintComponent(rocker);

                int differences = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < 250; ++x)
                    {
                        const auto a = enabled.getPixelAt(x, y);
                        const auto b = disabled.getPixelAt(x, y);
                        const bool sameColour = a.getAlpha() == 0
                                                || (std::abs(a.getRed() - b.getRed()) <= 2
                                                    && std::abs(a.getBlue() - b.getBlue()) <= 2);
                        // A pixel matches when its disabled alpha is within 2 of half the enabled
                        // alpha (255 gives 127) and, where the enabled pixel is visible, its red
                        // and blue are within 2.
                        differences += std::abs(a.getAlpha() / 2 - b.getAlpha()) <= 2 && sameColour ? 0 : 1;
                    }
                EXPECT_EQ(differences, 0);
                // blockX + 20 on the block's last row is opaque grey when enabled, so it must read
                // near 128 when disabled.
                EXPECT_NEAR(disabled.getPixelAt(on ? 70 : 30, height - 3).getAlpha(), 128, 1);
            }
}

// ---------------------------------------------------------------------------
// Under the mouse

struct ClickCounter : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++clicks; }
    int clicks = 0;
};

class RockerSwitchMouse : public testing::Test
{
protected:
    RockerSwitchMouse()
    {
        rocker.setLabels("OFF", "ON");
        rocker.addListener(&listener);
        // The constructor body runs after every member exists, so the listener is attached before
        // any click.
        window.place(rocker, { 20, 40, 250, 24 });
    }

    TestWindow window;
    XvqRockerSwitch rocker { "47_sos" };
    ClickCounter listener;
    SyntheticMouse mouse { window };
    // Relative to the rocker at (20, 40) this is (30, 12): on the left-half block while off, and
    // still inside the outline after the block moves right.
    const juce::Point<int> onBlock { 50, 52 };
};

TEST_F(RockerSwitchMouse, OneLeftClickFlipsOnceAndARightReleaseDoesNothing)
{
    mouse.click(onBlock);
    EXPECT_TRUE(rocker.getToggleState());
    EXPECT_EQ(listener.clicks, 1);
    // (88, 4) lies inside the right-half block (x 50 to 90, rows 2 to 21) only once the state is
    // on.
    EXPECT_TRUE(isGrey(paintComponent(rocker).getPixelAt(88, 4))) << "the block moved to the right half";

    mouse.click(onBlock, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(rocker.getToggleState());
    EXPECT_EQ(listener.clicks, 1);

    mouse.click(onBlock);
    EXPECT_FALSE(rocker.getToggleState());
    EXPECT_EQ(listener.clicks, 2);
}
} // namespace
