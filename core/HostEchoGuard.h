// Tells a host's stale echo of a replaced value from an edit.
//
// Some VST3 hosts (Ardour among them) keep their own copy of every value,
// fill it from the plug-in's output parameter changes, and hand it back to
// the plug-in's controller when their interface next reads it. When a
// program is applied between two blocks, such a host can hand back the
// values the program has just replaced before the next block has told it of
// the program's values; with the transport stopped, JUCE's VST3 client passes
// them on to the parameters, and the program is undone. So after a program
// or state is applied and until the next block has ended (which tells the
// host of the new values), for half a second at most, a value given from
// outside the audio stream that is exactly the one the program replaced,
// while the parameter holds another, is taken for such an echo.
//
// Threads: any; the values are atomics.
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
        for (auto& value : replaced)
            value.store(std::numeric_limits<float>::quiet_NaN());
    }

    // Just before a program or state sets the parameters.
    template <typename ValueOf>
    void programApplying(ValueOf&& valueOf, int64_t nowMs)
    {
        for (int i = 0; i < kNumParameters; ++i)
            replaced[(size_t) i].store(valueOf(i));
        appliedAtMs.store(nowMs);
        armed.store(true);
    }

    // Before any host listens (the processor's first program).
    void disarm() noexcept { armed.store(false); }

    // Audio thread, at the end of every block.
    void blockEnded() noexcept
    {
        if (armed.load(std::memory_order_relaxed))
            armed.store(false);
    }

    bool isStaleEcho(int index, float given, float current, int64_t nowMs) const
    {
        if (! armed.load())
            return false;
        const int64_t appliedAt = appliedAtMs.load();
        if (nowMs < appliedAt || nowMs - appliedAt >= kWindowMs)
            return false;
        return given != current && given == replaced[(size_t) index].load();
    }

private:
    std::array<std::atomic<float>, kNumParameters> replaced;
    std::atomic<int64_t> appliedAtMs { std::numeric_limits<int64_t>::min() / 2 };
    std::atomic<bool> armed { false };
};
