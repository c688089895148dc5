/*
 * Checks each small signal block on its own: the comb delay used feed-forward and with feedback,
 * the modulated delay, the resonant low-pass, the table LFO, the one-pole smoother, the envelope
 * follower and the width ring. Each test builds a fresh block and drives it with an impulse, a
 * step or a ramp. It then compares the outputs with values worked out by hand. Several tests also
 * read public fields such as index, writeIndex, buffer, cut, increment or state to check the
 * block's internal position directly.
 */
#include "CombDelay.h"
#include "EnvelopeFollower.h"
#include "ModulatedDelay.h"
#include "OnePoleSmoother.h"
#include "ResonantLowPass.h"
#include "TableLfo.h"
#include "WidthRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
// Runs an impulse through a feed-forward comb and returns the first `count` outputs.
std::vector<float> feedForwardImpulse(int length, float gain, int count)
{
    CombDelay comb;
    comb.setLength(length);
    comb.gain = gain;
    std::vector<float> out;
    // Only the first call gets 1, so every later output shows what the comb still holds of that
    // impulse.
    for (int i = 0; i < count; ++i)
        out.push_back(comb.processFeedForward(i == 0 ? 1.0f : 0.0f));
    return out;
}
} // namespace

// With length L the echo appears at output index L-1, scaled by gain. For example, length 2 and
// gain 0.5 give 1, 0.5, 0, 0. Running 2L samples also shows that no second echo follows.
TEST(CombDelay, FeedForwardEchoesTheInputOfLengthMinusOneCallsEarlier)
{
    struct Case
    {
        int length;
        float gain;
    };
    for (const Case c : { Case { 2, 0.5f }, Case { 44, -1.0f }, Case { 48, 0.25f } })
    {
        SCOPED_TRACE(c.length);
        const auto out = feedForwardImpulse(c.length, c.gain, 2 * c.length);
        for (int i = 0; i < int(out.size()); ++i)
        {
            // Index 0 is the impulse itself, passed at unit gain.
            const float expected = i == 0 ? 1.0f : (i == c.length - 1 ? c.gain : 0.0f);
            EXPECT_EQ(out[size_t(i)], expected) << "at " << i;
        }
    }
}

// With length 1 the echo lands on the input's own call: 2 + 0.5·2 = 3 and -4 + 0.5·(-4) = -6.
TEST(CombDelay, FeedForwardOfLengthOneAddsGainTimesTheInputItself)
{
    CombDelay comb;
    comb.setLength(1);
    comb.gain = 0.5f;
    EXPECT_EQ(comb.processFeedForward(2.0f), 3.0f);
    EXPECT_EQ(comb.processFeedForward(-4.0f), -6.0f);
}

// Nothing comes out on the impulse's own call. The stored value returns every 5 calls, scaled by
// feedback once more each time: outputs 5, 10 and 15 are 1, 0.5 and 0.25, which is 0.5^(i/5 - 1).
TEST(CombDelay, FeedbackReturnsWhatWasStoredLengthCallsEarlier)
{
    CombDelay comb;
    comb.setLength(5);
    comb.feedback = 0.5f;
    std::vector<float> out;
    for (int i = 0; i < 16; ++i)
        out.push_back(comb.processFeedback(i == 0 ? 1.0f : 0.0f));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[size_t(i)], i > 0 && i % 5 == 0 ? std::pow(0.5f, float(i / 5 - 1)) : 0.0f) << i;

    // After clear, the index is back at 0 and zero input gives zero output for two full lengths,
    // so no earlier echo survives.
    comb.clear();
    EXPECT_EQ(comb.index, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(comb.processFeedback(0.0f), 0.0f);
}

