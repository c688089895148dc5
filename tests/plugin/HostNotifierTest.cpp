// HostNotifier through a fake client that stands for the plug-in client and
// its host: what is passed on, where, in which order and how often.
#include "core/HostNotifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Policy = HostNotifier::Policy;
using Where = HostNotifier::Where;

// Records what reaches it, and fails whatever arrives while the host is
// inside one of its own calls into the plug-in.
class FakeClient : public HostNotifier::Client
{
public:
    void passValueOn(int index) override { record("value " + std::to_string(index)); }
    void passProgramOn() override { record("program"); }

    // A call of the host's into the plug-in, during which the plug-in must
    // not call back.
    template <typename Call>
    void hostCall(Call&& call)
    {
        insideHostCall = true;
        call();
        insideHostCall = false;
    }

    std::vector<std::string> take()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(heard, {});
    }

private:
    void record(std::string what)
    {
        EXPECT_FALSE(insideHostCall) << what << " passed on inside a call of the host's";
        const std::lock_guard<std::mutex> guard(lock);
        heard.push_back(std::move(what));
    }

    std::mutex lock;
    std::vector<std::string> heard;
    bool insideHostCall = false;
};

using Heard = std::vector<std::string>;

void runBlock(HostNotifier& notifier)
{
    notifier.blockStarted();
    notifier.blockEnded();
}

struct ImmediateCase
{
    Policy policy;
    Where where;
    Heard atOnce;     // during valueSet(2) and programSet
    Heard afterBlock; // from the next blockEnded
};

TEST(HostNotifier, WhatIsPassedOnWhereTheChangeIsMadeAndWithTheNextBlock)
{
    const ImmediateCase cases[] = {
        { Policy::atOnce, Where::messageThread, { "value 2", "program" }, {} },
        { Policy::atOnce, Where::block, { "value 2", "program" }, {} },
        { Policy::atOnce, Where::otherThread, {}, { "value 2", "program" } },
        { Policy::hostUiThreadOnly, Where::messageThread, {}, { "value 2" } },
        { Policy::hostUiThreadOnly, Where::block, {}, { "value 2" } },
        { Policy::hostUiThreadOnly, Where::otherThread, {}, { "value 2" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.policy == Policy::atOnce ? "atOnce" : "hostUiThreadOnly") + " where "
                     + std::to_string(int(c.where)));
        FakeClient client;
        HostNotifier notifier(client, c.policy);
        notifier.valueSet(2, c.where);
        notifier.programSet(c.where);
        EXPECT_EQ(client.take(), c.atOnce);
        runBlock(notifier);
        EXPECT_EQ(client.take(), c.afterBlock);
        runBlock(notifier);
        EXPECT_EQ(client.take(), Heard {}) << "once only";
    }
}

// A block that ends while a program or state sets the parameters (on
// another thread) passes none of them on: it would pass them half set. The
// next block passes every one on.
TEST(HostNotifier, ABlockThatEndsWhileValuesAreBeingSetLeavesThemToTheNext)
{
    for (const auto policy : { Policy::atOnce, Policy::hostUiThreadOnly })
    {
        SCOPED_TRACE(policy == Policy::atOnce ? "atOnce" : "hostUiThreadOnly");
        FakeClient client;
        HostNotifier notifier(client, policy);
        notifier.valueSet(3, Where::otherThread); // from before
        {
            const HostNotifier::SettingValues setting(notifier);
            notifier.valueSet(1, Where::otherThread);
            runBlock(notifier);
            EXPECT_EQ(client.take(), Heard {});
            notifier.valueSet(2, Where::otherThread);
        }
        runBlock(notifier);
        EXPECT_EQ(client.take(), (Heard { "value 1", "value 2", "value 3" }));
    }
}

