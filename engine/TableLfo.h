// A wavetable oscillator with an 8.24 fixed-point phase: the top 8 bits index
// a 257-entry table, the low 24 bits interpolate. Waveform 5 and above is a
// random sample-and-hold that draws a new value from `random` (its owner's
// generator) whenever the phase wraps.
#pragma once

#include "GlibcRandom.h"

#include <cstdint>

struct TableLfo
{
    static constexpr int kTableSize = 257;
    enum Waveform : int32_t { kSine = 0, kTriangle, kSquare, kRampUp, kRampDown, kRandom };

    float sampleRate;
    float phaseScale = 5.9604645e-8f; // 2^-24
    float heldValue = 0.0f;
    int32_t waveform = kSine;
    uint32_t phase = 0;
    uint32_t increment = 0;
    const float* table;
    GlibcRandom* random = nullptr; // not owned; needed for the random waveform only
    float sine[kTableSize];
    float triangle[kTableSize];
    float square[kTableSize];
    float rampUp[kTableSize];
    float rampDown[kTableSize];

    explicit TableLfo(float rate);
    TableLfo(const TableLfo&) = delete;
    TableLfo& operator=(const TableLfo&) = delete;

    void fillTables();
    void setRate(float hz);

    float tick()
    {
        const float frac = float(phase & 0xFFFFFFu) * phaseScale;
        const uint32_t i = phase >> 24;
        phase += increment;
        if (waveform >= kRandom)
        {
            // A new phase no larger than the increment means it wrapped (or
            // started from 0): one new random value per cycle.
            if (phase <= increment)
                heldValue = float(random->next() & 0x7FFF) * 3.051757e-5f - 0.5f;
            return heldValue;
        }
        return (1.0f - frac) * table[i] + frac * table[i + 1];
    }
};
