// A few programs of the factory bank, written out as the steps they set, for
// the hosted tests to check what a plug-in holds after choosing one.
#pragma once

#include "ReferencePath.h"

#include <string>
#include <utility>
#include <vector>

using Edits = std::vector<std::pair<int, int>>; // parameter index, step

// The steps are taken by value, so the caller's copy is left alone. Indices are not checked, and a
// later edit of the same index wins.
inline ParameterSteps withEdits(ParameterSteps steps, const Edits& edits)
{
    for (const auto& [index, step] : edits)
        steps[(size_t) index] = step;
    return steps;
}

struct FactoryProgram
{
    int number;
    const char* name;
    Edits changes; // from the defaults

    // The steps are rebuilt from defaultSteps on every call. For example, program 8 differs only
    // in kIntensity, at 127.
    ParameterSteps steps() const { return withEdits(defaultSteps(), changes); }
};

// Programs that change many parameters, one, a few and none.
inline const std::vector<FactoryProgram>& someFactoryPrograms()
{
    // Built once, on the first call. The entries are not in program-number order.
    static const std::vector<FactoryProgram> programs {
        { 5,
          "Needs service",
          { { kModeSelect, 10 },       { kRepeatRate, 32 },       { kIntensity, 74 },        { kBass, 80 },
            { kTreble, 45 },           { kReverbVolume, 9 },      { kHissLevel, 47 },        { kHumLevel, 58 },
            { kHumFrequency, 1 },      { kCircuitWear, 106 },     { kMotorFlutter, 127 },    { kTapeLength, 0 },
            { kTapeQuality, 0 },       { kTapeJunction, 114 },    { kEraseHeadQuality, 32 }, { kEraseHeadAzimuth, 81 },
            { kWriteHeadQuality, 26 }, { kWriteHeadAzimuth, 54 }, { kHead1Azimuth, 79 },     { kHead2Azimuth, 49 },
            { kHead3Azimuth, 81 } } },
        { 8, "Self-oscillation (LOUD!)", { { kIntensity, 127 } } },
        { 3, "Just springs", { { kModeSelect, 11 }, { kReverbVolume, 27 }, { kStereoWidth, 16 } } },
        { 0, "Zelvinomk2 Tape Echo", {} },
        { 2,
          "Practically digital",
          { { kInputRight, 63 },
            { kRepeatRate, 65 },
            { kIntensity, 49 },
            { kReverbVolume, 0 },
            { kSyncSwitch, 1 },
            { kHissLevel, 0 },
            { kHumLevel, 0 },
            { kCircuitWear, 0 },
            { kMotorFlutter, 0 },
            { kMotorLag, 0 },
            { kTapeLength, 0 },
            { kTapeQuality, 127 },
            { kTapeJunction, 0 },
            { kEraseHeadQuality, 127 } } },
    };
    return programs;
}

// One "id=step " pair per parameter in index order, with a trailing space, so two sets of steps
// can be compared as single strings.
inline std::string stepsText(const ParameterSteps& steps)
{
    std::string text;
    for (int i = 0; i < kNumParameters; ++i)
        text += std::string(parameterInfo[i].id) + "=" + std::to_string(steps[(size_t) i]) + " ";
    return text;
}
