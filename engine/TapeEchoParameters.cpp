// Parameter steps, tape length, the splice and the tempo input.
#include "ModeTable.h"
#include "TapeEchoEngine.h"
#include "TempoDivision.h"

#include <algorithm>
#include <cmath>

void TapeEchoEngine::setParameter(int index, int value)
{
    // A rejected call leaves rawValue and every derived field as they were.
    if (value < 0 || value > 127 || index < 0 || index >= kNumParameters)
        return;
    // setTempo reads this stored step to rebuild the repeat rate.
    rawValue[index] = value;

    const float m = float(value) / 127.0f;
    // Step 127 gives azimuth +1 and quality +0.25, step 0 gives -1 and -0.25, and step 64 gives m
    // ≈ 0.504 and azimuth ≈ 0.008.
    const float azimuth = (m + m) - 1.0f;    // -1 .. +1
    const float quality = (m - 0.5f) * 0.5f; // -0.25 .. +0.25
    const float on = value != 0 ? 1.0f : 0.0f;

    switch (index)
    {
    case kInputLeft: inputLeft = m; break;
    case kInputRight: inputRight = m; break;
    case kDryLevel: dryLevel = m; break;
    case kDrySwitch: dryOn = on; break;
    case kModeSelect:
        mode.store(value, std::memory_order_relaxed);
        // Mode steps 4 and up turn on the reverb send.
        reverbOn = value > 3 ? 1.0f : 0.0f;
        // Larger steps only come from direct callers; they keep the head gains.
        if (value < kNumModes)
            std::copy(modeTable[value].headGain, modeTable[value].headGain + 3, headGain);
        break;
    case kRepeatRate: applyRepeatRate(value); break;
    // The feedback target is 0.003 even at step 0.
    case kIntensity: feedbackTarget = m + 0.003f; break;
    case kEchoVolume: echoVolume = m; break;
    case kBass: bass = m * 0.5f + 0.5f; break;
    case kTreble: treble = m * 0.5f + 0.4f; break;
    case kReverbVolume: reverbVolume = m; break;
    case kMains: mainsOn = on; break;
    case kSyncSwitch: syncOn.store(value > 0, std::memory_order_relaxed); break;
    case kHissLevel: hissLevel = (m * m) * 0.03f; break;
    case kHumLevel: humLevel = (m * m) * 0.02f; break;
    case kHumFrequency: humFrequency = value != 0 ? 60.0f : 50.0f; break;
    case kCircuitWear: circuitWear = std::pow(m, 3.0f) * 0.25f; break;
    case kMotorFlutter: flutterDepth = (m * m) * 0.05f; break;
    case kMotorLag:
        // A rising target (slower tape) takes 10 to 30 s, a falling one 1 to 5 s.
        motor.upCoefficient = EnvelopeFollower::coefficient(m * 20000.0f + 10000.0f, motor.sampleRate);
        motor.downCoefficient = EnvelopeFollower::coefficient(m * 4000.0f + 1000.0f, motor.sampleRate);
        break;
    case kTapeLength:
        tapeLengthValue = m;
        applyTapeLength();
        break;
    case kTapeQuality:
        // Worse tape means deeper dropouts and a higher limiter threshold: at m = 0, the depth is
        // 0.4, the threshold 0.011 and the factor 0.7.
        agcFactor = m * 0.2f + 0.7f;
        dropoutDepth = (1.0f - m) * 0.4f;
        agcThreshold = (1.0f - m) * 0.01f + 0.001f;
        break;
    case kTapeJunction:
        junctionStrength = m * 0.01f;
        updateJunction();
        break;
    // Residual 0.5 at step 0, about 0.002 at m = 0.5, and 0 at step 127.
    case kEraseHeadQuality: eraseResidual = float(std::pow(double(1.0f - m), 8.0) * 0.5); break;
    case kEraseHeadAzimuth: eraseComb.gain = azimuth; break;
    case kWriteHeadQuality: writeQuality = quality; break;
    case kWriteHeadAzimuth: writeComb.gain = azimuth; break;
    case kHead1Quality: headQuality[0] = quality; break;
    case kHead1Azimuth: headComb[0].gain = azimuth; break;
    case kHead2Quality: headQuality[1] = quality; break;
    case kHead2Azimuth: headComb[1].gain = azimuth; break;
    case kHead3Quality: headQuality[2] = quality; break;
    case kHead3Azimuth: headComb[2].gain = azimuth; break;
    case kChorus: chorusOn = on; break;
    case kChorusIntensity:
        chorusDepth = m * 0.3f + 0.35f;
        // Chorus rate runs from 0.35 Hz up to 3.55 Hz.
        chorusLfo.setRate(m * 3.2f + 0.35f);
        break;
    case kSoundOnSound: soundOnSoundOn = on; break;
    case kSoundOnSoundLevel: head4Level = m * 0.9f; break;
    case kHead4Quality: headQuality[3] = quality; break;
    case kHead4Azimuth: headComb[3].gain = azimuth; break;
    case kStereoWidth: width = m * 0.99f; break;
    default: break;
    }
}

