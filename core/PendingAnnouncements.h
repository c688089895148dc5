// Parameters whose new value the host has not heard of yet, one bit each.
// Any thread marks; the audio thread takes them all at once. Lock-free, so
// the block can look at it every time.
#pragma once

#include "ParameterInfo.h"

#include <atomic>
#include <cstdint>

class PendingAnnouncements
{
public:
    static_assert(kNumParameters <= 64, "one bit per parameter");

    void mark(int index) noexcept { bits.fetch_or(uint64_t(1) << index); }
    void markAll(uint64_t indexes) noexcept
    {
        if (indexes != 0)
            bits.fetch_or(indexes);
    }
    // Unmarks everything and gives what was marked, one bit per index.
    uint64_t takeAll() noexcept { return any() ? bits.exchange(0) : 0; }
    void clear() noexcept { bits.store(0); }
    bool any() const noexcept { return bits.load(std::memory_order_relaxed) != 0; }

    // Calls announce(index) for every marked parameter, in index order, and
    // unmarks them first: a parameter marked again meanwhile stays marked.
    template <typename Announce>
    bool takeEach(Announce&& announce)
    {
        if (! any())
            return false;
        const uint64_t taken = bits.exchange(0);
        forEachIndex(taken, announce);
        return taken != 0;
    }

    // Calls announce(index) for every bit set in indexes, in index order.
    template <typename Announce>
    static void forEachIndex(uint64_t indexes, Announce&& announce)
    {
        for (int index = 0; index < kNumParameters; ++index)
            if ((indexes >> index) & 1u)
                announce(index);
    }

private:
    std::atomic<uint64_t> bits { 0 };
};
