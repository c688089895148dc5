// Which heads sound and whether the reverb returns in each mode; the mains
// switch; the engine at its defaults.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

using namespace enginetest;

namespace
{
constexpr float kRate = 44100.0f;
// Heads 1 to 3 at speed 1, in samples after the write head.
constexpr int kHeadDelay[3] = { int(0.165 * kRate), int(0.325 * kRate), int(0.487 * kRate) };

struct ModeCase
{
    int mode;
    float gain[3];
    bool reverb;
};
const ModeCase modeCases[] = {
    { 0, { 1, 0, 0 }, false },
    { 1, { 0, 1, 0 }, false },
    { 2, { 0, 0, 1 }, false },
    { 3, { 0, 0.5f, 0.5f }, false },
    { 4, { 1, 0, 0 }, true },
    { 5, { 0, 1, 0 }, true },
    { 6, { 0, 0, 1 }, true },
    { 7, { 0.5f, 0.5f, 0 }, true },
    { 8, { 0, 0.5f, 0.5f }, true },
    { 9, { 0.5f, 0, 0.5f }, true },
    { 10, { 0.35f, 0.35f, 0.35f }, true },
    { 11, { 0, 0, 0 }, true },
};

// Peak of each head's echo of one impulse in the given mode.
std::array<float, 3> headPeaks(int mode)
{
    auto engine = makeQuietEngine(kRate);
    engine->setParameter(kModeSelect, mode);
    engine->setParameter(kRepeatRate, 0);
    run(*engine, 4410);
    const auto response = impulseResponse(*engine, kHeadDelay[2] + 100);
    std::array<float, 3> peaks {};
    for (int k = 0; k < 3; ++k)
        peaks[size_t(k)] = peak(response, kHeadDelay[k] - 3, kHeadDelay[k] + 30);
    return peaks;
}

// Level of the reverb's early tail, before the first head's echo.
double reverbLevel(int mode)
{
    auto engine = makeQuietEngine(kRate);
    engine->setParameter(kModeSelect, mode);
    engine->setParameter(kRepeatRate, 0);
    engine->setParameter(kReverbVolume, 127);
    engine->setParameter(kEchoVolume, 0);
    run(*engine, 4410);
    const auto response = impulseResponse(*engine, 7000);
    return rms(response, 4000, 7000);
}
} // namespace

TEST(ModeTable, SelectsTheSoundingHeadsAndTheirGains)
{
    std::array<float, 3> solo {};
    for (int k = 0; k < 3; ++k)
        solo[size_t(k)] = headPeaks(k)[size_t(k)];
    for (const auto& c : modeCases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        const auto peaks = headPeaks(c.mode);
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_GT(solo[size_t(k)], 0.05f);
            EXPECT_NEAR(peaks[size_t(k)] / solo[size_t(k)], c.gain[k], 0.01) << "head " << k + 1;
        }
    }
}

TEST(ModeTable, SelectsWhetherTheReverbReturns)
{
    const double on = reverbLevel(11);
    ASSERT_GT(on, 1e-3);
    for (const auto& c : modeCases)
    {
        const double level = reverbLevel(c.mode);
        if (c.reverb)
            EXPECT_NEAR(level / on, 1.0, 0.01) << "mode " << c.mode;
        else
            EXPECT_LT(level / on, 1e-3) << "mode " << c.mode;
    }
}

TEST(ModeTable, StepsBeyondTheTableKeepTheHeadGainsAndTurnTheReverbOn)
{
    TapeEchoEngine engine(kRate);
    engine.setParameter(kModeSelect, 7);
    engine.setParameter(kModeSelect, 12);
    EXPECT_EQ(engine.mode.load(), 12);
    EXPECT_EQ(engine.reverbOn, 1.0f);
    EXPECT_EQ(engine.headGain[0], 0.5f);
    EXPECT_EQ(engine.headGain[1], 0.5f);
    EXPECT_EQ(engine.headGain[2], 0.0f);
}

TEST(Mains, SwitchingOffFadesEchoReverbAndChorusWithin100MsAndLeavesTheDry)
{
    // Two engines hear the same noise. One has the mains off from the start,
    // so it gives the dry signal alone; the other sounds echo, reverb and
    // chorus until its mains go off. Their difference is that wet part.
    for (float rate : kRates)
    {
        SCOPED_TRACE(rate);
        auto setUp = [rate](bool mainsOn) {
            auto engine = makeQuietEngine(rate);
            const std::pair<int, int> steps[] = { { kDrySwitch, 1 },          { kDryLevel, 127 },
                                                  { kModeSelect, 10 },        { kReverbVolume, 127 },
                                                  { kIntensity, 80 },         { kChorus, 1 },
                                                  { kHissLevel, 60 },         { kHumLevel, 60 },
                                                  { kMains, mainsOn ? 1 : 0 } };
            for (const auto& [index, value] : steps)
                engine->setParameter(index, value);
            return engine;
        };
        auto switched = setUp(true);
        auto dryOnly = setUp(false);

        const int second = int(rate);
        const int switchOff = 2 * second;
        const int fadeEnd = switchOff + int(rate * 0.1f);
        const int switchOn = switchOff + second;
        std::vector<float> wet, dry, input;
        Noise noise(11);
        for (int i = 0; i < switchOn + second / 5; ++i)
        {
            if (i == switchOff)
                switched->setParameter(kMains, 0);
            if (i == switchOn)
                switched->setParameter(kMains, 1);
            const float in = noise.next(0.5f);
            float l1 = in, r1 = in, l2 = in, r2 = in;
            switched->processSample(&l1, &r1);
            dryOnly->processSample(&l2, &r2);
            wet.push_back(l1 - l2);
            dry.push_back(l2);
            input.push_back(in);
        }
        const double before = rms(wet, switchOff - second / 2, switchOff);
        ASSERT_GT(before, 0.01);
        EXPECT_LT(rms(wet, fadeEnd + 1, fadeEnd + second / 10), 0.01 * before);
        EXPECT_LT(peak(wet, fadeEnd + 1, switchOn), 0.03 * before);
        // Switching on restores the wet signal at once.
        EXPECT_GT(rms(wet, switchOn, switchOn + second / 100), 0.3 * before);
        // The dry signal goes through at its gain (1 plus the smoother's small
        // offset) whatever the mains switch does.
        for (size_t i = size_t(second); i < dry.size(); ++i)
            ASSERT_NEAR(dry[i], input[i], 2e-4f * std::fabs(input[i])) << i;
    }
}

TEST(Defaults, SilentInputGivesHissAndHumWhileTheMeterFalls)
{
    TapeEchoEngine engine(kRate);
    float l = 0.0f, r = 0.0f;
    engine.processSample(&l, &r);
    EXPECT_NEAR(engine.getOutputLevel(), 0.99f, 1e-6f) << "the meter starts from the top";

    std::vector<float> out;
    for (int i = 0; i < 4 * int(kRate); ++i)
    {
        l = r = 0.0f;
        engine.processSample(&l, &r);
        out.push_back(l);
    }
    const double noise = rms(out, 3 * int(kRate), 4 * int(kRate));
    EXPECT_GT(noise, 1e-5);
    EXPECT_LT(noise, 0.05);
    EXPECT_LT(engine.getOutputLevel(), 0.05f);
}
