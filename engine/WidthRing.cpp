/*
 * Resets the ring to n zeroed samples, so early reads return silence.
 */
#include "WidthRing.h"

void WidthRing::setLength(int n)
{
    length = n;
    index = 0;
    buffer.assign(std::size_t(n), 0.0f);
}