// The buffer was filled with 7s before the resize, yet the new buffer holds length + 1 slots and
// its last slot is 0.
TEST(ModulatedDelay, SetLengthLeavesTheWriteIndexAtOneAfterItsSilentTick)
{
    ModulatedDelay delay;
    delay.buffer.assign(4, 7.0f);
    delay.setLength(220);
    EXPECT_EQ(delay.writeIndex, 1);
    ASSERT_EQ(delay.buffer.size(), 221u);
    EXPECT_EQ(delay.buffer[220], 0.0f);
}

TEST(ModulatedDelay, DelayFollowsTheModulation)
{
    // A ramp input makes the interpolated read show the fractional delay.
    constexpr int n = 240;
    struct Case
    {
        float mod;
        float delay;
    };
    // Each case's delay is (0.5 - mod)·n - 1 samples. For example, mod -0.3 gives 0.8·240 - 1 =
    // 191, and mod -0.5 gives the longest delay, n - 1.
    const Case cases[] = {
        { -0.5f, n - 1.0f }, { 0.0f, 0.5f * n - 1.0f }, { 0.25f, 0.25f * n - 1.0f }, { -0.3f, 0.8f * n - 1.0f }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mod);
        ModulatedDelay delay;
        delay.setLength(n);
        float out = 0.0f;
        // 3n + 17 ticks wrap the buffer several times and end at a position that is not a multiple
        // of n.
        const int ticks = 3 * n + 17;
        for (int i = 0; i < ticks; ++i)
            out = delay.tick(float(i), c.mod);
        // Input i at tick i makes each output equal to the tick index minus the delay, so a
        // fractional delay shows directly in the interpolated value.
        EXPECT_NEAR(out, float(ticks - 1) - c.delay, 1e-3f);
    }
}

TEST(ModulatedDelay, FreshOrClearedDelayReturnsZeroUntilItsReadIsWritten)
{
    constexpr int n = 100;
    ModulatedDelay delay;
    delay.setLength(n);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // At mod -0.5 the read lags by n - 1 slots, so the first n - 1 ticks read unwritten zeros
        // and the nth returns the first 1.
        for (int i = 0; i < n - 1; ++i)
            ASSERT_EQ(delay.tick(1.0f, -0.5f), 0.0f) << i;
        EXPECT_EQ(delay.tick(1.0f, -0.5f), 1.0f);
        delay.clear();
        EXPECT_EQ(delay.writeIndex, 0);
        for (float v : delay.buffer)
            ASSERT_EQ(v, 0.0f);
        // The tick writes 0, so the second round again sees n - 1 zeros before its first 1.
        delay.tick(0.0f, 0.0f); // after a clear the first write lands in the unread slot
    }
}

TEST(ModulatedDelay, ReadsStayWithinOneToNForEveryModulationInRange)
{
    // buffer[0] is never read; a NaN there shows any read that strays to it.
    constexpr int n = 64;
    ModulatedDelay delay;
    delay.setLength(n);
    delay.buffer[0] = std::numeric_limits<float>::quiet_NaN();
    // 4n ticks carry the write index round the buffer four times, so every read position is tried
    // at each modulation, including both ends ±0.5.
    for (int i = 0; i < 4 * n; ++i)
        for (float mod : { -0.5f, -0.4999f, -0.25f, 0.0f, 0.4999f, 0.5f })
            ASSERT_TRUE(std::isfinite(delay.tick(1.0f, mod))) << "mod " << mod << " tick " << i;
}

// Cutoffs at or below 0 behave exactly like 0.0001, and those at or above 1 like 0.9999. The test
// checks this sample by sample through a step from 1 to -0.5 at sample 250, and also checks the
// clamped value setFixed stores.
TEST(ResonantLowPass, CutsOutsideTheirRangeFilterAtTheNearestLimit)
{
    struct Case
    {
        float cut;
        float limit;
    };
    const Case cases[] = { { 0.0f, 0.0001f }, { -3.0f, 0.0001f }, { 1.0f, 0.9999f }, { 7.0f, 0.9999f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cut);
        ResonantLowPass given, limited;
        for (int i = 0; i < 500; ++i)
        {
            const float in = i < 250 ? 1.0f : -0.5f;
            ASSERT_EQ(given.tick(in, c.cut, 0.3f), limited.tick(in, c.limit, 0.3f)) << i;
        }
        ResonantLowPass fixed;
        fixed.setFixed(c.cut, 0.3f);
        EXPECT_EQ(fixed.cut, c.limit);
    }
}

