/*
 * Checks the text the engine shows for a normalised parameter value. This covers percentages, mode
 * names, tape length, motor time, azimuth angles, switches, hum frequency, stereo width, and the
 * repeat rate, which names head delays or, with sync on, the tempo and division. Indexes outside
 * the parameter range fall back to the percentage text, while mode or division steps beyond their
 * tables give an empty string.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

using namespace enginetest;

namespace
{
std::string textOf(const TapeEchoEngine& engine, int index, float x)
{
    char out[TapeEchoEngine::kParameterTextSize];
    // Filling the buffer with 'x' first means that every empty or short expected string proves the
    // engine wrote its own terminator.
    std::memset(out, 'x', sizeof out);
    engine.getParameterText(index, x, out);
    return out;
}
} // namespace

TEST(DisplayText, FormatsEachKindOfParameter)
{
    const TapeEchoEngine engine(44100.0f);
    struct Case
    {
        int index;
        float x;
        const char* text;
    };
    // The values show the scaling. 64/127 is 50.4% and 16/127 is 12.6%, shown as "50%" and "12%".
    // Mode steps are x·11, so 3.5/11 gives step 3 and 0.99 gives step 10. Azimuth runs from -5 to
    // 5 degrees, tape length from 1 to 4 meters, motor lag from 10 to 30 seconds and width from 0
    // to 50 ms.
    const Case cases[] = {
        { kInputLeft, 64.0f / 127.0f, "50%" },
        { kInputLeft, 1.0f, "100%" },
        { kDryLevel, 0.0f, "0%" },
        { kReverbVolume, 16.0f / 127.0f, "12%" },
        { kModeSelect, 1.0f, "Reverb Only" },
        { kModeSelect, 0.99f, "Heads 1, 2, 3 & Reverb" },
        { kModeSelect, 0.0f, "Head 1" },
        { kModeSelect, 3.5f / 11.0f, "Heads 2 & 3" },
        { kModeSelect, 1.1f, "" },
        { kModeSelect, -0.1f, "" },
        { kTapeLength, 0.0f, "1.0 meters" },
        { kTapeLength, 1.0f, "4.0 meters" },
        { kMotorLag, 0.0f, "10.0 sec" },
        { kMotorLag, 1.0f, "30.0 sec" },
        { kEraseHeadAzimuth, 0.5f, "0.0 degrees" },
        { kEraseHeadAzimuth, 0.0f, "-5.0 degrees" },
        { kWriteHeadAzimuth, 1.0f, "5.0 degrees" },
        { kHead1Azimuth, 0.25f, "-2.5 degrees" },
        { kHead2Azimuth, 0.0f, "-5.0 degrees" },
        { kHead3Azimuth, 0.0f, "-5.0 degrees" },
        { kHead4Azimuth, 0.0f, "-5.0 degrees" },
        { kHead1Quality, 0.5f, "50%" },
        { kDrySwitch, 0.0f, "OFF" },
        { kDrySwitch, 1.0f, "ON" },
        { kMains, 1.0f, "ON" },
        { kSyncSwitch, 0.0f, "OFF" },
        { kHumFrequency, 1.0f, "60 Hz" },
        { kHumFrequency, 0.0f, "50 Hz" },
        { kChorus, 1.0f, "100%" },
        { kSoundOnSound, 0.0f, "0%" },
        { kStereoWidth, 1.0f, "50.0 ms" },
        { kStereoWidth, 0.0f, "0.0 ms" },
        { -1, 0.5f, "50%" },
        { kNumParameters, 0.25f, "25%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(engine, c.index, c.x), c.text) << "index " << c.index << ", x " << c.x;
}

TEST(DisplayText, RepeatRateShowsTheSoundingHeadsOfTheMode)
{
    TapeEchoEngine engine(44100.0f);
    struct Case
    {
        int mode;
        float x;
        const char* text;
    };
    // Step 0 runs the tape at speed 1, and step 127 at about 0.3614. So head 3 takes 487 ms or
    // 487·0.3614 ≈ 176 ms, and head 2 takes 325·0.3614 ≈ 117 ms.
    const Case cases[] = {
        { 6, 0.0f, "H3 = 487 ms" },
        { 6, 1.0f, "H3 = 176 ms" },
        { 0, 0.0f, "H1 = 165 ms" },
        { 4, 0.0f, "H1 = 165 ms" },
        { 1, 0.0f, "H2 = 325 ms" },
        { 5, 1.0f, "H2 = 117 ms" },
        { 2, 0.0f, "H3 = 487 ms" },
        { 3, 0.0f, "H2 = 325 ms - H3 = 487 ms" },
        { 8, 0.0f, "H2 = 325 ms - H3 = 487 ms" },
        { 7, 0.0f, "H1 = 165 ms - H2 = 325 ms" },
        { 9, 0.0f, "H1 = 165 ms - H3 = 487 ms" },
        { 10, 0.0f, "H1 = 165 ms - H2 = 325 ms - H3 = 487 ms" },
        { 11, 0.0f, "H1 = 165 ms - H2 = 325 ms - H3 = 487 ms" },
        { 12, 0.0f, "" }, // a mode step beyond the table
    };
    for (const auto& c : cases)
    {
        engine.setParameter(kModeSelect, c.mode);
        EXPECT_EQ(textOf(engine, kRepeatRate, c.x), c.text) << "mode " << c.mode << ", x " << c.x;
    }
}

TEST(DisplayText, RepeatRateShowsTempoAndDivisionInSync)
{
    TapeEchoEngine engine(48000.0f);
    engine.setParameter(kSyncSwitch, 1);
    engine.setTempo(120.0f);
    struct Case
    {
        float x;
        const char* text;
    };
    // With sync on, x = 1 gives the shortest division, 1/32, and x = 0 the longest, 1 Bar. The
    // tempo is shown with two decimals, so 97.5 becomes "97.50".
    const Case cases[] = {
        { 1.0f, "Tempo: 120.00 - Division: 1/32" },
        { 0.0f, "Tempo: 120.00 - Division: 1 Bar" },
        { 126.0f / 127.0f, "Tempo: 120.00 - Division: 1/16 T" },
        { 95.0f / 127.0f, "Tempo: 120.00 - Division: 1/8 T" },
        { 1.1f, "" }, // beyond the table of divisions
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(engine, kRepeatRate, c.x), c.text) << c.x;
    engine.setTempo(97.5f);
    EXPECT_EQ(textOf(engine, kRepeatRate, 0.42f), "Tempo: 97.50 - Division: 1/4");
}

TEST(DisplayText, ValuesFarOutsideTheRangeStayWithinTheBuffer)
{
    // Normalised values from a state file are not range-checked.
    TapeEchoEngine engine(44100.0f);
    engine.setParameter(kModeSelect, 10);
    // Every index is tried, including -1 and kNumParameters, which lie outside the range. Mode 10
    // is set because it names three heads, the longest repeat-rate text.
    for (int index = -1; index <= kNumParameters; ++index)
        for (float x : { 1e35f, -1e35f, 3e38f, std::numeric_limits<float>::quiet_NaN() })
        {
            const std::string text = textOf(engine, index, x);
            EXPECT_LT(text.size(), size_t(TapeEchoEngine::kParameterTextSize)) << index << " " << x;
        }
    EXPECT_EQ(textOf(engine, kInputLeft, 1e35f), "-2147483648%");
}
