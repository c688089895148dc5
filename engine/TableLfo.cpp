/*
 * Builds five 257-entry waveform tables scaled to plus or minus 0.5, and converts a rate in hertz
 * to the 8.24 phase increment that tick adds each sample. The constructor fills the tables before
 * any tick can read them and starts at 1 Hz, and setRate can change the increment at any time.
 */
#include "TableLfo.h"

#include <cmath>
#include <initializer_list>

namespace
{
// The phase increment for hz cycles per second: the table steps per sample
// in 8.24 fixed point, truncated and kept in 32 bits.
uint32_t incrementFor(float hz, float sampleRate)
{
    // At 1 Hz and 44100 Hz: 256 / 44100 × 2^24 ≈ 97391.5, truncated to 97391, so the 32-bit phase
    // wraps about every 44100 samples.
    return uint32_t(int64_t(((hz * 256.0f) / sampleRate) * 16777216.0f));
}
} // namespace

TableLfo::TableLfo(float rate) : sampleRate(rate), table(sine)
{
    fillTables();
    // This is incrementFor(1.0f, sampleRate).
    increment = uint32_t(int64_t((256.0f / sampleRate) * 16777216.0f));
}

void TableLfo::fillTables()
{
    // Entry 256 is the value at 2π, so interpolating between 255 and 256 runs on into the next
    // cycle.
    for (int i = 0; i < kTableSize; ++i)
        sine[i] = float(std::sin(double((float(i) * 0.00390625f) * 6.2831855f)));

    for (int i = 0; i < 64; ++i)
        triangle[i] = float(i) / 64.0f;
    for (int i = 64; i < 192; ++i)
        triangle[i] = float(128 - i) / 64.0f;
    for (int i = 192; i < 256; ++i)
        triangle[i] = float(i - 256) / 64.0f;
    triangle[256] = 0.0f;

    for (int i = 0; i < 128; ++i)
        square[i] = 1.0f;
    for (int i = 128; i < 256; ++i)
        square[i] = -1.0f;
    square[256] = 1.0f;

    for (int i = 0; i < 256; ++i)
    {
        const float r = float(i) / 255.0f;
        rampUp[i] = (r + r) - 1.0f;
        rampDown[i] = -rampUp[i];
    }
    // The ramps' extra entry repeats their first value.
    rampUp[256] = -1.0f;
    rampDown[256] = 1.0f;

    // Halving gives a peak of 0.5 in every table.
    for (float* t : { sine, triangle, square, rampUp, rampDown })
        for (int i = 0; i < kTableSize; ++i)
            t[i] *= 0.5f;
}

void TableLfo::setRate(float hz)
{
    increment = incrementFor(hz, sampleRate);
}