// 5000 samples of 1 settle within 1e-4 of 1, so the filter's gain at zero frequency is unity.
// After clear, an input of 0 gives exactly 0, so no stage keeps any state.
TEST(ResonantLowPass, PassesDirectCurrentAndClearsItsStages)
{
    ResonantLowPass filter;
    filter.setFixed(0.1f, 0.2f);
    float out = 0.0f;
    for (int i = 0; i < 5000; ++i)
        out = filter.process(1.0f);
    EXPECT_NEAR(out, 1.0f, 1e-4f);
    filter.clear();
    EXPECT_EQ(filter.process(0.0f), 0.0f);
}

TEST(TableLfo, OneHertzIncrementAtBothRates)
{
    struct Case
    {
        float rate;
        uint32_t increment;
    };
    for (const Case c : { Case { 44100.0f, 97391u }, Case { 48000.0f, 89478u } })
    {
        TableLfo lfo(c.rate);
        EXPECT_EQ(lfo.increment, c.increment) << c.rate;
        lfo.setRate(1.0f);
        EXPECT_EQ(lfo.increment, c.increment) << c.rate;
    }
}

TEST(TableLfo, TablesSpanHalfAUnitEachWay)
{
    TableLfo lfo(44100.0f);
    struct Case
    {
        const float* table;
        int at;
        float value;
    };
    // Entry 64 is a quarter of a 256-step cycle, where sine and triangle reach +0.5. Entries at
    // 256 repeat each table's value at 0, so a read one step past the cycle wraps without a jump.
    const Case cases[] = { { lfo.sine, 0, 0.0f },        { lfo.sine, 64, 0.5f },      { lfo.triangle, 64, 0.5f },
                           { lfo.triangle, 192, -0.5f }, { lfo.triangle, 256, 0.0f }, { lfo.square, 127, 0.5f },
                           { lfo.square, 128, -0.5f },   { lfo.square, 256, 0.5f },   { lfo.rampUp, 0, -0.5f },
                           { lfo.rampUp, 255, 0.5f },    { lfo.rampUp, 256, -0.5f },  { lfo.rampDown, 0, 0.5f },
                           { lfo.rampDown, 256, 0.5f } };
    for (const auto& c : cases)
        EXPECT_NEAR(c.table[c.at], c.value, 1e-6f) << c.at;
    for (const float* t : { lfo.sine, lfo.triangle, lfo.square, lfo.rampUp, lfo.rampDown })
        for (int i = 0; i < TableLfo::kTableSize; ++i)
        {
            ASSERT_LE(t[i], 0.5f);
            ASSERT_GE(t[i], -0.5f);
        }
}

// At 1 Hz and 48000 Hz one second is one cycle, so the triangle's peak at entry 64 of 256 falls
// near sample 12000.
TEST(TableLfo, TriangleAtOneHertzPeaksAfterAQuarterCycle)
{
    constexpr float rate = 48000.0f;
    TableLfo lfo(rate);
    lfo.table = lfo.triangle;
    float peak = -1.0f;
    int peakAt = 0;
    for (int i = 0; i < int(rate); ++i)
    {
        const float v = lfo.tick();
        if (v > peak)
        {
            peak = v;
            peakAt = i;
        }
    }
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
    EXPECT_NEAR(peakAt, rate / 4.0f, 2.0f);
}

