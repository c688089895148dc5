/*
 * Sizing and clearing both zero the buffer and restart at index 0.
 */
#include "CombDelay.h"

#include <algorithm>

void CombDelay::setLength(int n)
{
    length = n;
    buffer.assign(std::size_t(n) + 1, 0.0f);
    index = 0;
}

void CombDelay::clear()
{
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    index = 0;
}
