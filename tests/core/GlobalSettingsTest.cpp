/*
 * Checks the global settings table, the gain each output level gives, and the clamping that keeps
 * stored values inside each setting's range.
 */
#include "GlobalSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

TEST(GlobalSettings, TableAndDefaults)
{
    EXPECT_STREQ(globalSettingInfo[kOutputLevel].id, "glb_olv");
    EXPECT_STREQ(globalSettingInfo[kShowToolTips].label, "Show Tool Tips");
    EXPECT_STREQ(globalSettingInfo[kReceiveMidiProgram].label, "Receive MIDI Program");
    EXPECT_EQ(defaultGlobalSettings(), (GlobalSettingValues { 2, 1, 0 }));
    EXPECT_EQ(globalSettingInfo[kOutputLevel].max, 4);
}

TEST(GlobalSettings, OutputGainOfEachLevelToTheBit)
{
    // Each level is a quarter power of two above the last, gain = 2^((level − 2) / 4). Level 0
    // gives 2^−0.5 = 0.70710677 and level 2 gives exactly 1, and EXPECT_EQ compares every bit.
    const float expected[] = { 0.70710677f, 0.8408964f, 1.0f, 1.1892071f, 1.4142135f };
    for (int level = 0; level <= 4; ++level)
        EXPECT_EQ(outputGainForLevel(level), expected[level]) << level;
    EXPECT_EQ(outputGainForLevel(2), 1.0f);
}

TEST(GlobalSettings, ClampingKeepsEveryGainFinite)
{
    // Unclamped, INT_MAX drives the gain to infinity, which is why levels go through
    // clampGlobalSetting first.
    EXPECT_FALSE(std::isfinite(outputGainForLevel(INT_MAX))); // what an unchecked value would give
    const int32_t levels[] = { INT_MIN, -1, 0, 4, 7, INT_MAX };
    for (const int32_t level : levels)
    {
        const int32_t held = clampGlobalSetting(kOutputLevel, level);
        EXPECT_GE(held, 0);
        EXPECT_LE(held, 4);
        EXPECT_TRUE(std::isfinite(outputGainForLevel(held)));
    }
    // Each setting clamps to its own range: 5 becomes 1 and −3 becomes 0.
    EXPECT_EQ(clampGlobalSetting(kShowToolTips, 5), 1);
    EXPECT_EQ(clampGlobalSetting(kReceiveMidiProgram, -3), 0);
}
