// Tells a host's stale echo of a replaced value from an edit.
//
// VST3 hosts hand a plug-in's output parameter changes back to its
// controller, some at once (Ardour, when its interface next reads them),
// others later (JUCE's hosting classes, on a 60 Hz timer on their message
// thread). A block that ends while a program is being set, or just before,
// tells the host what the parameters held then: the values the program
// replaces, or the default that every parameter passes through on the way.
// Handed back after the program, those would undo it, and the next block
// would tell the host that mix as the program's. So from the start of a
// program (or state) until the second block that began after it was set has
// begun (by then the first has told the host every value of the program),
// for half a second at most, a value given from outside the audio stream
// that is one the program replaced or passed through, while the parameter
// holds another, is taken for such an echo.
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
        for (auto* values : { &replaced, &passedThrough })
            for (auto& value : *values)
                value.store(std::numeric_limits<float>::quiet_NaN());
    }

    // Just before a program or state sets the parameters: the value each
    // holds, and the one it is set to on the way to the program's.
    template <typename ValueOf, typename PassedValueOf>
    void programApplying(ValueOf&& valueOf, PassedValueOf&& passedValueOf, int64_t nowMs)
    {
        for (int i = 0; i < kNumParameters; ++i)
        {
            replaced[(size_t) i].store(valueOf(i));
            passedThrough[(size_t) i].store(passedValueOf(i));
        }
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
        return given != current
               && (given == replaced[(size_t) index].load() || given == passedThrough[(size_t) index].load());
    }

private:
    static constexpr int kApplying = -1;
    static constexpr int kDisarmed = 0;

    std::array<std::atomic<float>, kNumParameters> replaced;
    std::array<std::atomic<float>, kNumParameters> passedThrough;
    std::atomic<int64_t> appliedAtMs { std::numeric_limits<int64_t>::min() / 2 };
    // kApplying while a program is being set, then the block starts until
    // the guard ends (kDisarmed).
    std::atomic<int> blockStartsLeft { kDisarmed };
};
