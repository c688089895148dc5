// Parameter steps into engine fields, the tape length and the tempo input.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace enginetest;

namespace
{
// The flutter oscillator's rate in Hz, from its phase increment.
double flutterHz(const TapeEchoEngine& e)
{
    // The increment is the part of a full 2^32 phase cycle covered per sample, so multiplying by
    // the rate and dividing by 2^32 gives cycles per second.
    return double(e.flutterLfo.increment) * double(e.sampleRate) / 4294967296.0;
}

// Seconds for an envelope coefficient to cover 99 % of a step.
double secondsTo99(float coefficient, float rate)
{
    // An envelope left with coefficient^n of a step after n samples is 99 % done when n = ln 0.01
    // / ln c; for example c = 0.9999 at 44100 Hz gives about 46049 samples, about 1.04 s.
    return std::log(0.01) / std::log(double(coefficient)) / double(rate);
}
} // namespace

// Steps above 127 or below 0, and indices outside 0 to kNumParameters − 1, must be dropped before
// anything is stored: the repeat rate's raw value stays at its default 64 and every other raw
// value at its table default.
TEST(ParameterMapping, StepsOutsideTheRangeAndUnknownIndicesChangeNothing)
{
    TapeEchoEngine engine(44100.0f);
    const float speed = engine.speedFactor;
    const float increment = engine.mapIncrement;
    const std::pair<int, int> ignored[] = {
        { kRepeatRate, 128 }, { kRepeatRate, -1 }, { -1, 10 }, { kNumParameters, 10 }
    };
    for (const auto& [index, value] : ignored)
        engine.setParameter(index, value);
    EXPECT_EQ(engine.rawValue[kRepeatRate], 64);
    EXPECT_EQ(engine.speedFactor, speed);
    EXPECT_EQ(engine.mapIncrement, increment);
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ(engine.rawValue[i], parameterInfo[i].defaultValue) << i;
}

// The repeat-rate step alone sets speed, map increment, flutter rate and sync division; all of
// these are expected to be the same at every rate in kRates, and only the splice length scales
// with the rate.
TEST(ParameterMapping, RepeatRateSetsSpeedMapFlutterAndDivision)
{
    struct Case
    {
        int step;
        float speed;
        float mapIncrement;
        double flutter;
        float syncFactor;
    };
    // syncFactor = one division at 120 beats per minute, over head 3's 0.487 s.
    const Case cases[] = {
        { 0, 1.0f, 1.0f, 1.1, 2.0f / 0.487f },                          // "1 Bar"
        { 126, 0.3664248f, 2.7560630f, 7.0527, 2.0f / 24.0f / 0.487f }, // "1/16 T"
        { 127, 0.3613963f, 2.77f, 7.1, 2.0f / 32.0f / 0.487f },         // "1/32"
    };
    // For step 0, one bar at 120 bpm is 2 s, so the sync factor is 2 / 0.487 ≈ 4.107.
    for (float rate : kRates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << rate << " Hz, step " << c.step);
            TapeEchoEngine engine(rate);
            engine.setParameter(kRepeatRate, c.step);
            EXPECT_NEAR(engine.speedFactor, c.speed, 1e-6f);
            EXPECT_NEAR(engine.mapIncrement, c.mapIncrement, 1e-6f);
            EXPECT_NEAR(flutterHz(engine), c.flutter, 1e-3);
            EXPECT_NEAR(engine.syncFactor, c.syncFactor, 1e-5f);
            // The splice follows the new speed and map increment.
            EXPECT_FLOAT_EQ(engine.junctionLength, rate * 0.2f * c.speed);
            // At step 127 the junction amount is 2.77 × 0.7 ≈ 1.94 times the junction strength.
            EXPECT_FLOAT_EQ(engine.junctionAmount, engine.junctionStrength * c.mapIncrement * 0.7f);
        }
}

