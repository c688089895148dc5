// One stereo sample through the tape loop, its heads, noise, feedback, tone
// stages, chorus, reverb send and stereo widener.
#include "TapeEchoEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;

// Distance of heads 1 to 4 behind the write head, in seconds at speed 1.
constexpr float kHeadSeconds[TapeEchoEngine::kNumHeads] = { 0.165f, 0.325f, 0.487f, 1.835f };

// Reads the tape at a fractional position within [0, loopLength), joining the
// loop's last sample to its first.
inline float readLoop(const float* tape, int32_t loopLength, float pos)
{
    const int32_t i = int32_t(pos);
    const int32_t i2 = i + 1 == loopLength ? 0 : i + 1;
    return (tape[i2] - tape[i]) * (pos - float(i)) + tape[i];
}
} // namespace

float TapeEchoEngine::humSample()
{
    humPhase = (humFrequency * sampleTime) * kTwoPi + humPhase;
    if (humPhase >= kTwoPi)
        humPhase -= kTwoPi;
    // A soft-clipped second harmonic and a nearly square fundamental.
    const float twice = 2.0f * humPhase;
    const float fundamental = 12.0f * std::sin(humPhase);
    return float(std::tanh(std::sin(double(twice))) + std::tanh(double(fundamental)));
}

void TapeEchoEngine::processSample(float* left, float* right)
{
    const float L = *left;
    const float R = *right;
    const bool sync = syncOn.load(std::memory_order_relaxed);
    const float loopEnd = float(loopLength);

    // Input.
    const float gL = inputGainLeft.step(inputLeft);
    const float gR = inputGainRight.step(inputRight);
    const float x = gL * L + gR * R;

    // Dropout map; its first junctionLength positions of every pass are the splice.
    mapPosition = mapIncrement + mapPosition;
    if (mapPosition >= loopEnd)
        mapPosition = 0.0f;
    const float drop = dropoutMap[int32_t(mapPosition)] * dropoutDepth;
    const bool inSplice = junctionLength > mapPosition;

    // Splice bump of the tape speed.
    const float j = junctionEnvelope.step(inSplice ? junctionAmount : 0.0f);

    // Hum.
    const float humSignal = humSample() * humLevel;

    // Noise: a chaotic squaring generator, uniform-looking in [-1, +1).
    const double s = noiseState * noiseState;
    const double n = s - double(int32_t(s));
    noiseState = n + 19.0;
    const float white = float((n - 0.5) * 2.0);

    // Hiss; a dropout darkens it, the splice clips it.
    float h = hissFilter.tick(white * hissLevel + humSignal, (0.54f - drop) * ratio, 0.24f);
    if (inSplice)
        h = float(double(h) - std::tanh(double((h * junctionStrength) * 350.0f)));

    // Flutter: the oscillator advances on every call, also in sync mode.
    const float f = flutterLfo.tick() * flutterDepth;

    // Tape speed.
    const float e = sync ? syncFactor : j + motor.step(f + speedFactor);

    // Head offsets behind the erase head.
    const float writeOffsetF = float(writeOffset);
    for (int k = 0; k < kNumHeads; ++k)
    {
        headOffset[k] = (sampleRate * kHeadSeconds[k]) * e + writeOffsetF;
        if (sync && headOffset[k] >= loopEnd)
            headOffset[k] = loopEnd;
    }

    // Erase head: the old sample and its 1 ms azimuth echo, scaled by the residual.
    if (++tapePosition >= loopLength)
        tapePosition = 0;
    float* const tapeData = tape.data();
    const float old = tapeData[tapePosition];
    tapeData[tapePosition] = eraseComb.processFeedForward(old) * eraseResidual;

    // Write position.
    int32_t w = tapePosition - writeOffset;
    if (w < 0)
        w += loopLength;

    // Signal to be written: input and hiss, less a low-passed share of the
    // input, plus the feedback of the previous sample's echo.
    const float p = preFilter.process(x * 0.5f);
    const float g = feedbackGain.step(feedbackTarget);
    float v = ((h + x) - p) + g * echoOut;
    if (inSplice)
        v = float(double(std::fabs(v * 0.2f)) * double(junctionStrength) * 60.0 + double(v));

    // Write head: quality tilt and azimuth, added to what the erase head left.
    {
        const float a = writeAllpass.process(v);
        const float y = v - a * writeQuality;
        tapeData[w] = writeComb.processFeedForward(y) + tapeData[w];
    }

    // Playback heads.
    const float position = float(tapePosition);
    float read[kNumHeads];
    for (int k = 0; k < kNumHeads; ++k)
    {
        float pos = position - headOffset[k];
        if (pos < 0.0f)
            pos += loopEnd;
        if (pos >= loopEnd) // only by rounding
            pos = 0.0f;
        const float r = readLoop(tapeData, loopLength, pos);
        const float a = headAllpass[k].process(r);
        read[k] = r - a * headQuality[k];
    }
    float out[kNumHeads];
    for (int k = kNumHeads - 1; k >= 0; --k)
        out[k] = headComb[k].processFeedForward(read[k]);

    // Echo mix.
    float echo = ((out[0] * headGain[0] + out[1] * headGain[1]) + out[2] * headGain[2])
                 + (out[3] * head4Level) * soundOnSoundOn;

    // Saturation and gain control: lifted while quiet, held down as the
    // envelope rises; the tape-quality branch acts only in a runaway.
    {
        const float magnitude = std::fabs(echo);
        const float env = echoEnvelope.step(magnitude);
        const float sat = float(double(magnitude) * double(circuitWear) + double(echo));
        float gain = 1.0f / (env * 0.7f + 0.001f);
        if (agcThreshold > gain)
            gain = gain * agcFactor;
        gain = std::max(0.0f, std::min(1.1f, gain));
        echo = gain * sat;
    }

    // Low cut, then tone: the slower the tape, the darker the echo.
    echo = echo - lowCutFilter.process(echo * 0.85f);
    echo = toneFilter.tick(echo, (1.0f - std::min(1.0f, e) * 0.7f) * ratio, 0.25f);
    echoOut = echo;

    // Mains: off fades echo, reverb and chorus out over 100 ms, on restores at once.
    if (mainsOn >= mainsFader.state)
        mainsFader.state = mainsOn;
    else
        mainsFader.state = mainsFader.state * mainsFader.downCoefficient;
    const float mg = mainsFader.state;

    // Echo send and tone controls.
    const float sg = echoSendGain.step(echoVolume);
    const float high = splitter.process(sg * echoOut * mg);
    const float low = splitter.low;
    const float bg = bassGain.step(bass);
    const float tg = trebleGain.step(treble);
    const float eq = bg * low + tg * high;

    // Reverb: it hears the input and the hum, not the echo.
    const float rv = reverb.process(humSignal * 0.65f + x);
    const float rg = reverbGain.step(reverbOn * reverbVolume);
    const float dg = dryGain.step(dryOn * dryLevel);

    // Chorus: always running, gated at its output.
    const float cm = chorusLfo.tick() * chorusDepth;
    const float ch = chorusDelay.tick(chorusFilter.process(x), cm) * (mg * chorusOn);

    // Wet sum and stereo widener.
    const float wet = (ch + eq) + rv * rg * mg;
    widthRing.push(wet);
    const float wf = widthFollower.step(width);
    *left = dg * L + wet;
    *right = widthRing.read(wf) + dg * R;

    // Meter.
    outputLevel.store(outputEnvelope.step(std::fabs((rv + echoOut + x) * mg)), std::memory_order_relaxed);
}