// A VST3 host selects a program: every value and the program number are
// passed on after the host's call has returned, on its UI thread, values
// first, each once however often it was set.
TEST(HostNotifier, HostUiThreadOnlyPassesEverythingOnFromTheHostsUiTickValuesFirst)
{
    FakeClient client;
    HostNotifier notifier(client, Policy::hostUiThreadOnly);

    client.hostCall([&] {
        for (int round = 0; round < 2; ++round)
            for (int index : { 5, 1, 38 })
                notifier.valueSet(index, Where::otherThread);
        notifier.programSet(Where::otherThread);
    });
    EXPECT_EQ(client.take(), Heard {});

    notifier.hostUiTick(false, 0); // the message thread is the plug-in's own
    EXPECT_EQ(client.take(), Heard {});

    runBlock(notifier); // the audio stream carries the values, not the program
    EXPECT_EQ(client.take(), (Heard { "value 1", "value 5", "value 38" }));

    notifier.hostUiTick(true, 10);
    EXPECT_EQ(client.take(), Heard {}) << "waits for the next block to begin";
    notifier.blockStarted();
    notifier.hostUiTick(true, 20);
    EXPECT_EQ(client.take(), (Heard { "value 1", "value 5", "value 38", "program" }));
    notifier.blockEnded();
    notifier.hostUiTick(true, 30);
    runBlock(notifier);
    notifier.hostUiTick(true, 40);
    EXPECT_EQ(client.take(), Heard {});
}

// While blocks run, the host's edits made after a program change reach the
// plug-in only at the start of the next block: the UI tick waits for a
// block to end before it passes the program's values on, and then, once it
// has seen them, for another block to begin, so that it passes on the edits
// the host made on its UI thread until then instead of overtaking them. Once
// blocks have stopped, it passes changes on at once.
TEST(HostNotifier, WhileBlocksRunTheHostUiTickWaitsForABlockToEndAndTheNextToBegin)
{
    FakeClient client;
    HostNotifier notifier(client, Policy::hostUiThreadOnly);
    runBlock(notifier);
    notifier.hostUiTick(true, 1000); // blocks are running

    notifier.valueSet(4, Where::otherThread);
    notifier.programSet(Where::otherThread);
    notifier.hostUiTick(true, 1010);
    EXPECT_EQ(client.take(), Heard {});

    runBlock(notifier);
    EXPECT_EQ(client.take(), Heard { "value 4" });
    notifier.hostUiTick(true, 1020); // sees them
    notifier.hostUiTick(true, 1030);
    EXPECT_EQ(client.take(), Heard {}) << "no block has begun since the tick saw them";
    notifier.blockStarted();
    notifier.hostUiTick(true, 1040);
    EXPECT_EQ(client.take(), (Heard { "value 4", "program" }));
    notifier.blockEnded();

    // A change made while a block runs waits for the next one.
    notifier.blockStarted();
    notifier.valueSet(6, Where::otherThread);
    notifier.blockEnded();
    EXPECT_EQ(client.take(), Heard { "value 6" });
    notifier.hostUiTick(true, 1050);
    runBlock(notifier);
    notifier.hostUiTick(true, 1060);
    EXPECT_EQ(client.take(), Heard {});
    runBlock(notifier);
    notifier.hostUiTick(true, 1070);
    EXPECT_EQ(client.take(), Heard { "value 6" });

    // Blocks stop while a value waits for the next to begin; after a while
    // it goes without one, and so does a change made then.
    notifier.valueSet(8, Where::otherThread);
    runBlock(notifier);
    notifier.hostUiTick(true, 1080);
    notifier.valueSet(9, Where::messageThread);
    notifier.hostUiTick(true, 1080 + HostNotifier::kBlocksStopAfterMs - 1);
    EXPECT_EQ(client.take(), Heard { "value 8" }); // from the block
    notifier.hostUiTick(true, 1080 + HostNotifier::kBlocksStopAfterMs);
    EXPECT_EQ(client.take(), (Heard { "value 8", "value 9" }));
}

// A parameter set again after the UI tick saw it (another program chosen
// meanwhile) waits for its own turn: passed on at the next block's start, the
// new value would overtake the host's edits made right after it, which reach
// the plug-in only with the block after. The program seen with it waits too,
// whether it was chosen again or not.
TEST(HostNotifier, AChangeMadeAgainAfterTheTickSawItWaitsForItsOwnTurn)
{
    for (const bool programAgain : { true, false })
    {
        SCOPED_TRACE(programAgain ? "a value and the program set again" : "a value set again on its own");
        FakeClient client;
        HostNotifier notifier(client, Policy::hostUiThreadOnly);
        runBlock(notifier);
        notifier.hostUiTick(true, 1000); // blocks are running

        notifier.valueSet(4, Where::otherThread);
        notifier.valueSet(5, Where::otherThread);
        notifier.programSet(Where::otherThread);
        runBlock(notifier);
        notifier.hostUiTick(true, 1010);                            // sees 4, 5 and the program
        EXPECT_EQ(client.take(), (Heard { "value 4", "value 5" })); // from the block

        notifier.valueSet(4, Where::otherThread);
        if (programAgain)
            notifier.programSet(Where::otherThread);
        notifier.blockStarted();
        notifier.hostUiTick(true, 1020);
        EXPECT_EQ(client.take(), Heard { "value 5" }) << "4 and the program wait for the later change's turn";
        notifier.blockEnded();
        EXPECT_EQ(client.take(), Heard { "value 4" }); // from the block
        notifier.hostUiTick(true, 1030);               // sees 4 (and the program) again
        EXPECT_EQ(client.take(), Heard {});
        notifier.blockStarted();
        notifier.hostUiTick(true, 1040);
        EXPECT_EQ(client.take(), (Heard { "value 4", "program" }));
        notifier.blockEnded();
    }
}

