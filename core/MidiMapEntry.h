// One parameter's MIDI controller assignment.
#pragma once

#include <cstdint>

struct MidiMapEntry
{
    int32_t cc;           // controller 0..127; negative: none
    int32_t channel;      // 1..16; 0: any channel
    int32_t min;          // controller value giving the parameter's smallest step
    int32_t max;          // controller value giving its largest; min > max inverts
    uint8_t reserved[16];
};
