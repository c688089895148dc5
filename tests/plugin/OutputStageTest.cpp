// The pure functions of the audio path: engine rate and hold length per host
// rate, and the soft clip.
#include "core/EngineRate.h"
#include "core/SoftClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Each case checks engine rate and hold length together. The cases fit a hold length of host rate
// over engine rate, truncated, less one: 176400 / 44100 = 4 gives 3, 100000 / 44100 ≈ 2.27 gives
// 1, and 32000 / 44100 ≈ 0.73 gives −1. Of the rates listed, only the exact multiples of 48000
// keep 48000; 47999 and 96000.5 fall back to 44100.
TEST(EngineRate, FollowsTheHostRate)
{
    const struct
    {
        double hostRate;
        float engineRate;
        int holdLength;
    } cases[] = {
        { 22050.0, 44100.0f, -1 }, { 32000.0, 44100.0f, -1 }, { 44100.0, 44100.0f, 0 },  { 48000.0, 48000.0f, 0 },
        { 50000.0, 44100.0f, 0 },  { 88200.0, 44100.0f, 1 },  { 96000.0, 48000.0f, 1 },  { 100000.0, 44100.0f, 1 },
        { 176400.0, 44100.0f, 3 }, { 192000.0, 48000.0f, 3 }, { 352800.0, 44100.0f, 7 }, { 384000.0, 48000.0f, 7 },
        { 47999.0, 44100.0f, 0 },  { 96000.5, 44100.0f, 1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(engineRateFor(c.hostRate), c.engineRate) << c.hostRate;
        EXPECT_EQ(holdLengthFor(c.hostRate, engineRateFor(c.hostRate)), c.holdLength) << c.hostRate;
    }
}

TEST(EngineRate, RatesNoHostShouldSendStayDefined)
{
    // Zero, negative and NaN host rates all give −1, the same hold length as a host rate below the
    // engine rate.
    EXPECT_EQ(holdLengthFor(0.0, 44100.0f), -1);
    EXPECT_EQ(holdLengthFor(-96000.0, 44100.0f), -1);
    EXPECT_EQ(holdLengthFor(std::numeric_limits<double>::quiet_NaN(), 44100.0f), -1);
    // 1.0e300 / 44100 saturates at the int maximum before the one is subtracted.
    EXPECT_EQ(holdLengthFor(1.0e300, 44100.0f), std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(engineRateFor(std::numeric_limits<double>::quiet_NaN()), 44100.0f);
}

TEST(SoftClip, GivesTheCurvesValues)
{
    EXPECT_EQ(softClip(0.0f), 0.0f);
    EXPECT_EQ(softClip(1.5f), 1.0f); // 1.5 x 0.667 = 1.0005, clamped to 1
    EXPECT_EQ(softClip(-1.5f), -1.0f);
    EXPECT_EQ(softClip(100.0f), 1.0f);
    EXPECT_EQ(softClip(-1.0e30f), -1.0f);
    // The input scaled by 0.667 is 0.2001, which the cubic 1.5y − 0.5y³ turns into about 0.2961.
    EXPECT_NEAR(softClip(0.3f), 1.5 * 0.2001 - 0.5 * 0.2001 * 0.2001 * 0.2001, 2.0e-7);
    EXPECT_NEAR(softClip(1.0e-6f) / 1.0e-6f, 1.0005, 1.0e-6); // slope 0.667 x 1.5 at 0

    // The sweep passes the clamp on both sides. previous starts at −1, the lowest output, so the
    // first comparison holds.
    float previous = -1.0f;
    for (float x = -1.6f; x <= 1.6f; x += 0.01f)
    {
        EXPECT_EQ(softClip(-x), -softClip(x)) << x;
        EXPECT_GE(softClip(x), previous) << x;
        previous = softClip(x);
    }
}

// Exactly 0.667, not 2/3: the clamp is reached just below 1.5, where 2/3
// would still give less than 1.
TEST(SoftClip, UsesTheConstantPointSixSixSeven)
{
    EXPECT_EQ(softClip(1.4995f), 1.0f);
    EXPECT_LT(softClip(1.45f), 1.0f);
}
} // namespace
