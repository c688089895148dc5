// The processor's MIDI map, shared between the audio thread (controller
// mapping, learn, echo) and every other thread (menu, map files, echo).
// Each entry is read and written whole: a reader never sees the controller
// of one assignment with the channel or window of another.
//
// Per entry a sequence lock: readers take no lock and retry when a write
// overlapped their copy; writers (rare: learn, the menu, a file) exclude each
// other with a spin flag held only for four stores. Nobody waits longer
// than another thread's copy of one entry. Plain C++.
#pragma once

#include "MidiMapping.h"

#include <atomic>
#include <cstdint>

class MidiMapStore
{
public:
    MidiMapStore() { setAll(defaultMidiMap()); }

    MidiMapStore(const MidiMapStore&) = delete;
    MidiMapStore& operator=(const MidiMapStore&) = delete;

    // The entry of parameter index (0..38); its reserved bytes are zero.
    MidiMapEntry get(int index) const
    {
        const Slot& slot = slots[std::size_t(index)];
        for (;;)
        {
            const uint32_t before = slot.sequence.load(std::memory_order_acquire);
            if ((before & 1u) == 0)
            {
                // Acquire loads: the check of the sequence below cannot move
                // before them, and a value from a newer write brings that
                // write's odd sequence with it.
                MidiMapEntry entry { slot.cc.load(std::memory_order_acquire),
                                     slot.channel.load(std::memory_order_acquire),
                                     slot.min.load(std::memory_order_acquire),
                                     slot.max.load(std::memory_order_acquire),
                                     {} };
                if (slot.sequence.load(std::memory_order_relaxed) == before)
                    return entry;
            }
            pause();
        }
    }

    void set(int index, const MidiMapEntry& entry)
    {
        update(index, [&](MidiMapEntry& e) { e = entry; });
    }

    // MIDI learn: controller and channel of one entry in one write.
    void learn(int index, int controller, int channel)
    {
        update(index, [&](MidiMapEntry& e) { learnController(e, controller, channel); });
    }

    MidiMapEntries getAll() const
    {
        MidiMapEntries entries {};
        for (int i = 0; i < kNumParameters; ++i)
            entries[std::size_t(i)] = get(i);
        return entries;
    }

    void setAll(const MidiMapEntries& entries)
    {
        for (int i = 0; i < kNumParameters; ++i)
            set(i, entries[std::size_t(i)]);
    }

    // Writes the entries that a map file names; the others keep their values.
    void apply(const MidiMapUpdate& update)
    {
        for (int i = 0; i < kNumParameters; ++i)
            if (update.named[std::size_t(i)])
                set(i, update.entries[std::size_t(i)]);
    }

    // Calls fn(parameterIndex, step) for every parameter that a controller
    // message (controller, channel 1..16, value 0..127) moves, in index
    // order, up to an entry with an empty window, which ends the scan.
    template <typename Fn>
    void forEachControlledParameter(int controller, int channel, int value, Fn&& fn) const
    {
        for (int i = 0; i < kNumParameters; ++i)
        {
            const ControllerAction action = controllerAction(get(i), controller, channel, value);
            if (action.kind == ControllerAction::stopScan)
                return;
            if (action.kind == ControllerAction::setStep)
                fn(i, action.step);
        }
    }

private:
    struct Slot
    {
        std::atomic<uint32_t> sequence { 0 }; // odd while a write is in progress
        std::atomic<bool> writing { false };
        std::atomic<int32_t> cc { 0 }, channel { 0 }, min { 0 }, max { 0 };
    };

    template <typename Change>
    void update(int index, Change&& change)
    {
        Slot& slot = slots[std::size_t(index)];
        while (slot.writing.exchange(true, std::memory_order_acquire))
            pause();

        MidiMapEntry entry { slot.cc.load(std::memory_order_relaxed), slot.channel.load(std::memory_order_relaxed),
                             slot.min.load(std::memory_order_relaxed), slot.max.load(std::memory_order_relaxed),
                             {} };
        change(entry);

        const uint32_t sequence = slot.sequence.load(std::memory_order_relaxed);
        slot.sequence.store(sequence + 1, std::memory_order_relaxed);
        // Release stores: the odd sequence is visible before any new value.
        slot.cc.store(entry.cc, std::memory_order_release);
        slot.channel.store(entry.channel, std::memory_order_release);
        slot.min.store(entry.min, std::memory_order_release);
        slot.max.store(entry.max, std::memory_order_release);
        slot.sequence.store(sequence + 2, std::memory_order_release);

        slot.writing.store(false, std::memory_order_release);
    }

    static void pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    Slot slots[kNumParameters];
};
