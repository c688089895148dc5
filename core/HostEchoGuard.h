// Tells a host's stale echo of a value from an edit. Two kinds:
//
// - Values a program replaced. Some VST3 hosts (Ardour among them) keep
//   their own copy of every value, fill it from the plug-in's output
//   parameter changes, and hand it back to the plug-in's controller when
//   their interface next reads it. When a program is applied between two
//   blocks, such a host can hand back the values the program has just
//   replaced before a block has told it of the program's values; with the
//   transport stopped, JUCE's VST3 client passes them on to the parameters,
//   and the program is undone. So from the start of a program (or state)
//   until the second block that began after it was set has begun (by then
//   the first has told the host every value of the program), for half a
//   second at most, a value given from outside the audio stream that is
//   exactly the one the program replaced, while the parameter holds another,
//   is taken for such an echo.
//
// - Values passed on in the audio stream. JUCE's hosts hand a plug-in's
//   output parameter changes to its controller from a timer of theirs, a
//   sixtieth of a second later or more while their message thread is busy;
//   an edit the host made meanwhile (a value set right after a program) is
//   then overwritten by the older value. So for half a second after a value
//   went out in the stream, the first time that exact value is given from
//   outside the stream, it is the host handing it back: taken for a stale
//   echo if the parameter holds another by then.
//
// - Values passed on from the host's UI thread (performEdit). Hosts send them
//   on to the processor at the start of the next block. A program applied
//   before that block replaces them, and the block would then bring the
//   older program's values back. So the value last passed on there, arriving
//   in the stream of the first block that begins after the host had it,
//   while the parameter holds another, is taken for that stale relay.
//
// Threads: any; the values are atomics, and the audio thread never waits.
#pragma once

#include "ParameterInfo.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

class HostEchoGuard
{
public:
    static constexpr int64_t kWindowMs = 500;

    HostEchoGuard()
    {
        for (auto* values : { &replaced, &passedOn, &relayed })
            for (auto& value : *values)
                value.store(std::numeric_limits<float>::quiet_NaN());
    }

    // Just before a program or state sets the parameters.
    template <typename ValueOf>
    void programApplying(ValueOf&& valueOf, int64_t nowMs)
    {
        for (int i = 0; i < kNumParameters; ++i)
            replaced[(size_t) i].store(valueOf(i));
        appliedAtMs.store(nowMs);
        blockStartsLeft.store(kApplying);
    }

    // Once the program's values are all set.
    void programApplied() noexcept
    {
        int expected = kApplying;
        blockStartsLeft.compare_exchange_strong(expected, 2);
    }

    // Before any host listens (the processor's first program).
    void disarm() noexcept { blockStartsLeft.store(kDisarmed); }

    // Audio thread, at the start of every block.
    void blockStarted() noexcept
    {
        blocksStarted.fetch_add(1);
        int left = blockStartsLeft.load(std::memory_order_relaxed);
        while (left > 0 && ! blockStartsLeft.compare_exchange_weak(left, left - 1))
        {
        }
    }

    bool isStaleEcho(int index, float given, float current, int64_t nowMs) const
    {
        if (blockStartsLeft.load() == kDisarmed)
            return false;
        const int64_t appliedAt = appliedAtMs.load();
        if (nowMs < appliedAt || nowMs - appliedAt >= kWindowMs)
            return false;
        return given != current && given == replaced[(size_t) index].load();
    }

    // Audio thread, as a value goes to the host in the audio stream.
    void valuePassedOn(int index, float value, int64_t nowMs) noexcept
    {
        passedOnAtMs[(size_t) index].store(nowMs);
        passedOn[(size_t) index].store(value);
    }

    // The host handing back a value passed on in the stream after the
    // parameter has moved on. Ends the wait for that echo either way.
    bool isEchoOfValuePassedOn(int index, float given, float current, int64_t nowMs) noexcept
    {
        auto& passed = passedOn[(size_t) index];
        float expected = passed.load();
        if (given != expected)
            return false;
        const int64_t passedAt = passedOnAtMs[(size_t) index].load();
        if (nowMs < passedAt || nowMs - passedAt >= kWindowMs)
            return false;
        // A value passed on meanwhile is waited for in its turn.
        if (! passed.compare_exchange_strong(expected, std::numeric_limits<float>::quiet_NaN()))
            return false;
        return given != current;
    }

    // The host's UI thread, as a value goes to the host there, and once the
    // host has had it: the first block to carry it on begins in between (a
    // block may begin while the value is on its way).
    void valuePassedOnToHostUi(int index, float value) noexcept
    {
        const uint32_t started = blocksStarted.load();
        relayedFromBlock[(size_t) index].store(started);
        relayedUntilBlock[(size_t) index].store(started);
        relayed[(size_t) index].store(value);
    }
    void valueReachedHostUi(int index) noexcept { relayedUntilBlock[(size_t) index].store(blocksStarted.load()); }

    // Audio stream, before the block begins: the host sending on a value
    // passed on from its UI thread after the parameter has moved on.
    bool isStaleRelay(int index, float given, float current) const noexcept
    {
        if (given == current || given != relayed[(size_t) index].load())
            return false;
        const uint32_t from = relayedFromBlock[(size_t) index].load();
        return blocksStarted.load() - from <= relayedUntilBlock[(size_t) index].load() - from;
    }

private:
    static constexpr int kApplying = -1;
    static constexpr int kDisarmed = 0;

    std::array<std::atomic<float>, kNumParameters> replaced;
    std::atomic<int64_t> appliedAtMs { std::numeric_limits<int64_t>::min() / 2 };
    // kApplying while a program is being set, then the block starts until
    // the guard ends (kDisarmed).
    std::atomic<int> blockStartsLeft { kDisarmed };
    // The last value passed on in the stream (NaN once handed back) and when.
    std::array<std::atomic<float>, kNumParameters> passedOn;
    std::array<std::atomic<int64_t>, kNumParameters> passedOnAtMs {};
    // The last value passed on from the host's UI thread, and the number of
    // blocks begun as it went and once the host had it.
    std::array<std::atomic<float>, kNumParameters> relayed;
    std::array<std::atomic<uint32_t>, kNumParameters> relayedFromBlock {};
    std::array<std::atomic<uint32_t>, kNumParameters> relayedUntilBlock {};
    std::atomic<uint32_t> blocksStarted { 0 };
};
