// The sixteen note values a tempo-synced repeat rate can select, longest
// first, with how many of them fill one 4/4 bar.
#pragma once

constexpr int kNumTempoDivisions = 16;

struct TempoDivision
{
    char name[12];
    float perBar;
};

extern const TempoDivision tempoDivisions[kNumTempoDivisions];
