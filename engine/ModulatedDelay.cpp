/*
 * Sizes and silences the delay; setLength starts writing at N, so its silent tick wraps writeIndex
 * to 1.
 */
#include "ModulatedDelay.h"

#include <algorithm>

void ModulatedDelay::setLength(int n)
{
    length = n;
    buffer.assign(std::size_t(n) + 1, 0.0f);
    writeIndex = n;
    tick(0.0f, 0.0f);
}

void ModulatedDelay::clear()
{
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
}
