// The twelve positions of the mode selector: which of heads 1 to 3 sound, at
// what gain, and whether the reverb returns. Head 4 is independent of it.
#pragma once

constexpr int kNumModes = 12;

struct ModeInfo
{
    const char* name;
    float headGain[3];
    bool reverb;
};

extern const ModeInfo modeTable[kNumModes];
