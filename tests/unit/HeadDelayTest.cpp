// An impulse through each playback head, heard at the delay the tape speed
// predicts, also across the loop seam and with the longest tape.
#include "EngineTestSupport.h"
#include "TempoDivision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace enginetest;

namespace
{
constexpr double kHeadSeconds[4] = { 0.165, 0.325, 0.487, 1.835 }; // at speed 1
constexpr float kThreshold = 1e-3f;

struct HeadCase
{
    float rate;
    int repeatRate;
    bool sync;
    float tempo;
    int head;            // 0 to 3
    double delaySeconds; // write head to playback head at the target speed
};

std::ostream& operator<<(std::ostream& os, const HeadCase& c)
{
    return os << c.rate << " Hz, repeat rate " << c.repeatRate << (c.sync ? " sync at " : " tempo ") << c.tempo
              << ", head " << c.head + 1;
}

// Sets up the case, lets the motor settle, and checks that the impulse is
// first heard at the delay the tape speed gives.
void expectImpulseAtPredictedDelay(const HeadCase& c)
{
    SCOPED_TRACE(::testing::Message() << c);
    auto engine = makeQuietEngine(c.rate);
    soloHead(*engine, c.head);
    engine->setParameter(kRepeatRate, c.repeatRate);
    engine->setParameter(kSyncSwitch, c.sync ? 1 : 0);
    engine->setTempo(c.tempo);
    // From speed 1 the motor falls to its target within a second to 1 %.
    run(*engine, int(c.rate * (c.repeatRate == 0 || c.sync ? 0.2f : 4.0f)));

    double predicted = c.delaySeconds * c.rate;
    if (! c.sync)
    {
        // A follower this slow comes to rest where its step drops below the
        // rounding of single precision: up to about 0.00015 above its target.
        const double speed = engine->motor.state;
        EXPECT_GE(speed, engine->speedFactor);
        EXPECT_LT(speed, engine->speedFactor + 2e-4);
        predicted *= speed / engine->speedFactor;
    }
    const auto response = impulseResponse(*engine, int(predicted) + 200);
    const int heard = onset(response, 50, kThreshold);
    EXPECT_NEAR(heard, predicted, 1.5) << "nothing earlier than the head";
    EXPECT_GT(peak(response, heard, heard + 20), 0.05f);
}
} // namespace

TEST(HeadDelay, ImpulseIsHeardAtTheSettledTapeSpeed)
{
    // Step 0 runs the tape at speed 1, step 127 at 0.3613963.
    for (float rate : kRates)
        for (int head = 0; head < 4; ++head)
        {
            expectImpulseAtPredictedDelay({ rate, 0, false, 120.0f, head, kHeadSeconds[head] });
            expectImpulseAtPredictedDelay({ rate, 127, false, 120.0f, head, kHeadSeconds[head] * 0.3613963 });
        }
}

TEST(HeadDelay, HeadThreeSettlesAbout176MillisecondsAfterTheWriteHeadAtTheFastestRate)
{
    auto engine = makeQuietEngine(44100.0f);
    soloHead(*engine, 2);
    engine->setParameter(kRepeatRate, 127);
    run(*engine, 4 * 44100);
    const auto response = impulseResponse(*engine, 9000);
    EXPECT_NEAR(onset(response, 50, kThreshold) / 44.1, 176.0, 0.5);
}

TEST(HeadDelay, SyncPutsHeadThreeOneDivisionAfterTheWriteHead)
{
    // Head 3 sits one division of a 4/4 bar after the write head; the other
    // heads keep their proportions to it.
    struct SyncCase
    {
        float rate;
        int repeatRate;
        float tempo;
        double division;
    };
    const SyncCase cases[] = {
        { 44100.0f, 95, 120.0f, 240.0 / (12.0 * 120.0) }, // "1/8 T": 0.1667 s, about 7350 samples
        { 48000.0f, 51, 90.0f, 240.0 / (4.0 * 90.0) },    // "1/4"
        { 44100.0f, 127, 120.0f, 0.0625 },                // "1/32"
        { 48000.0f, 0, 120.0f, 2.0 },                     // "1 Bar"
    };
    for (const auto& c : cases)
        for (int head = 0; head < 4; ++head)
            expectImpulseAtPredictedDelay(
                { c.rate, c.repeatRate, true, c.tempo, head, c.division * kHeadSeconds[head] / 0.487 });
}

