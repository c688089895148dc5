// The MIDI map entry of one parameter and the arithmetic around it: which
// controller message moves the parameter to which step, MIDI learn, and the
// controller message that echoes a parameter change. Plain C++.
#pragma once

#include "ParameterInfo.h"

#include <array>
#include <cstdint>
#include <optional>

struct MidiMapEntry
{
    int32_t cc;           // controller 0..127; negative: none
    int32_t channel;      // 1..16; 0: any channel
    int32_t min;          // controller value that gives the parameter's smallest step
    int32_t max;          // controller value that gives its largest; min > max inverts
    uint8_t reserved[16]; // read by nothing, zero in every entry this program makes
};
static_assert(sizeof(MidiMapEntry) == 32, "entry layout");

using MidiMapEntries = std::array<MidiMapEntry, kNumParameters>;

inline MidiMapEntry defaultMidiMapEntry(int index)
{
    return { parameterInfo[index].defaultCc, 0, 0, 127, {} };
}

inline MidiMapEntries defaultMidiMap()
{
    MidiMapEntries entries {};
    for (int i = 0; i < kNumParameters; ++i)
        entries[std::size_t(i)] = defaultMidiMapEntry(i);
    return entries;
}

enum class MidiMapField { cc, channel, min, max };

inline void setMidiMapEntryField(MidiMapEntry& entry, MidiMapField field, int32_t value)
{
    switch (field)
    {
    case MidiMapField::cc: entry.cc = value; break;
    case MidiMapField::channel: entry.channel = value; break;
    case MidiMapField::min: entry.min = value; break;
    case MidiMapField::max: entry.max = value; break;
    }
}

// Entries that a map file names, each given whole; the others are untouched.
struct MidiMapUpdate
{
    MidiMapEntries entries {};
    std::array<bool, kNumParameters> named {};
};

// What one controller message (controller, channel 1..16, value 0..127) does to
// the parameter of an entry.
struct ControllerAction
{
    enum Kind { ignore, stopScan, setStep } kind;
    int step; // 0..127 for setStep
};

// The window [min, max] of controller values spans the parameter's whole
// range, held at the nearer end outside it. Entries from files may hold any
// integers, so the arithmetic runs in 64 bits and the float product is held
// within range before it becomes an integer.
inline ControllerAction controllerAction(const MidiMapEntry& entry, int controller, int channel, int value)
{
    if (entry.cc != controller)
        return { ControllerAction::ignore, 0 };
    if (entry.channel != 0 && entry.channel != channel)
        return { ControllerAction::ignore, 0 };

    const int64_t width = int64_t(entry.max) - int64_t(entry.min);
    if (width == 0)
        return { ControllerAction::stopScan, 0 }; // ends the scan of the whole map

    const float scale = 127.0f / float(width > 0 ? width : -width) + 0.00000001f;
    const int64_t base = width > 0 ? entry.min : entry.max;
    const float product = float(int64_t(value) - base) * scale;
    // |product| stays below 2^39 for any int32 window, so the conversion is defined.
    int64_t x = int64_t(product);
    x = x < 0 ? 0 : x > 127 ? 127 : x;
    return { ControllerAction::setStep, int(width > 0 ? x : 127 - x) };
}

// Calls fn(parameterIndex, step) for every parameter that a controller
// message (controller, channel 1..16, value 0..127) moves, in index order,
// up to an entry with an empty window, which ends the scan. entryOf(index)
// gives the entry of a parameter.
template <typename EntryOf, typename Fn>
void forEachParameterMovedBy(EntryOf&& entryOf, int controller, int channel, int value, Fn&& fn)
{
    for (int i = 0; i < kNumParameters; ++i)
    {
        const ControllerAction action = controllerAction(entryOf(i), controller, channel, value);
        if (action.kind == ControllerAction::stopScan)
            return;
        if (action.kind == ControllerAction::setStep)
            fn(i, action.step);
    }
}

// MIDI learn: the entry takes the controller and its channel (1..16).
inline void learnController(MidiMapEntry& entry, int controller, int channel)
{
    entry.cc = controller;
    entry.channel = channel;
}

// The three bytes that echo a parameter step on the entry's controller, or
// none. An entry without a controller, or whose controller or channel lies
// outside the MIDI range (a damaged map file), never sends anything.
inline std::optional<std::array<uint8_t, 3>> controllerEcho(const MidiMapEntry& entry, int step)
{
    if (entry.cc < 0 || entry.cc > 127 || entry.channel < 0 || entry.channel > 16)
        return std::nullopt;
    const int nibble = entry.channel == 0 ? 0 : entry.channel - 1;
    return std::array<uint8_t, 3> { uint8_t(0xB0 | nibble), uint8_t(entry.cc & 0x7F), uint8_t(step & 0x7F) };
}
