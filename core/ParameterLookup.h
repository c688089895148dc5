// Parameter index of a parameter id. Plain C++.
#pragma once

#include "ParameterInfo.h"

#include <string_view>

// The first row whose id equals the text exactly (case-sensitive, whole
// text), or -1.
inline int findParameterIndexById(std::string_view id)
{
    for (int i = 0; i < kNumParameters; ++i)
        if (id == parameterInfo[i].id)
            return i;
    return -1;
}
