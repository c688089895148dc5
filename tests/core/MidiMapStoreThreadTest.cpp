#include "MidiMapStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Writers store entries whose four values are equal; learn writes controller
// and channel together as (k, k). A reader that ever sees values of two
// different writes mixed in one entry has seen a torn entry.
TEST(MidiMapStoreThreads, ReadersNeverSeeATornEntry)
{
    MidiMapStore store;
    for (int i = 0; i < kNumParameters; ++i)
        store.set(i, { 0, 0, 0, 0, {} });

    std::atomic<bool> stop { false };
    std::atomic<long> torn { 0 }, reads { 0 };
    constexpr int kHotEntries = 3; // few entries: many collisions

    // Writers start once the readers are reading, so that on a loaded machine
    // the writes cannot all be over before the first read.
    const auto awaitReaders = [&] {
        while (reads.load() == 0)
            std::this_thread::yield();
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&, w] {
            awaitReaders();
            for (int32_t k = 1; k < 20000; ++k)
            {
                const int32_t v = k * 2 + w;
                store.set(k % kHotEntries, { v, v, v, v, {} });
            }
        });
    threads.emplace_back([&] {
        // Learn keeps min == max of the entry it changes and sets cc == channel.
        awaitReaders();
        for (int32_t k = 1; k < 20000; ++k)
            store.learn(k % kHotEntries, -k, -k);
    });
    for (int r = 0; r < 2; ++r)
        threads.emplace_back([&] {
            while (!stop.load())
                for (int i = 0; i < kHotEntries; ++i)
                {
                    const MidiMapEntry e = store.get(i);
                    const bool whole = e.min == e.max && e.cc == e.channel;
                    torn += whole ? 0 : 1;
                    ++reads;
                }
        });

    for (int t = 0; t < 3; ++t)
        threads[size_t(t)].join();
    stop = true;
    for (size_t t = 3; t < threads.size(); ++t)
        threads[t].join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
}
