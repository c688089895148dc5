// clearSignal: after a NaN or an infinity has run through every stage, the
// engine plays on as if it had heard silence instead, and nothing without a
// number is left anywhere, not even on the far side of the tape loop.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace enginetest;

namespace
{
const float kPoisons[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };

void poison(TapeEchoEngine& engine, float value)
{
    float l = value, r = -value;
    engine.processSample(&l, &r);
    ASSERT_FALSE(std::isfinite(l) && std::isfinite(r)); // the stages did take it
}

TEST(SignalClear, APoisonedEngineClearedPlaysLikeAHealthyOneCleared)
{
    for (float rate : kRates)
        for (float value : kPoisons)
        {
            SCOPED_TRACE(::testing::Message() << rate << " Hz, " << value);
            auto poisoned = makeQuietEngine(rate);
            auto silent = makeQuietEngine(rate);
            Noise noise(3);
            for (int i = 0; i < int(rate); ++i)
            {
                const float x = noise.next(0.5f);
                float l = x, r = x, l2 = x, r2 = x;
                poisoned->processSample(&l, &r);
                silent->processSample(&l2, &r2);
            }
            poison(*poisoned, value);
            poisoned->clearSignal();
            silent->clearSignal(); // what silence leaves: no signal anywhere
            run(*silent, 1);

            for (int i = 0; i < int(rate * 3.0f); ++i)
            {
                const float x = noise.next(0.5f);
                float l = x, r = -x, l2 = x, r2 = -x;
                poisoned->processSample(&l, &r);
                silent->processSample(&l2, &r2);
                ASSERT_EQ(std::memcmp(&l, &l2, sizeof l), 0) << "left at " << i;
                ASSERT_EQ(std::memcmp(&r, &r2, sizeof r), 0) << "right at " << i;
            }
        }
}

TEST(SignalClear, NothingWithoutANumberIsLeftAnywhere)
{
    for (float rate : kRates)
        for (float value : kPoisons)
        {
            SCOPED_TRACE(::testing::Message() << rate << " Hz, " << value);
            TapeEchoEngine engine(rate);
            for (int i = 0; i < kNumParameters; ++i)
                engine.setParameter(i, parameterInfo[i].max);
            poison(engine, value);
            engine.clearSignal();
            EXPECT_EQ(engine.getOutputLevel(), 0.0f);

            // Longer than the tape loop, so every head passes every place.
            Noise noise(11);
            float loudest = 0.0f;
            for (int i = 0; i < int(rate * 26.0f); ++i)
            {
                float l = noise.next(1.0f), r = noise.next(1.0f);
                engine.processSample(&l, &r);
                ASSERT_TRUE(std::isfinite(l) && std::isfinite(r)) << "sample " << i;
                loudest = std::max(loudest, std::fabs(l));
            }
            EXPECT_GT(loudest, 0.1f);
        }
}
} // namespace