// The loop runs from 9 s plus one sample at step 0 (9 × 44100 + 1 = 396901) to 24 s at step 127; a
// changed step puts the tape position on the loop's last sample and clears it there.
TEST(ParameterMapping, TapeLengthSetsTheLoopAndMovesTheEraseHeadOnlyOnChange)
{
    struct Case
    {
        float rate;
        int step;
        int32_t loop;
    };
    const Case cases[] = { { 44100.0f, 0, 396901 },
                           { 44100.0f, 127, 1058400 },
                           { 48000.0f, 0, 432001 },
                           { 48000.0f, 127, 1152000 },
                           { 44100.0f, 64, 730255 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz, step " << c.step);
        TapeEchoEngine engine(c.rate);
        // Running first moves the tape position away from loop − 1, so landing there shows the
        // change moved it.
        run(engine, 1000);
        const int32_t position = engine.tapePosition;
        // Marking the loop's last cell shows whether the change clears it.
        engine.tape[size_t(c.loop) - 1] = 0.5f;
        engine.setParameter(kTapeLength, c.step);
        EXPECT_EQ(engine.loopLength, c.loop);
        if (c.step == 64) // the default: unchanged
        {
            EXPECT_EQ(engine.tapePosition, position);
            EXPECT_EQ(engine.tape[size_t(c.loop) - 1], 0.5f);
            continue;
        }
        EXPECT_EQ(engine.tapePosition, c.loop - 1);
        EXPECT_EQ(engine.tape[size_t(c.loop) - 1], 0.0f);
        run(engine, 10);
        engine.setParameter(kTapeLength, c.step);
        // Ten samples after landing on loop − 1 the position has wrapped to 9, so still reading 9
        // shows the repeated step moved nothing.
        EXPECT_EQ(engine.tapePosition, 9) << "the same step again leaves the erase head";
    }
}

// The test pairs upCoefficient with slowing (10 s at step 0, 30 s at step 127) and downCoefficient
// with speeding up (1 s to 5 s), each as time to 99 % at each rate.
TEST(ParameterMapping, MotorLagSetsSlowingAndSpeedingTimes)
{
    struct Case
    {
        int step;
        double slowDown;
        double speedUp;
    };
    const Case cases[] = { { 0, 10.0, 1.0 }, { 127, 30.0, 5.0 } };
    for (float rate : kRates)
        for (const auto& c : cases)
        {
            TapeEchoEngine engine(rate);
            engine.setParameter(kMotorLag, c.step);
            // Coefficients this close to 1 carry the rounding of single precision:
            // the times hold to within 1 %.
            EXPECT_NEAR(secondsTo99(engine.motor.upCoefficient, rate), c.slowDown, c.slowDown * 0.01);
            EXPECT_NEAR(secondsTo99(engine.motor.downCoefficient, rate), c.speedUp, c.speedUp * 0.01);
        }
}

// Member pointers let one table check many float fields; each case gets a fresh engine so one step
// cannot leak into the next.
TEST(ParameterMapping, FieldValuesAtTheEnds)
{
    struct Case
    {
        int index;
        int step;
        const float TapeEchoEngine::*field;
        float value;
    };
    // Step 5 on the dry switch still gives 1, so a switch accepts steps past its top and reads
    // them as on.
    const Case cases[] = {
        { kIntensity, 0, &TapeEchoEngine::feedbackTarget, 0.003f },
        { kIntensity, 127, &TapeEchoEngine::feedbackTarget, 1.003f },
        { kEraseHeadQuality, 127, &TapeEchoEngine::eraseResidual, 0.0f },
        { kEraseHeadQuality, 0, &TapeEchoEngine::eraseResidual, 0.5f },
        { kTreble, 0, &TapeEchoEngine::treble, 0.4f },
        { kBass, 127, &TapeEchoEngine::bass, 1.0f },
        { kHissLevel, 127, &TapeEchoEngine::hissLevel, 0.03f },
        { kHumLevel, 127, &TapeEchoEngine::humLevel, 0.02f },
        { kHumFrequency, 1, &TapeEchoEngine::humFrequency, 60.0f },
        { kHumFrequency, 0, &TapeEchoEngine::humFrequency, 50.0f },
        { kCircuitWear, 127, &TapeEchoEngine::circuitWear, 0.25f },
        { kMotorFlutter, 127, &TapeEchoEngine::flutterDepth, 0.05f },
        { kTapeQuality, 0, &TapeEchoEngine::dropoutDepth, 0.4f },
        { kTapeQuality, 0, &TapeEchoEngine::agcThreshold, 0.011f },
        { kTapeQuality, 127, &TapeEchoEngine::agcFactor, 0.9f },
        { kWriteHeadQuality, 0, &TapeEchoEngine::writeQuality, -0.25f },
        { kSoundOnSoundLevel, 127, &TapeEchoEngine::head4Level, 0.9f },
        { kChorusIntensity, 127, &TapeEchoEngine::chorusDepth, 0.65f },
        { kStereoWidth, 127, &TapeEchoEngine::width, 0.99f },
        { kDrySwitch, 5, &TapeEchoEngine::dryOn, 1.0f },
        { kMains, 0, &TapeEchoEngine::mainsOn, 0.0f },
    };
    for (const auto& c : cases)
    {
        TapeEchoEngine engine(44100.0f);
        engine.setParameter(c.index, c.step);
        EXPECT_FLOAT_EQ(engine.*c.field, c.value) << parameterInfo[c.index].id << " step " << c.step;
    }
    // Per-head arrays count head 1 as index 0: head 2's comb is headComb[1] and head 4's is
    // headComb[3]; azimuth step 0 gives comb gain −1 and step 127 gives +1.
    TapeEchoEngine engine(44100.0f);
    engine.setParameter(kHead2Azimuth, 0);
    engine.setParameter(kHead4Azimuth, 127);
    engine.setParameter(kHead3Quality, 127);
    EXPECT_EQ(engine.headComb[1].gain, -1.0f);
    EXPECT_EQ(engine.headComb[3].gain, 1.0f);
    EXPECT_EQ(engine.headQuality[2], 0.25f);
}

// The tempo is clamped to 20 to 300 bpm, with NaN stored as 20; the sync factor follows the tempo
// only while sync is on and only when the stored tempo actually changes.
TEST(TempoInput, ClampsTheTempoAndReappliesTheRepeatRateOnlyInSyncOnChange)
{
    struct Case
    {
        float bpm;
        float stored;
    };
    const Case cases[] = {
        { 10.0f, 20.0f }, { 1000.0f, 300.0f }, { 133.0f, 133.0f }, { std::numeric_limits<float>::quiet_NaN(), 20.0f }
    };
    for (const auto& c : cases)
    {
        TapeEchoEngine engine(44100.0f);
        engine.setTempo(c.bpm);
        EXPECT_EQ(engine.tempo.load(), c.stored) << c.bpm;
    }

    TapeEchoEngine engine(44100.0f);
    // A triplet division scales with the tempo, so going from 120 to 60 bpm doubles its factor.
    engine.setParameter(kRepeatRate, 95); // "1/8 T"
    const float at120 = engine.syncFactor;
    engine.setTempo(60.0f);
    EXPECT_EQ(engine.syncFactor, at120) << "sync off: the tempo is only stored";
    engine.setParameter(kSyncSwitch, 1);
    // Switching sync on does not itself re-read the stored 60 bpm; only the next setTempo call
    // applies it.
    EXPECT_EQ(engine.syncFactor, at120) << "switching sync on keeps the factor";
    engine.setTempo(60.0f);
    EXPECT_FLOAT_EQ(engine.syncFactor, 2.0f * at120);

    // The same tempo again changes nothing, a new one re-applies the step.
    engine.flutterLfo.increment = 0;
    // The zeroed flutter increment is a marker: only a re-applied repeat-rate step writes it
    // again, so it stays 0 while the tempo is unchanged.
    engine.setTempo(60.0f);
    EXPECT_EQ(engine.flutterLfo.increment, 0u);
    engine.setTempo(120.0f);
    EXPECT_NE(engine.flutterLfo.increment, 0u);
    EXPECT_FLOAT_EQ(engine.syncFactor, at120);
}
