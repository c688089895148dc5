// After the host restores a state, program selections for the next 200 ms
// only move the program index: hosts select a program right after restoring,
// and applying it would overwrite the restored values. Times come from a
// monotonic clock, so a jump of the wall clock can neither block program
// changes nor open the window again. Plain C++; safe on any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

class StateLoadWindow
{
public:
    static constexpr int64_t kWindowMs = 200;

    static int64_t nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void stateLoaded(int64_t now = nowMs()) { lastLoadMs.store(now, std::memory_order_relaxed); }

    // True unless a state was loaded less than 200 ms ago. Before the first
    // load every selection applies its program.
    bool programMayApply(int64_t now = nowMs()) const
    {
        const int64_t last = lastLoadMs.load(std::memory_order_relaxed);
        return last == kNever || now - last >= kWindowMs;
    }

private:
    static constexpr int64_t kNever = INT64_MIN;
    std::atomic<int64_t> lastLoadMs { kNever };
};
