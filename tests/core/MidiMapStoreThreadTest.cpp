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
        MidiMapEntry learned {};
        for (int32_t k = 1; k < 20000; ++k)
            store.tryLearn(
                k % kHotEntries, -k, -k, [] { return true; }, learned);
    });
    for (int r = 0; r < 2; ++r)
        threads.emplace_back([&] {
            while (! stop.load())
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

// A writer of the message thread that stops in the middle of its write (here:
// inside the change, holding the entry's writer flag) holds nobody else up:
// readers get the last whole entry at the first attempt, the audio thread's
// learn gives up at once instead of waiting, and other entries take writes.
TEST(MidiMapStoreThreads, AWriterStoppedHalfWayHoldsNoReaderOrLearnBack)
{
    MidiMapStore store;
    store.set(kTreble, { 7, 2, 10, 20, {} });

    std::atomic<bool> writerInside { false }, releaseWriter { false };
    std::thread writer([&] {
        store.update(kTreble, [&](MidiMapEntry& e) {
            writerInside = true;
            while (! releaseWriter.load())
                std::this_thread::yield();
            e = { 8, 3, 30, 40, {} };
        });
    });
    while (! writerInside.load())
        std::this_thread::yield();

    MidiMapEntry copy {};
    ASSERT_TRUE(store.tryGet(kTreble, copy));
    EXPECT_EQ(copy.cc, 7);
    EXPECT_EQ(copy.max, 20);

    MidiMapReader reader(store);
    EXPECT_EQ(reader.entry(kTreble).channel, 2);

    MidiMapEntry learned {};
    EXPECT_EQ(store.tryLearn(
                  kTreble, 50, 5, [] { return true; }, learned),
              MidiMapStore::LearnResult::busy);
    store.set(kBass, { 1, 1, 1, 1, {} });
    EXPECT_EQ(store.get(kBass).cc, 1);

    releaseWriter = true;
    writer.join();
    EXPECT_EQ(store.get(kTreble).cc, 8);
    EXPECT_EQ(store.get(kTreble).min, 30);
    EXPECT_EQ(reader.entry(kTreble).max, 40);
}