// The first tick draws a number, keeps its low 15 bits and scales them by about 1/32768 into
// [-0.5, 0.5). That value is held for the 44100 ticks of one 1 Hz cycle, and tick 44100 draws
// again. A second generator with the same seed predicts both draws.
TEST(TableLfo, RandomModeDrawsOnItsFirstTickAndOncePerCycle)
{
    TableLfo lfo(44100.0f);
    lfo.waveform = TableLfo::kRandom;
    GlibcRandom random(7);
    lfo.random = &random;
    GlibcRandom expected(7);
    const int first = expected.next();
    const int second = expected.next();
    const float held = lfo.tick();
    EXPECT_EQ(held, float(first & 0x7FFF) * 3.051757e-5f - 0.5f);
    for (int i = 1; i < 44100; ++i) // the rest of the first cycle holds the value
        ASSERT_EQ(lfo.tick(), held) << i;
    EXPECT_EQ(lfo.tick(), float(second & 0x7FFF) * 3.051757e-5f - 0.5f);
}

TEST(OnePoleSmoother, SettlesJustAboveItsTarget)
{
    // 0.000099 above in exact arithmetic; single-precision rounding moves the
    // resting point by up to about 0.000015 near 1.
    for (float target : { 0.0f, 0.5f, 1.0f })
    {
        OnePoleSmoother smoother;
        for (int i = 0; i < 5000; ++i)
            smoother.step(target);
        // Target 0 gets a tolerance of 1e-7, because float spacing near 0 is far finer than near
        // 0.5 or 1.
        EXPECT_NEAR(smoother.state, target + 0.000099f, target == 0.0f ? 1e-7f : 2e-5f) << target;
        EXPECT_GT(smoother.state, target);
    }
}

// coefficient(ms, rate) makes a unit step cover 99% in ms milliseconds of samples. For example, 50
// ms at 44100 Hz is 2205 steps.
TEST(EnvelopeFollower, CoversNinetyNinePercentOfAStepInTheGivenTime)
{
    struct Case
    {
        float ms;
        float rate;
    };
    for (const Case c : { Case { 50.0f, 44100.0f }, Case { 100.0f, 48000.0f }, Case { 3000.0f, 44100.0f } })
    {
        SCOPED_TRACE(c.ms);
        EnvelopeFollower follower;
        follower.upCoefficient = EnvelopeFollower::coefficient(c.ms, c.rate);
        // A down coefficient of 0 makes the follower jump straight to any lower input.
        follower.downCoefficient = 0.0f;
        const int samples = int(c.rate * c.ms / 1000.0f);
        for (int i = 0; i < samples; ++i)
            follower.step(1.0f);
        EXPECT_NEAR(follower.state, 0.99f, 1e-3f);
        follower.step(0.25f); // falling input takes the down coefficient
        EXPECT_EQ(follower.state, 0.25f);
    }
}

TEST(WidthRing, ReadsThePushedSignalDelayedByWidthTimesLength)
{
    struct Case
    {
        float rate;
        int length;
        float width;
        float delay;
    };
    // The length is 0.05 s of samples: 2205 at 44100 Hz and 2400 at 48000 Hz. The delay is
    // width·length, for example 0.99·2205 = 2182.95 samples.
    const Case cases[] = { { 44100.0f, 2205, 0.0f, 0.0f },
                           { 44100.0f, 2205, 0.99f, 2182.95f },
                           { 48000.0f, 2400, 0.5f, 1200.0f },
                           { 48000.0f, 2400, 0.99f, 2376.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        WidthRing ring;
        ring.setLength(int(c.rate * 0.05f));
        ASSERT_EQ(ring.length, c.length);
        float last = 0.0f;
        for (int i = 0; i < 3 * c.length + 11; ++i)
        {
            last = float(i);
            ring.push(last);
        }
        // The pushed ramp makes the read equal the last value minus the delay, so a fractional
        // delay shows as an interpolated value.
        EXPECT_NEAR(ring.read(c.width), last - c.delay, 2e-3f);
    }
}
