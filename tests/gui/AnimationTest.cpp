/*
 * Checks how Animation picks and draws one frame of an image strip. A value maps to a frame index,
 * setImage returns to frame 0, and a null or cleared strip draws nothing. The frame count sets the
 * frame geometry, and opacity is clamped before it reaches the drawing. Each case wraps the
 * component in AnimationOnStrip, whose colour-coded strip lets shownFrame paint it and recover
 * which frame appeared from the colours.
 */
#include "support/ComponentSnapshot.h"
#include "support/FrameColours.h"
#include "support/TestNames.h"
#include "ui/controls/Animation.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace
{
constexpr int kFrameWidth = 12;
constexpr int kFrameHeight = 8;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An Animation on a colour-coded strip, sized larger than one frame so that
// drawing beyond the frame's natural size would show.
struct AnimationOnStrip
{
    // The component is 5 pixels wider and taller than one frame.
    explicit AnimationOnStrip(int numFrames)
    {
        animation.setImage(makeColourStrip(kFrameWidth, kFrameHeight, numFrames), numFrames);
        animation.setSize(kFrameWidth + 5, kFrameHeight + 5);
    }

    // Paints the component and reads back, at the frame's own size, which frame's colour appears.
    int shownFrame() { return frameAtNaturalSize(paintComponent(animation), kFrameWidth, kFrameHeight); }

    Animation animation;
};

struct ValueCase
{
    int numFrames;
    std::optional<float> value; // none: only setImage
    int expectedFrame;
};

class AnimationFrames : public testing::TestWithParam<ValueCase>
{
};

TEST_P(AnimationFrames, ValueSelectsFrame)
{
    const auto& c = GetParam();
    AnimationOnStrip strip(c.numFrames);
    // With no value only setImage has run, which shows frame 0.
    if (c.value)
        strip.animation.setValue(*c.value);
    EXPECT_EQ(strip.shownFrame(), c.expectedFrame)
        << c.numFrames << " frames, value " << (c.value ? *c.value : -999.0f);
}

// Value 0 shows frame 1 and values of 1 and above select the frame past the
// last, which draws nothing; frame 0 shows only after setImage or for a
// negative value.
INSTANTIATE_TEST_SUITE_P(
    Animation, AnimationFrames,
    testing::Values(ValueCase { 97, std::nullopt, 0 }, ValueCase { 97, 0.0f, 1 }, ValueCase { 97, 0.5f, 49 },
                    ValueCase { 97, 0.99f, 96 }, ValueCase { 97, 0.999f, 96 }, ValueCase { 97, 1.0f, kNothingDrawn },
                    ValueCase { 97, 2.0f, kNothingDrawn }, ValueCase { 97, -0.5f, 0 }, ValueCase { 97, -0.001f, 0 },
                    ValueCase { 97, 1e30f, kNothingDrawn }, ValueCase { 97, -1e30f, 0 },
                    ValueCase { 97, kInfinity, kNothingDrawn }, ValueCase { 97, -kInfinity, 0 },
                    ValueCase { 97, kNaN, 0 }, ValueCase { 2, 0.0f, 1 }, ValueCase { 2, 0.99f, 1 },
                    ValueCase { 2, 1.0f, kNothingDrawn }, ValueCase { 2, -1.0f, 0 }, ValueCase { 1, std::nullopt, 0 },
                    ValueCase { 1, 0.0f, kNothingDrawn }, ValueCase { 1, 0.5f, kNothingDrawn },
                    ValueCase { 1, -0.5f, kNothingDrawn }, ValueCase { 1, kNaN, 0 }),
    [](const testing::TestParamInfo<ValueCase>& info) {
        // Builds each case's name from its frame count and value. numberForTestName renders the
        // float, since gtest allows only letters, digits and underscores in these names.
        const auto& c = info.param;
        return std::to_string(c.numFrames) + "Frames_"
               + (c.value ? "Value" + numberForTestName(*c.value) : std::string("ImageJustSet"));
    });

TEST(Animation, SetImageShowsFrameZeroAgain)
{
    AnimationOnStrip strip(2);
    strip.animation.setValue(0.0f);
    ASSERT_EQ(strip.shownFrame(), 1);
    // Setting the same kind of strip again still returns the shown frame to 0.
    strip.animation.setImage(makeColourStrip(kFrameWidth, kFrameHeight, 2), 2);
    EXPECT_EQ(strip.shownFrame(), 0);
}

TEST(Animation, NullImageDrawsNothing)
{
    Animation animation;
    animation.setSize(20, 20);
    animation.setValue(0.5f);
    EXPECT_EQ(countDrawnPixels(paintComponent(animation)), 0);

    // A strip that is set and then cleared leaves no frames behind.
    animation.setImage(makeColourStrip(kFrameWidth, kFrameHeight, 4), 4);
    // An empty image with a count of 4 leaves no frames, so the value set next has nothing to
    // select.
    animation.setImage({}, 4);
    animation.setValue(0.0f);
    EXPECT_EQ(animation.getImageStrip().getNumFrames(), 0);
    EXPECT_EQ(countDrawnPixels(paintComponent(animation)), 0);
}

TEST(Animation, FrameGeometryFollowsTheStrip)
{
    Animation animation;
    // The strip made here has 97 frames of 121 x 61 each, and the strip reports that size back.
    animation.setImage(makeColourStrip(121, 61, 97), 97);
    EXPECT_EQ(animation.getImageStrip().getFrameWidth(), 121);
    EXPECT_EQ(animation.getImageStrip().getFrameHeight(), 61);

    // A frame count below 1 takes the whole picture as one frame.
    animation.setImage(makeColourStrip(10, 30, 1), 0);
    EXPECT_EQ(animation.getImageStrip().getNumFrames(), 1);
    // The single frame is the whole 10 x 30 picture.
    EXPECT_EQ(animation.getImageStrip().getFrameHeight(), 30);
}

TEST(Animation, OpacityIsClampedAndAppliesToTheDrawing)
{
    struct Case
    {
        float opacity;
        int expectedAlpha;
    };
    // Opacity is held to 0..1 and maps onto alpha. 0.5 gives 128 within the tolerance of 1, NaN
    // draws as 0 and infinity as 255.
    const Case cases[] = { { 1.5f, 255 }, { 1.0f, 255 }, { 0.5f, 128 },     { 0.0f, 0 },
                           { -0.2f, 0 },  { kNaN, 0 },   { kInfinity, 255 } };
    for (const auto& c : cases)
    {
        AnimationOnStrip strip(1);
        strip.animation.setOpacity(c.opacity);
        // (3, 3) lies inside the drawn frame.
        const auto pixel = paintComponent(strip.animation).getPixelAt(3, 3);
        EXPECT_NEAR(pixel.getAlpha(), c.expectedAlpha, 1) << "opacity " << c.opacity;
    }
}
} // namespace