TEST(HeadDelay, SyncCapsHeadsBeyondTheLoopAtItsLength)
{
    // A 9 s loop and one bar at 20 beats per minute (12 s): heads 3 and 4 lie
    // beyond the loop and read the sample the erase head has just processed.
    auto engine = makeQuietEngine(44100.0f);
    engine->setParameter(kTapeLength, 0);
    engine->setParameter(kRepeatRate, 0);
    engine->setParameter(kSyncSwitch, 1);
    engine->setTempo(20.0f);
    run(*engine, 1);
    const float loop = float(engine->loopLength);
    EXPECT_LT(engine->headOffset[1], loop);
    EXPECT_EQ(engine->headOffset[2], loop);
    EXPECT_EQ(engine->headOffset[3], loop);

    for (int head = 0; head < 2; ++head)
    {
        auto soloed = makeQuietEngine(44100.0f);
        soloed->setParameter(kTapeLength, 0);
        soloed->setParameter(kSyncSwitch, 1);
        soloed->setParameter(kRepeatRate, 0);
        soloed->setTempo(20.0f);
        soloHead(*soloed, head);
        run(*soloed, 8820);
        const double predicted = 12.0 * kHeadSeconds[head] / 0.487 * 44100.0; // about 4.07 s and 8.01 s
        const auto response = impulseResponse(*soloed, int(predicted) + 100);
        EXPECT_NEAR(onset(response, 50, kThreshold), predicted, 1.5) << "head " << head + 1;
    }
}

TEST(HeadDelay, ImpulseWrittenAtTheLoopSeamArrivesLikeAnyOther)
{
    // The impulse is written at chosen tape samples around the seam; head 3
    // passes from the loop's last sample to its first and must give the same
    // echo as from the middle of the loop.
    for (int tapeLength : { 0, 127 })
    {
        const float rate = 44100.0f;
        auto makeAt = [&](int32_t writeAt) {
            auto engine = makeQuietEngine(rate);
            engine->setParameter(kTapeLength, tapeLength);
            engine->setParameter(kRepeatRate, 0);
            soloHead(*engine, 2);
            run(*engine, 8820);
            const int32_t loop = engine->loopLength;
            // The next call advances the erase head by one and writes writeOffset behind it.
            engine->tapePosition = ((writeAt + engine->writeOffset) % loop + loop - 1) % loop;
            return engine;
        };
        const int32_t loop = makeAt(0)->loopLength;
        const double predicted = kHeadSeconds[2] * rate;
        const int length = int(predicted) + 60;
        // Away from the seam, where positions carry a rounding like the seam's.
        const auto reference = impulseResponse(*makeAt(5000), length);
        const int heard = onset(reference, 50, kThreshold);
        ASSERT_NEAR(heard, predicted, 1.5);
        const float referencePeak = peak(reference, heard, length);

        for (int32_t writeAt : { loop - 2, loop - 1, 0, 1 })
        {
            SCOPED_TRACE(::testing::Message() << "loop " << loop << ", written at " << writeAt);
            const auto response = impulseResponse(*makeAt(writeAt), length);
            EXPECT_EQ(onset(response, 50, kThreshold), heard);
            // A read position just below the loop length is rounded to the
            // float spacing there (up to 1/16 sample for the longest loop),
            // so the echo's shape may differ slightly.
            for (int i = heard - 5; i < length; ++i)
                ASSERT_NEAR(response[size_t(i)], reference[size_t(i)], 0.1f * referencePeak) << i;
        }
    }
}

TEST(HeadDelay, LongestTapeIsReadOnlyWithinItsArrays)
{
    // With the loop as long as the buffer, the tape's spare last sample is
    // never part of the loop: a NaN there would reach the output if a head
    // read it. Every head crosses the seam, capped or not, and the dropout
    // map's position wraps with it (the sanitizer build checks the bounds).
    for (float rate : kRates)
        for (bool sync : { false, true })
        {
            SCOPED_TRACE(::testing::Message() << rate << (sync ? " Hz, sync" : " Hz"));
            auto engine = std::make_unique<TapeEchoEngine>(rate);
            engine->setParameter(kTapeLength, 127);
            ASSERT_EQ(engine->loopLength, engine->bufferLength);
            engine->setParameter(kSoundOnSound, 1);
            engine->setParameter(kModeSelect, 10);
            engine->setParameter(kSyncSwitch, sync ? 1 : 0);
            engine->setTempo(20.0f);
            engine->tape[size_t(engine->bufferLength)] = std::numeric_limits<float>::quiet_NaN();

            Noise noise(3);
            const int32_t loop = engine->loopLength;
            // Put each head in turn just before the seam.
            for (int head = 0; head < 4; ++head)
            {
                run(*engine, 1);
                const int32_t offset = int32_t(engine->headOffset[head]);
                engine->tapePosition = (offset - 100 + loop) % loop;
                engine->mapPosition = float(loop) - 150.0f;
                for (int i = 0; i < 400; ++i)
                {
                    float l = noise.next(1.0f), r = noise.next(1.0f);
                    engine->processSample(&l, &r);
                    ASSERT_TRUE(std::isfinite(l) && std::isfinite(r)) << "head " << head << ", sample " << i;
                    ASSERT_LT(engine->mapPosition, float(loop));
                    ASSERT_LT(engine->tapePosition, loop);
                }
            }
            EXPECT_TRUE(std::isnan(engine->tape[size_t(engine->bufferLength)]));
        }
}
