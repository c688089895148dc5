// The 39 parameters of the system, described once. The row number is the
// parameter index everywhere: engine, processor, program slots, MIDI map,
// state XML and help texts. Plain constant data, shared by the engine and
// the plug-in core.
#pragma once

#include <cstdint>

struct ParameterInfo
{
    char group[16];       // "main_dly" or one of the five edit-panel groups
    char id[16];          // parameter id, case-sensitive
    char name[128];       // display name
    int32_t max;          // largest step: 127, 11 or 1
    int32_t defaultValue; // default step, 0..max
    int32_t defaultCc;    // default MIDI controller, -1 for none
    int32_t onMainPanel;  // 1 for the main panel, 0 for the edit panel
};

constexpr int kNumParameters = 39;

extern const ParameterInfo parameterInfo[kNumParameters];

// Indexes of the parameters that code refers to by name.
enum ParameterIndex : int {
    kInputLeft = 0,
    kInputRight,
    kDryLevel,
    kDrySwitch,
    kModeSelect,
    kRepeatRate,
    kIntensity,
    kEchoVolume,
    kBass,
    kTreble,
    kReverbVolume,
    kMains,
    kSyncSwitch,
    kHissLevel,
    kHumLevel,
    kHumFrequency,
    kCircuitWear,
    kMotorFlutter,
    kMotorLag,
    kTapeLength,
    kTapeQuality,
    kTapeJunction,
    kEraseHeadQuality,
    kEraseHeadAzimuth,
    kWriteHeadQuality,
    kWriteHeadAzimuth,
    kHead1Quality,
    kHead1Azimuth,
    kHead2Quality,
    kHead2Azimuth,
    kHead3Quality,
    kHead3Azimuth,
    kChorus,
    kChorusIntensity,
    kSoundOnSound,
    kSoundOnSoundLevel,
    kHead4Quality,
    kHead4Azimuth,
    kStereoWidth
};
static_assert(kStereoWidth == kNumParameters - 1, "parameter index list out of step");
