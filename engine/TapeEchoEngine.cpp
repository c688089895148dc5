// Construction, reset and the meter read-out of the tape-echo engine.
#include "TapeEchoEngine.h"

#include <algorithm>
#include <cmath>
#include <ctime>

// Seeded from the clock in seconds, so that every engine gets its own
// dropouts.
TapeEchoEngine::TapeEchoEngine(float rate) : TapeEchoEngine(rate, uint32_t(std::time(nullptr))) {}

TapeEchoEngine::TapeEchoEngine(float rate, uint32_t seed)
    : splitter(rate), random(seed), flutterLfo(rate), chorusLfo(rate), reverb(rate)
{
    flutterLfo.random = &random;

    sampleRate = rate;
    ratio = 44100.0f / rate;
    sampleTime = 1.0f / rate;

    bufferLength = int32_t(rate * 24.0f);
    tape.assign(std::size_t(bufferLength) + 1, 0.0f);
    appliedLoopLength = bufferLength;

    // A dropout is a run of 45 ms; every entry starts a new one with
    // probability 1/32768, and a start during a run restarts it.
    const int32_t run = int32_t(sampleRate * 0.045f);
    int32_t counter = run;
    dropoutMap.reserve(std::size_t(bufferLength));
    for (int32_t k = 0; k < bufferLength; ++k)
    {
        if ((random.next() & 0x7FFF) == 0)
            counter = 0;
        if (counter < run)
        {
            dropoutMap.push_back(1.0f);
            ++counter;
        }
        else
            dropoutMap.push_back(0.0f);
    }

    tapePosition = 0;
    humPhase = 0.0f;
    mapPosition = 0.0f;
    mapIncrement = 0.0f;
    writeOffset = int32_t(sampleRate * 0.155f);
    echoOut = 0.0f;

    motor.sampleRate = sampleRate;
    motor.state = 1.0f;

    junctionEnvelope.upCoefficient = EnvelopeFollower::coefficient(200.0f, sampleRate);
    junctionEnvelope.downCoefficient = EnvelopeFollower::coefficient(10000.0f, sampleRate);
    outputEnvelope.upCoefficient = EnvelopeFollower::coefficient(50.0f, sampleRate);
    outputEnvelope.downCoefficient = EnvelopeFollower::coefficient(3000.0f, sampleRate);
    outputEnvelope.state = 1.0f;
    outputLevel.store(0.0f, std::memory_order_relaxed);
    echoEnvelope.upCoefficient = EnvelopeFollower::coefficient(20.0f, sampleRate);
    echoEnvelope.downCoefficient = EnvelopeFollower::coefficient(2000.0f, sampleRate);
    widthFollower.upCoefficient = EnvelopeFollower::coefficient(250.0f, sampleRate);
    widthFollower.downCoefficient = widthFollower.upCoefficient;
    mainsFader.upCoefficient = EnvelopeFollower::coefficient(100.0f, sampleRate);
    mainsFader.downCoefficient = mainsFader.upCoefficient;

    flutterLfo.waveform = TableLfo::kRandom;
    chorusLfo.waveform = TableLfo::kSine;
    chorusLfo.table = chorusLfo.triangle;

    chorusDelay.setLength(int(sampleRate * 0.005f));
    widthRing.setLength(int(sampleRate * 0.05f));

    const int combLength = std::max(1, int(sampleRate * 0.001f));
    eraseComb.setLength(combLength);
    writeComb.setLength(combLength);
    for (auto& comb : headComb)
        comb.setLength(combLength);

    preFilter.setFixed(ratio * 0.034f, 0.0f);
    lowCutFilter.setFixed(ratio * 0.0485f, 0.175f);
    chorusFilter.setFixed(ratio * 0.6f, 0.2f);

    for (int index = 0; index < kNumParameters; ++index)
        setParameter(index, parameterInfo[index].defaultValue);
}

float TapeEchoEngine::getOutputLevel() const
{
    const float level = outputLevel.load(std::memory_order_relaxed);
    if (! (level >= 0.0f)) // also a NaN from a NaN input
        return 0.0f;
    if (level > 0.99f)
        return 0.99f;
    return level;
}

void TapeEchoEngine::reset()
{
    std::fill(tape.begin(), tape.end(), 0.0f);
    reverb.reset();
    chorusDelay.clear();
}

namespace
{
void keepFinite(float& value, float fallback = 0.0f)
{
    if (! std::isfinite(value))
        value = fallback;
}
} // namespace

// Everything the input passes through is silenced. What follows the
// parameters (gains, motor, mains, oscillators) keeps its course and is only
// set back where it holds no number, so the sound returns at its settings
// without fading in.
void TapeEchoEngine::clearSignal()
{
    reset();
    reverb.resonator.y = 0.0f;
    reverb.resonator.z = 0.0f;
    echoOut = 0.0f;
    eraseComb.clear();
    writeComb.clear();
    writeAllpass.state = 0.0f;
    for (int k = 0; k < kNumHeads; ++k)
    {
        headComb[k].clear();
        headAllpass[k].state = 0.0f;
    }
    for (ResonantLowPass* filter : { &hissFilter, &preFilter, &lowCutFilter, &toneFilter, &chorusFilter })
        filter->clear();
    echoEnvelope.state = 0.0f;
    outputEnvelope.state = 0.0f;
    outputLevel.store(0.0f, std::memory_order_relaxed);
    splitter.low = 0.0f;
    splitter.band = 0.0f;
    std::fill(widthRing.buffer.begin(), widthRing.buffer.end(), 0.0f);

    for (OnePoleSmoother* smoother : { &echoSendGain, &reverbGain, &feedbackGain, &inputGainLeft, &inputGainRight,
                                       &dryGain, &bassGain, &trebleGain })
        keepFinite(smoother->state);
    for (EnvelopeFollower* follower : { &junctionEnvelope, &widthFollower, &mainsFader })
        keepFinite(follower->state);
    keepFinite(motor.state, 1.0f);
    keepFinite(humPhase);
    keepFinite(mapPosition);
    keepFinite(flutterLfo.heldValue);
    keepFinite(chorusLfo.heldValue);
    if (! std::isfinite(noiseState))
        noiseState = 1900.0 / 99.0;
}