// The repeat rate sets the motor's target speed and, for tempo sync, the
// speed that puts head 3 one division of a bar after the write head.
void TapeEchoEngine::applyRepeatRate(int value)
{
    const float m = float(value) / 127.0f;
    // Speed runs from 1 at step 0 down to 1 - 0.6386037 ≈ 0.361 at step 127.
    speedFactor = 1.0f - m * 0.6386037f;
    mapIncrement = m * 1.77f + 1.0f;
    flutterLfo.setRate(m * 6.0f + 1.1f);
    // updateJunction reads speedFactor and mapIncrement, so it has to run after both are set.
    updateJunction();
    // int(m * 15) runs from 0 to 15, so step 127 selects the last division.
    const float perBar = tempoDivisions[int(m * 15.0f)].perBar;
    // Factor 2.0533881 is 1 / 0.487, head 3's distance in seconds at speed 1. One bar at 120 bpm
    // lasts 2 s, so the factor is ≈ 4.107, and head 3 then sits 2 s behind the write head.
    syncFactor = (240.0f / (perBar * tempo.load(std::memory_order_relaxed))) * 2.0533881f;
}

void TapeEchoEngine::updateJunction()
{
    junctionAmount = (junctionStrength * mapIncrement) * 0.7f;
    // At 44100 Hz and speed 1, the splice covers 8820 map positions.
    junctionLength = (sampleRate * 0.2f) * speedFactor;
}

void TapeEchoEngine::applyTapeLength()
{
    // 9 to 24 seconds plus one sample; only the longest step reaches the cap.
    int32_t length = int32_t(((tapeLengthValue * 15.0f) + 9.0f) * sampleRate + 1.0f);
    if (length > bufferLength)
        length = bufferLength;
    loopLength = length;
    // Reapplying an unchanged length leaves the erase head and the tape contents alone.
    if (length != appliedLoopLength)
    {
        // The erase head starts the next sample at the beginning of the loop.
        tapePosition = length - 1;
        tape[std::size_t(length) - 1] = 0.0f;
        appliedLoopLength = length;
    }
}

void TapeEchoEngine::setTempo(float bpm)
{
    // Clamped to 20 to 300 bpm; the stored tempo also feeds the repeat-rate text.
    const float t = std::min(300.0f, std::max(20.0f, bpm));
    tempo.store(t, std::memory_order_relaxed);
    // Outside sync mode, or when the tempo has not changed, syncFactor is left as it is.
    if (! syncOn.load(std::memory_order_relaxed) || syncTempo == t)
        return;
    syncTempo = t;
    // Recomputes syncFactor from the stored step with the new tempo.
    applyRepeatRate(rawValue[kRepeatRate]);
}
