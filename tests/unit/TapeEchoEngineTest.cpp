// Construction, the dropout map, the meter and reset.
#include "EngineTestSupport.h"
#include "TapeEchoHandle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <thread>

using namespace enginetest;

// Checks the rate-dependent sizes, the default loop and the LFO setup at 44.1 and 48 kHz, then
// scans the dropout map for its run structure.
TEST(TapeEchoEngine, SizesFollowTheRate)
{
    struct Case
    {
        float rate;
        int32_t buffer, writeOffset, comb, chorus, ring, defaultLoop, dropoutRun;
    };
    // The columns scale with the rate. 1058400/44100 and 1152000/48000 are both 24 s of buffer,
    // the combs are 1 ms, the chorus 5 ms, the width ring 50 ms, and the write offset 155 ms
    // (6835/44100, 7440/48000). The minimum dropout run is 44100 × 0.045 = 1984.5, listed as 1984,
    // and 48000 × 0.045 = 2160.
    const Case cases[] = { { 44100.0f, 1058400, 6835, 44, 220, 2205, 730255, 1984 },
                           { 48000.0f, 1152000, 7440, 48, 240, 2400, 794835, 2160 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        const TapeEchoEngine engine(c.rate);
        EXPECT_EQ(engine.bufferLength, c.buffer);
        // The tape holds one sample more than bufferLength, while the dropout map has exactly
        // bufferLength entries.
        EXPECT_EQ(engine.tape.size(), size_t(c.buffer) + 1);
        EXPECT_EQ(engine.dropoutMap.size(), size_t(c.buffer));
        EXPECT_EQ(engine.writeOffset, c.writeOffset);
        // All six comb delays (erase, write and the four head combs) must share the one
        // rate-derived length.
        for (const CombDelay* comb : { &engine.eraseComb, &engine.writeComb, &engine.headComb[0], &engine.headComb[1],
                                       &engine.headComb[2], &engine.headComb[3] })
            EXPECT_EQ(comb->length, c.comb);
        EXPECT_EQ(engine.chorusDelay.length, c.chorus);
        EXPECT_EQ(engine.widthRing.length, c.ring);
        // The default tape length moves the erase head to the new loop's last sample.
        EXPECT_EQ(engine.loopLength, c.defaultLoop);
        // appliedLoopLength starts equal to loopLength: 730255 samples, about 16.56 s, at 44.1
        // kHz.
        EXPECT_EQ(engine.appliedLoopLength, c.defaultLoop);
        EXPECT_EQ(engine.tapePosition, c.defaultLoop - 1);
        EXPECT_EQ(engine.flutterLfo.waveform, TableLfo::kRandom);
        EXPECT_EQ(engine.chorusLfo.table, engine.chorusLfo.triangle);

        // Dropouts: runs of 45 ms, a restart lengthens a run, only the one at
        // the end of the map can be cut short; about one per 32768 entries.
        int runs = 0;
        // k walks the map. Each pass either skips one 0.0 entry or jumps past one whole run of 1.0
        // entries, so every run is counted exactly once.
        int32_t k = 0;
        while (k < c.buffer)
        {
            const float v = engine.dropoutMap[size_t(k)];
            // ASSERT stops the test at the first entry that is neither 0 nor 1, so the map must be
            // strictly binary.
            ASSERT_TRUE(v == 0.0f || v == 1.0f);
            if (v == 0.0f)
            {
                ++k;
                continue;
            }
            int32_t end = k;
            while (end < c.buffer && engine.dropoutMap[size_t(end)] == 1.0f)
                ++end;
            // A run that reaches the buffer end is counted but not held to the minimum length.
            if (end < c.buffer)
            {
                EXPECT_GE(end - k, c.dropoutRun) << "run at " << k;
            }
            ++runs;
            k = end;
        }
        // At one run per 32768 entries, 1058400 entries expect about 32 runs and 1152000 about 35.
        // Lengthened runs absorb some starts, so the bounds are wide.
        EXPECT_GT(runs, 8);
        EXPECT_LT(runs, 80);
    }
}

TEST(TapeEchoEngine, DropoutMapsDependOnTheSecondOfConstruction)
{
    // Engines built within one second draw the same map; engines built in
    // different seconds differ.
    std::time_t before = std::time(nullptr);
    auto first = std::make_unique<TapeEchoEngine>(44100.0f);
    auto second = std::make_unique<TapeEchoEngine>(44100.0f);
    // The equality is checked only if the clock second did not change while both engines were
    // built. Across a second boundary the maps may differ.
    if (std::time(nullptr) == before)
    {
        EXPECT_EQ(first->dropoutMap, second->dropoutMap);
    }

    before = std::time(nullptr);
    // Polls in 20 ms steps until the wall-clock second advances, so later is built in a strictly
    // later second than first.
    while (std::time(nullptr) == before)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const TapeEchoEngine later(44100.0f);
    EXPECT_NE(first->dropoutMap, later.dropoutMap);
}

// Writes the meter's source field directly and checks the clamp. Negatives and NaN read 0,
// anything above 0.99 reads 0.99, and values in between pass unchanged.
TEST(TapeEchoEngine, MeterReadsWithinZeroAnd099)
{
    TapeEchoEngine engine(44100.0f);
    struct Case
    {
        float level;
        float reading;
    };
    const Case cases[] = { { -0.5f, 0.0f },  { 0.0f, 0.0f },  { 0.5f, 0.5f },
                           { 0.99f, 0.99f }, { 3.0f, 0.99f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f } };
    for (const auto& c : cases)
    {
        // outputLevel is atomic (Untouched reads it with load()), so plain assignment stores a
        // value for getOutputLevel to read.
        engine.outputLevel = c.level;
        EXPECT_EQ(engine.getOutputLevel(), c.reading) << c.level;
    }
    engine.outputLevel = 0.0f;
    // A temporary engine at another rate shows that the meter starts at zero.
    EXPECT_EQ(TapeEchoEngine(48000.0f).getOutputLevel(), 0.0f) << "a new engine's meter";
}

namespace
{
// The state that reset must leave alone.
struct Untouched
{
    int32_t tapePosition;
    float mapPosition, humPhase, echoOut, outputLevel;
    double noiseState;
    std::vector<float> dropoutMap, widthRing, headComb0, eraseComb;
    // The array sizes must match the initializer lists and the loop bounds in expectSame. A new
    // smoother, envelope or filter state needs all three places changed.
    float smoothers[8], envelopes[6], allpass[5], filters[10], resonator[2];
    uint32_t lfoPhases[2];
    float heldFlutter;
    int32_t ringIndex;

    // Copies every value, vectors included, so the snapshot stays fixed while the engine keeps
    // running.
    explicit Untouched(const TapeEchoEngine& e)
        : tapePosition(e.tapePosition),
          mapPosition(e.mapPosition),
          humPhase(e.humPhase),
          echoOut(e.echoOut),
          outputLevel(e.outputLevel.load()),
          noiseState(e.noiseState),
          dropoutMap(e.dropoutMap),
          widthRing(e.widthRing.buffer),
          headComb0(e.headComb[0].buffer),
          eraseComb(e.eraseComb.buffer),
          smoothers { e.echoSendGain.state,   e.reverbGain.state, e.feedbackGain.state, e.inputGainLeft.state,
                      e.inputGainRight.state, e.dryGain.state,    e.bassGain.state,     e.trebleGain.state },
          envelopes { e.motor.state,        e.outputEnvelope.state, e.junctionEnvelope.state,
                      e.echoEnvelope.state, e.widthFollower.state,  e.mainsFader.state },
          allpass { e.writeAllpass.state, e.headAllpass[0].state, e.headAllpass[1].state, e.headAllpass[2].state,
                    e.headAllpass[3].state },
          filters { e.hissFilter.s0,   e.hissFilter.s1, e.preFilter.s0,  e.preFilter.s1,    e.lowCutFilter.s0,
                    e.lowCutFilter.s1, e.toneFilter.s0, e.toneFilter.s1, e.chorusFilter.s0, e.chorusFilter.s1 },
          resonator { e.reverb.resonator.y, e.reverb.resonator.z },
          lfoPhases { e.flutterLfo.phase, e.chorusLfo.phase },
          heldFlutter(e.flutterLfo.heldValue),
          ringIndex(e.widthRing.index)
    {
    }

    // Floats are compared exactly, because reset must not touch these fields at all. Vectors go
    // through EXPECT_TRUE with == so that a failure does not print a million-element dump.
    void expectSame(const Untouched& o) const
    {
        EXPECT_EQ(tapePosition, o.tapePosition);
        EXPECT_EQ(mapPosition, o.mapPosition);
        EXPECT_EQ(humPhase, o.humPhase);
        EXPECT_EQ(echoOut, o.echoOut);
        EXPECT_EQ(outputLevel, o.outputLevel);
        EXPECT_EQ(noiseState, o.noiseState);
        EXPECT_TRUE(dropoutMap == o.dropoutMap);
        EXPECT_TRUE(widthRing == o.widthRing);
        EXPECT_TRUE(headComb0 == o.headComb0);
        EXPECT_TRUE(eraseComb == o.eraseComb);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(smoothers[i], o.smoothers[i]) << "smoother " << i;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(envelopes[i], o.envelopes[i]) << "envelope " << i;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(allpass[i], o.allpass[i]) << "all-pass " << i;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(filters[i], o.filters[i]) << "filter state " << i;
        EXPECT_EQ(resonator[0], o.resonator[0]);
        EXPECT_EQ(resonator[1], o.resonator[1]);
        EXPECT_EQ(lfoPhases[0], o.lfoPhases[0]);
        EXPECT_EQ(lfoPhases[1], o.lfoPhases[1]);
        EXPECT_EQ(heldFlutter, o.heldFlutter);
        EXPECT_EQ(ringIndex, o.ringIndex);
    }
};

// An empty vector counts as all zero.
bool allZero(const std::vector<float>& v)
{
    for (float x : v)
        if (x != 0.0f)
            return false;
    return true;
}
} // namespace

TEST(TapeEchoEngine, ResetClearsTapeReverbAndChorusOnly)
{
    TapeEchoEngine engine(44100.0f);
    // Chorus on and mode 10 make one second of noise write into both the tape and the chorus
    // delay. The ASSERTs below confirm this; without it, the zero checks after reset would prove
    // nothing.
    engine.setParameter(kChorus, 1);
    engine.setParameter(kModeSelect, 10);
    Noise noise(5);
    for (int i = 0; i < 44100; ++i)
    {
        float l = noise.next(0.5f), r = noise.next(0.5f);
        engine.processSample(&l, &r);
    }
    ASSERT_FALSE(allZero(engine.tape));
    ASSERT_FALSE(allZero(engine.chorusDelay.buffer));
    // The snapshot is taken after the noise, so it holds non-trivial values that reset must keep.
    const Untouched before(engine);

    engine.reset();

    EXPECT_TRUE(allZero(engine.tape));
    // Every reverb comb must be emptied and its index rewound to 0.
    for (const auto& comb : engine.reverb.combs)
    {
        EXPECT_TRUE(allZero(comb.buffer));
        EXPECT_EQ(comb.index, 0);
    }
    EXPECT_TRUE(allZero(engine.reverb.outputDelay.buffer));
    EXPECT_EQ(engine.reverb.outputDelay.writeIndex, 0);
    EXPECT_EQ(engine.reverb.highPassState[0], 0.0f);
    EXPECT_EQ(engine.reverb.highPassState[1], 0.0f);
    EXPECT_EQ(engine.reverb.lowPass.s0, 0.0f);
    EXPECT_EQ(engine.reverb.lowPass.s1, 0.0f);
    EXPECT_TRUE(allZero(engine.chorusDelay.buffer));
    EXPECT_EQ(engine.chorusDelay.writeIndex, 0);
    // Tape position, dropout map, LFO phases, the width ring, head and erase combs, and every
    // smoother, envelope and filter state must still equal the snapshot.
    before.expectSame(Untouched(engine));
}

TEST(TapeEchoEngine, ResetSilencesSoundingEchoes)
{
    // Two identical quiet engines with strong feedback; one is reset when the
    // input stops. Its echoes end, all but the faint echo of what the short
    // memories that reset keeps (the last echo sample fed back, the filters)
    // write onto the tape in the first milliseconds.
    auto kept = makeQuietEngine(44100.0f);
    // Both engines get the same settings and the same noise samples, so they stay identical until
    // cleared is reset.
    auto cleared = makeQuietEngine(44100.0f);
    for (auto* engine : { kept.get(), cleared.get() })
    {
        engine->setParameter(kIntensity, 110);
        engine->setParameter(kModeSelect, 10);
        engine->setParameter(kReverbVolume, 127);
        engine->setParameter(kChorus, 1);
    }
    Noise noise(9);
    for (int i = 0; i < 2 * 44100; ++i)
    {
        const float in = noise.next(0.5f);
        float l1 = in, r1 = in, l2 = in, r2 = in;
        kept->processSample(&l1, &r1);
        cleared->processSample(&l2, &r2);
    }
    // The meter is read just before reset, so the check below shows that reset leaves its value as
    // it was.
    const float meter = cleared->getOutputLevel();
    cleared->reset();
    EXPECT_EQ(cleared->getOutputLevel(), meter) << "the meter falls with its own release";

    std::vector<float> keptOut, clearedOut;
    for (int i = 0; i < 44100; ++i)
    {
        float l1 = 0.0f, r1 = 0.0f, l2 = 0.0f, r2 = 0.0f;
        kept->processSample(&l1, &r1);
        cleared->processSample(&l2, &r2);
        keptOut.push_back(std::fabs(l1) + std::fabs(r1));
        clearedOut.push_back(std::fabs(l2) + std::fabs(r2));
    }
    // 4410 samples is 100 ms at 44100 Hz. Both RMS windows start there, so the sound still carried
    // by the memories that reset keeps is not measured.
    const int afterMemories = 4410; // width ring, head combs and filters
    const double echoes = rms(keptOut, afterMemories, 44100);
    ASSERT_GT(echoes, 0.01);
    // The cleared engine must fall below 1 % of the RMS of the echoes still sounding in the kept
    // engine.
    EXPECT_LT(rms(clearedOut, afterMemories, 44100), 0.01 * echoes);
    // After a second of silence the meter still reads above zero, because reset does not clear it.
    EXPECT_GT(cleared->getOutputLevel(), 0.0f);
}

TEST(TapeEchoHandle, ForwardsToItsEngine)
{
    TapeEchoHandle handle(48000.0f);
    handle.setParameter(kSyncSwitch, 1);
    // The expected text shows a tempo of 1000 coming out as 300.00, and a repeat-rate value of 1.0
    // as the 1/32 division.
    handle.setTempo(1000.0f);
    char text[TapeEchoEngine::kParameterTextSize];
    handle.getParameterText(kRepeatRate, 1.0f, text);
    EXPECT_STREQ(text, "Tempo: 300.00 - Division: 1/32");
    float l = 0.5f, r = -0.5f;
    handle.processSample(&l, &r);
    EXPECT_TRUE(std::isfinite(l) && std::isfinite(r));
    // One sample of ±0.5 through the handle is already enough to drive the meter above 0.9.
    EXPECT_GT(handle.getOutputLevel(), 0.9f);
    handle.reset();
    // As with the engine, reset leaves the meter reading unchanged.
    EXPECT_GT(handle.getOutputLevel(), 0.9f);
}
