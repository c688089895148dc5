// The processor's MIDI map, shared between the audio thread (controller
// mapping, learn, echo) and every other thread (menu, map files, echo).
// Each entry is read and written whole: a reader never sees the controller
// of one assignment with the channel or window of another.
//
// Per entry a few versions and the number of the latest whole one. A writer
// fills the next version and then publishes its number, so a writer stopped
// half-way through (descheduled on the message thread) never touches the
// version that readers copy. A reader fails only when writers have finished
// several more writes during its copy of four integers. Writers of one entry
// exclude each other with a flag: other threads wait for it, the audio
// thread only tries it. Plain C++.
#pragma once

#include "MidiMapping.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>

class MidiMapStore
{
public:
    MidiMapStore() { setAll(defaultMidiMap()); }

    MidiMapStore(const MidiMapStore&) = delete;
    MidiMapStore& operator=(const MidiMapStore&) = delete;

    // One attempt at a whole copy of entry index (0..38); false, leaving out
    // untouched, when writers overtook the copy. Never waits.
    bool tryGet(int index, MidiMapEntry& out) const
    {
        const Slot& slot = slots[std::size_t(index)];
        const uint32_t published = slot.published.load(std::memory_order_acquire);
        const Version& version = slot.versions[published % kVersions];
        // Acquire loads: the second look at the number below cannot move
        // before them, and a value from a writer that reuses this version
        // brings the publication that preceded that writer with it.
        const MidiMapEntry entry { version.cc.load(std::memory_order_acquire),
                                   version.channel.load(std::memory_order_acquire),
                                   version.min.load(std::memory_order_acquire),
                                   version.max.load(std::memory_order_acquire),
                                   {} };
        // The version is reused by the write after the next kVersions - 1
        // publications; until that write is published it is still whole.
        if (slot.published.load(std::memory_order_relaxed) - published > kVersions - 2)
            return false;
        out = entry;
        return true;
    }

    // The entry of parameter index (0..38); its reserved bytes are zero.
    // Retries only while other writers keep finishing writes.
    MidiMapEntry get(int index) const
    {
        MidiMapEntry entry {};
        while (! tryGet(index, entry))
            pause();
        return entry;
    }

    // Writes an entry whole; waits for another writer of the same entry.
    void set(int index, const MidiMapEntry& entry)
    {
        update(index, [&](MidiMapEntry& e) { e = entry; });
    }

    // Changes an entry as one read-modify-write (change(MidiMapEntry&)), so
    // that changing one field keeps the others of the same entry.
    template <typename Change>
    void update(int index, Change&& change)
    {
        Slot& slot = slots[std::size_t(index)];
        while (slot.writing.exchange(true, std::memory_order_acquire))
            pause();
        writeLocked(slot, change);
        slot.writing.store(false, std::memory_order_release);
    }

    enum class LearnResult { written, busy, notLearning };

    // MIDI learn on the audio thread: controller and channel of one entry in
    // one write, made only when stillLearning() holds while this thread is
    // the entry's only writer. When another thread is writing the entry at
    // this instant nothing is written (busy): the message is not learnt, as
    // if it had come before that write. learned receives the written entry.
    template <typename Condition>
    LearnResult tryLearn(int index, int controller, int channel, Condition&& stillLearning, MidiMapEntry& learned)
    {
        Slot& slot = slots[std::size_t(index)];
        if (slot.writing.exchange(true, std::memory_order_acquire))
            return LearnResult::busy;
        LearnResult result = LearnResult::notLearning;
        if (stillLearning())
        {
            writeLocked(slot, [&](MidiMapEntry& e) {
                learnController(e, controller, channel);
                learned = e;
            });
            result = LearnResult::written;
        }
        slot.writing.store(false, std::memory_order_release);
        return result;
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

    // Calls fn(parameterIndex, step) for every parameter that the controller
    // message moves: forEachParameterMovedBy on the whole entries.
    template <typename Fn>
    void forEachControlledParameter(int controller, int channel, int value, Fn&& fn) const
    {
        forEachParameterMovedBy([this](int index) { return get(index); }, controller, channel, value,
                                std::forward<Fn>(fn));
    }

    static void pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

private:
    static constexpr uint32_t kVersions = 4;

    struct Version
    {
        std::atomic<int32_t> cc { 0 }, channel { 0 }, min { 0 }, max { 0 };
    };

    struct Slot
    {
        std::atomic<uint32_t> published { 0 }; // number of the latest whole version
        std::atomic<bool> writing { false };
        Version versions[kVersions];
    };

    // Caller holds the slot's writing flag.
    template <typename Change>
    static void writeLocked(Slot& slot, Change&& change)
    {
        const uint32_t published = slot.published.load(std::memory_order_relaxed);
        const Version& current = slot.versions[published % kVersions];
        MidiMapEntry entry { current.cc.load(std::memory_order_relaxed),
                             current.channel.load(std::memory_order_relaxed),
                             current.min.load(std::memory_order_relaxed),
                             current.max.load(std::memory_order_relaxed),
                             {} };
        change(entry);

        // Release stores: whoever reads one of these values also sees every
        // publication made before this write began.
        Version& next = slot.versions[(published + 1) % kVersions];
        next.cc.store(entry.cc, std::memory_order_release);
        next.channel.store(entry.channel, std::memory_order_release);
        next.min.store(entry.min, std::memory_order_release);
        next.max.store(entry.max, std::memory_order_release);
        slot.published.store(published + 1, std::memory_order_release);
    }

    Slot slots[kNumParameters];
};

// The audio thread's view of the map: the last whole copy of each entry that
// it has seen. Every look at an entry makes one attempt to refresh the copy
// and keeps the old one when writers overtook it, so the audio thread never
// waits for a writer. One reader thread at a time.
class MidiMapReader
{
public:
    explicit MidiMapReader(const MidiMapStore& storeToRead) : store(storeToRead), copies(storeToRead.getAll()) {}

    MidiMapEntry entry(int index)
    {
        MidiMapEntry& copy = copies[std::size_t(index)];
        store.tryGet(index, copy);
        return copy;
    }

    // An entry that this thread has just written itself.
    void remember(int index, const MidiMapEntry& entry) { copies[std::size_t(index)] = entry; }

    // Message thread, with no reader running: every copy from the store.
    void resynchronise() { copies = store.getAll(); }

    // As MidiMapStore::forEachControlledParameter, on the copies.
    template <typename Fn>
    void forEachControlledParameter(int controller, int channel, int value, Fn&& fn)
    {
        forEachParameterMovedBy([this](int index) { return entry(index); }, controller, channel, value,
                                std::forward<Fn>(fn));
    }

private:
    const MidiMapStore& store;
    MidiMapEntries copies;
};
