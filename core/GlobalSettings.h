// The three global settings: their table, their values and the output gain
// that the first of them sets. Plain C++; the file is SettingsFile.h.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

struct GlobalSettingInfo
{
    char id[16];
    char label[64];
    int32_t min;
    int32_t max;
    int32_t defaultValue;
};

constexpr int kNumGlobalSettings = 3;

inline constexpr GlobalSettingInfo globalSettingInfo[kNumGlobalSettings] = {
    { "glb_olv", "Output Level", 0, 4, 2 },
    { "glb_stt", "Show Tool Tips", 0, 1, 1 },
    { "glb_rpc", "Receive MIDI Program", 0, 1, 0 },
};

enum GlobalSettingIndex : int { kOutputLevel = 0, kShowToolTips, kReceiveMidiProgram };

using GlobalSettingValues = std::array<int32_t, kNumGlobalSettings>;

inline GlobalSettingValues defaultGlobalSettings()
{
    GlobalSettingValues values {};
    for (int i = 0; i < kNumGlobalSettings; ++i)
        values[std::size_t(i)] = globalSettingInfo[i].defaultValue;
    return values;
}

// A setting held to its row's range, so that nothing read from a file can
// make the output gain infinite or select an item that does not exist.
inline int32_t clampGlobalSetting(int index, int32_t value)
{
    const auto& row = globalSettingInfo[index];
    return value < row.min ? row.min : value > row.max ? row.max : value;
}

// Linear output gain of an output-level step: 1.5 dB per step, 0 dB at 2.
inline float outputGainForLevel(int32_t level)
{
    return std::pow(2.0f, (float(level) * 1.5f - 3.0f) / 6.0f);
}
