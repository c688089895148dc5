// Bit-exact comparison of two runs of samples.
#pragma once

#include <cstring>
#include <vector>

// Index of the first sample where the two differ bitwise (0 when their
// lengths differ), or -1 when they are identical.
inline long firstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
            return (long) i;
    return -1;
}