TEST(HostNotifier, AtOnceIgnoresTheHostUiTickAndClearForgetsEverything)
{
    FakeClient client;
    HostNotifier notifier(client, Policy::atOnce);
    notifier.valueSet(3, Where::otherThread);
    notifier.hostUiTick(true, 0);
    EXPECT_EQ(client.take(), Heard {});

    HostNotifier vst3(client, Policy::hostUiThreadOnly);
    vst3.valueSet(3, Where::block);
    vst3.programSet(Where::block);
    notifier.clear();
    vst3.clear();
    runBlock(notifier);
    runBlock(vst3);
    vst3.hostUiTick(true, 0);
    EXPECT_EQ(client.take(), Heard {});
}

// Changes made on a host's thread while blocks end on an audio thread and
// ticks run on a third: every change reaches both the stream and the UI tick,
// a program change never reaches the UI tick before a value set ahead of it,
// and nothing is lost, whatever the timing.
TEST(HostNotifier, ChangesFromSeveralThreadsAreNeverLostOrPassedOnOutOfOrder)
{
    class OrderChecker : public HostNotifier::Client
    {
    public:
        void passValueOn(int index) override
        {
            if (std::this_thread::get_id() == uiThread.load())
                uiValues.fetch_or(uint64_t(1) << index);
            else
                blockValues.fetch_or(uint64_t(1) << index);
        }
        void passProgramOn() override
        {
            EXPECT_EQ(std::this_thread::get_id(), uiThread.load());
            // The setter marks value 7 before every program change.
            EXPECT_TRUE(uiValues.load() & (uint64_t(1) << 7)) << "a program before its values";
            ++programs;
        }
        std::atomic<std::thread::id> uiThread {};
        std::atomic<uint64_t> uiValues { 0 }, blockValues { 0 };
        std::atomic<int> programs { 0 };
    };

    std::mt19937 random(1234);
    for (int run = 0; run < 200; ++run)
    {
        OrderChecker client;
        HostNotifier notifier(client, Policy::hostUiThreadOnly);
        std::atomic<bool> done { false }, uiDone { false };
        const int pause = int(random() % 50);

        const uint64_t all = (uint64_t(1) << 39) - 1;
        std::thread block([&] {
            // Blocks go on, as in a host, until the stream and the UI thread
            // have heard everything, a program included (the UI thread passes
            // what it has seen on once a block has begun), or a generous bound
            // ends a failing run.
            const auto heardAll = [&] {
                return client.uiValues.load() == (all & ~uint64_t(1))
                       && client.blockValues.load() == (all & ~uint64_t(1)) && client.programs.load() >= 1;
            };
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (! done.load() || (! heardAll() && std::chrono::steady_clock::now() < end))
                runBlock(notifier);
        });
        std::thread ui([&] {
            client.uiThread = std::this_thread::get_id();
            int64_t now = 0;
            while (! uiDone.load())
                notifier.hostUiTick(true, now++ / 100);
        });
        while (client.uiThread.load() == std::thread::id())
            std::this_thread::yield();

        for (int index = 0; index < 39; ++index)
        {
            notifier.valueSet(index == 0 ? 7 : index, Where::otherThread);
            if (index % 13 == 0)
                notifier.programSet(Where::otherThread);
            if (pause > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(pause));
        }
        done = true;
        block.join();
        uiDone = true;
        ui.join();

        EXPECT_EQ(client.uiValues.load(), all & ~uint64_t(1));
        EXPECT_EQ(client.blockValues.load(), all & ~uint64_t(1));
        EXPECT_GE(client.programs.load(), 1);
    }
}
} // namespace
