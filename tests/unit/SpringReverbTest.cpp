/*
 * Tests SpringReverb's sizes, silence, impulse timing, reset and the clamp on its delay modulation
 * at 44.1 and 48 kHz, reaching into its public members combs, outputDelay, resonator, ratio and
 * lowPass. Lengths at 48 kHz are the 44.1 kHz ones scaled by 48000 / 44100 and rounded down, so
 * 334 becomes 363 and 7938 becomes 8640. The first sound of an impulse is expected after the
 * shortest comb plus about half the output delay, and the last test drives the resonator hard to
 * show the modulated read never leaves the delay's buffer.
 */
#include "SpringReverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct RateCase
{
    float rate;
    std::vector<int> combLengths;
    int outputDelayLength;
    int firstArrival; // the shortest comb, then half the modulated delay
};

// Half the delay here is one sample short of an exact half: 3968 of 7938 and 4319 of 8640.
const RateCase rateCases[] = {
    { 44100.0f, { 334, 397, 479, 506, 531, 595, 630, 648 }, 7938, 334 + 3968 },
    { 48000.0f, { 363, 432, 521, 551, 578, 648, 685, 705 }, 8640, 363 + 4319 },
};
} // namespace

TEST(SpringReverb, SizesFollowTheRate)
{
    for (const auto& c : rateCases)
    {
        SCOPED_TRACE(c.rate);
        const SpringReverb reverb(c.rate);
        for (int k = 0; k < SpringReverb::kNumCombs; ++k)
        {
            EXPECT_EQ(reverb.combs[k].length, c.combLengths[size_t(k)]) << "comb " << k;
            EXPECT_EQ(reverb.combs[k].feedback, 0.98f);
        }
        EXPECT_EQ(reverb.outputDelay.length, c.outputDelayLength);
        EXPECT_EQ(reverb.outputDelay.writeIndex, 1);
    }
    const SpringReverb at48k(48000.0f);
    // 0.91875 is 44100 / 48000, and the expected cut 0.11025 equals 0.12 × 0.91875.
    EXPECT_FLOAT_EQ(at48k.ratio, 0.91875f);
    EXPECT_FLOAT_EQ(at48k.lowPass.cut, 0.11025f);
}

// ASSERT_EQ demands exact zero, so any stage that adds even a tiny value to silent input fails
// here.
TEST(SpringReverb, SilenceGivesExactlyZero)
{
    for (const auto& c : rateCases)
    {
        SpringReverb reverb(c.rate);
        for (int i = 0; i < int(c.rate); ++i)
            ASSERT_EQ(reverb.process(0.0f), 0.0f) << c.rate << " sample " << i;
    }
}

// first is the index of the first nonzero output after a unit impulse at sample 0, allowed one
// sample either way; tailEnergy sums squares over one second to show the combs keep ringing after
// that arrival.
TEST(SpringReverb, ImpulseArrivesAfterTheShortestCombAndHalfTheDelay)
{
    for (const auto& c : rateCases)
    {
        SCOPED_TRACE(c.rate);
        SpringReverb reverb(c.rate);
        int first = -1;
        double tailEnergy = 0.0;
        for (int i = 0; i < int(c.rate); ++i)
        {
            const float out = reverb.process(i == 0 ? 1.0f : 0.0f);
            if (out != 0.0f && first < 0)
                first = i;
            tailEnergy += double(out) * out;
        }
        EXPECT_NEAR(first, c.firstArrival, 1);
        EXPECT_GT(tailEnergy, 1e-3);
    }
}

// reset empties the signal path but not the resonator: its y is still nonzero, yet output stays
// exactly zero for a second, so with empty delays a swinging modulation still reads only zeros.
TEST(SpringReverb, ResetSilencesAtOnceWhileTheResonatorSwings)
{
    SpringReverb reverb(44100.0f);
    for (int i = 0; i < 20000; ++i)
        reverb.process(std::sin(float(i) * 0.01f));
    ASSERT_NE(reverb.process(0.0f), 0.0f);
    reverb.reset();
    const float swing = reverb.resonator.y;
    EXPECT_NE(swing, 0.0f);
    for (int i = 0; i < 44100; ++i)
        ASSERT_EQ(reverb.process(0.0f), 0.0f) << i;
    EXPECT_NE(reverb.resonator.y, 0.0f);
}

// boundModulation clamps to −0.5 to 0.5; infinities go to the matching end and NaN goes to −0.5,
// so no non-number can reach the read position.
TEST(SpringReverb, ModulationIsBoundedToTheDelaysRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float mod;
        float bounded;
    };
    const Case cases[] = { { -3.0f, -0.5f }, { -0.5f, -0.5f }, { -0.49f, -0.49f }, { 0.0f, 0.0f },  { 0.4f, 0.4f },
                           { 0.5f, 0.5f },   { 2.0f, 0.5f },   { inf, 0.5f },      { -inf, -0.5f }, { nan, -0.5f } };
    for (const auto& c : cases)
        EXPECT_EQ(SpringReverb::boundModulation(c.mod), c.bounded) << c.mod;
}

TEST(SpringReverb, StrongInputNearSevenHertzKeepsTheReadInsideTheDelay)
{
    // At and above full scale a 7 Hz input drives the resonator beyond -0.5.
    // buffer[0] of the output delay is never read while the read stays within
    // 1 to N, so a NaN there shows a stray read (the sanitizer build also
    // catches reads past the end).
    for (float rate : { 44100.0f, 48000.0f })
        for (float amplitude : { 1.0f, 2.0f, 4.0f })
            for (float hz : { 6.5f, 7.0f, 7.5f })
            {
                SCOPED_TRACE(::testing::Message() << rate << " Hz, amplitude " << amplitude << ", " << hz << " Hz");
                SpringReverb reverb(rate);
                // A NaN in the cell that in-range reads never touch turns any stray read into a
                // non-finite output.
                reverb.outputDelay.buffer[0] = std::numeric_limits<float>::quiet_NaN();
                float lowest = 0.0f;
                for (int i = 0; i < int(rate * 6.0f); ++i)
                {
                    const double phase = 2.0 * M_PI * hz * i / rate;
                    const float out = reverb.process(amplitude * float(std::sin(phase)));
                    ASSERT_TRUE(std::isfinite(out)) << "sample " << i;
                    lowest = std::min(lowest, reverb.resonator.y);
                }
                // Only amplitudes of 2 and 4 must push the resonator below −0.5, which proves the
                // clamp was really exercised; at amplitude 1 it need not go that far.
                if (amplitude >= 2.0f)
                {
                    EXPECT_LT(lowest, -0.5f) << "the case no longer drives the resonator out of range";
                }
            }
}
