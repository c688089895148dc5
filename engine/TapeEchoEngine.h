// The tape-echo engine: a loop of tape up to 24 seconds long passing an erase
// head, a write head and four playback heads, with hiss, mains hum, dropouts,
// the tape splice, motor inertia and flutter, a chorus, a spring reverb and a
// stereo widener. One call turns one stereo input sample into one stereo
// output sample.
//
// Threads: processSample runs on the audio thread; setParameter, setTempo and
// reset never overlap it (the owner hands them over between samples).
// getParameterText and getOutputLevel may run on another thread at any time,
// so the fields they read are relaxed atomics.
//
// The fields are public so that tests can inspect the engine's state.
#pragma once

#include "CombDelay.h"
#include "EnvelopeFollower.h"
#include "FirstOrderAllpass.h"
#include "GlibcRandom.h"
#include "ModulatedDelay.h"
#include "OnePoleSmoother.h"
#include "ParameterInfo.h"
#include "ResonantLowPass.h"
#include "SpringReverb.h"
#include "TableLfo.h"
#include "TwoBandSplitter.h"
#include "WidthRing.h"

#include <atomic>
#include <cstdint>
#include <vector>

class TapeEchoEngine
{
public:
    static constexpr int kNumHeads = 4;            // heads 1 to 3 and the sound-on-sound head
    static constexpr int kParameterTextSize = 128; // the callers' text buffers

    explicit TapeEchoEngine(float rate); // 44100 or 48000; seeded from the clock
    TapeEchoEngine(float rate, uint32_t seed);
    TapeEchoEngine(const TapeEchoEngine&) = delete;
    TapeEchoEngine& operator=(const TapeEchoEngine&) = delete;

    void processSample(float* left, float* right);
    void setParameter(int index, int value);
    void setTempo(float bpm);
    void getParameterText(int index, float normalisedValue, char* out) const;
    float getOutputLevel() const;
    void reset();
    // Silences every state the signal runs through (reset clears only the
    // tape, the reverb and the chorus), and sets back any other state that
    // holds no number. Allocates nothing.
    void clearSignal();

    void applyTapeLength();
    void updateJunction();
    float humSample();

    float sampleRate;
    float ratio;          // 44100 / sampleRate: scales every filter cut
    float sampleTime;     // 1 / sampleRate
    float echoOut = 0.0f; // the previous sample's processed echo, fed back
    int32_t loopLength = 0;
    int32_t bufferLength;
    int32_t appliedLoopLength;
    int32_t tapePosition = 0; // the erase head
    int32_t writeOffset;      // erase head to write head
    float mapPosition = 0.0f;
    float mapIncrement = 0.0f;
    float headOffset[kNumHeads] = {}; // samples behind the erase head
    std::atomic<float> outputLevel { 0.0f };
    float junctionAmount = 0.0f;
    float junctionLength = 0.0f;
    std::vector<float> tape;       // bufferLength + 1 samples
    std::vector<float> dropoutMap; // bufferLength entries, 0 or 1
    float humPhase = 0.0f;
    float agcThreshold = 0.0f;
    float agcFactor = 0.0f;
    std::atomic<float> tempo { 120.0f };
    float syncTempo = 0.0f;
    OnePoleSmoother echoSendGain, reverbGain, feedbackGain, inputGainLeft, inputGainRight, dryGain, bassGain,
        trebleGain;
    CombDelay eraseComb, writeComb, headComb[kNumHeads];
    FirstOrderAllpass writeAllpass, headAllpass[kNumHeads];
    EnvelopeFollower motor, outputEnvelope, junctionEnvelope, echoEnvelope, widthFollower, mainsFader;
    double noiseState = 1900.0 / 99.0;
    ResonantLowPass hissFilter, preFilter, lowCutFilter, toneFilter, chorusFilter;
    TwoBandSplitter splitter;
    GlibcRandom random; // the dropout map and the flutter draw from it
    TableLfo flutterLfo;
    TableLfo chorusLfo;
    ModulatedDelay chorusDelay;
    WidthRing widthRing;
    int32_t rawValue[kNumParameters] = {};
    float headGain[3] = {};
    float head4Level = 0.0f;
    float speedFactor = 0.0f;
    float feedbackTarget = 0.0f, inputLeft = 0.0f, inputRight = 0.0f, dryLevel = 0.0f, dryOn = 0.0f, echoVolume = 0.0f,
          reverbVolume = 0.0f, reverbOn = 0.0f, bass = 0.0f, treble = 0.0f, hissLevel = 0.0f, humLevel = 0.0f,
          humFrequency = 0.0f, circuitWear = 0.0f, flutterDepth = 0.0f, tapeLengthValue = 0.0f, dropoutDepth = 0.0f,
          junctionStrength = 0.0f, eraseResidual = 0.0f, writeQuality = 0.0f;
    float headQuality[kNumHeads] = {};
    float chorusOn = 0.0f, chorusDepth = 0.0f, soundOnSoundOn = 0.0f, width = 0.0f, syncFactor = 0.0f, mainsOn = 0.0f;
    std::atomic<int32_t> mode { 0 };
    std::atomic<bool> syncOn { false };
    SpringReverb reverb;

private:
    void applyRepeatRate(int value);
};
