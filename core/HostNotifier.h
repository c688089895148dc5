// What the host hears of parameter values and program numbers that the
// plug-in sets itself (programs, a restored state, MIDI controllers), and
// when. A change is only ever recorded where it is made; it is passed on to
// the plug-in client later, from a place where the client may call into the
// host.
//
// Two ways of passing on, one per kind of client:
//
// - atOnce (VST2, the standalone program, a processor without a client): a
//   change made on the message thread or inside the block is passed on at
//   once; one made on any other thread (a host's own thread) goes with the
//   next block, with the value the parameter holds by then.
//
// - hostUiThreadOnly (VST3): nothing is passed on where it is made, since a
//   VST3 client calls the host's component handler from inside that call and
//   hosts may hold locks there. Values go with the end of the next block,
//   which JUCE's client sends as output parameter changes in the audio
//   stream. Values and the program number are also passed on from hostUiTick
//   when the message thread is the host's own UI thread, outside any call of
//   the host's: each value first, so that the client's controller holds every
//   value before the program change makes the host read them all again.
//   While blocks run, the tick passes on only what was set before a block
//   began that has ended since, and only once another block has begun after
//   the tick first saw it: edits that the host made meanwhile on its UI
//   thread reach the plug-in at the start of a block (an edit equal to the
//   value the client last told the host of does not reach it any other way),
//   and a value passed on before that would overwrite them in the host
//   (which takes a plug-in's value as the newer one). A parameter or the
//   program set again after the tick saw it (another program chosen
//   meanwhile) waits for the turn of that later change.
//
// Threads: hostUiTick runs on one thread (the message thread), everything
// else on any thread; the pending sets are lock-free, so the audio thread
// never waits.
#pragma once

#include "PendingAnnouncements.h"

#include <array>
#include <atomic>
#include <cstdint>

class HostNotifier
{
public:
    enum class Policy { atOnce, hostUiThreadOnly };

    // Where a change is made.
    enum class Where {
        block,         // the audio thread, inside the block
        messageThread, // the plug-in's message thread
        otherThread    // anything else: a host's thread, a worker
    };

    // The plug-in client, as the processor reaches it.
    class Client
    {
    public:
        virtual ~Client() = default;
        // The parameter's current value, to the client's listeners, on this thread.
        virtual void passValueOn(int index) = 0;
        // The current program number, to the client's listeners, on this thread.
        virtual void passProgramOn() = 0;
    };

    HostNotifier(Client& client, Policy policy) : client(client), policy(policy) {}

    Policy getPolicy() const noexcept { return policy; }

    // A program change is marked after the values that it set, so that they
    // reach the host first.
    void valueSet(int index, Where where);
    void programSet(Where where);

    // While a program or state sets the parameters (on any thread), a block
    // that ends passes no value on: it would pass what the parameters hold
    // half way (the values replaced, or the defaults every parameter passes
    // through), which a host may hand back to the plug-in after the program
    // is set. They go with the next block.
    class SettingValues
    {
    public:
        explicit SettingValues(HostNotifier& n) : notifier(n) { notifier.valuesBeingSet.fetch_add(1); }
        ~SettingValues() { notifier.valuesBeingSet.fetch_sub(1); }
        SettingValues(const SettingValues&) = delete;
        SettingValues& operator=(const SettingValues&) = delete;

    private:
        HostNotifier& notifier;
    };

    // Audio thread, at the start and the end of every block.
    void blockStarted() noexcept;
    void blockEnded();

    // Message thread, from a timer. onHostUiThread: the message thread is
    // the host's UI thread and no call of the host's is under way. nowMs: a
    // monotonic clock, to tell whether blocks are running.
    void hostUiTick(bool onHostUiThread, int64_t nowMs);

    // Blocks count as running while one has ended within this time.
    static constexpr int64_t kBlocksStopAfterMs = 250;

    // Forgets everything pending (before any host is listening).
    void clear() noexcept;

private:
    void makeReadyForHostUi() noexcept;
    void passSeenOn();

    Client& client;
    const Policy policy;
    PendingAnnouncements valuesForBlock;
    PendingAnnouncements valuesForHostUi; // waiting for a block to begin
    uint64_t valuesInFlight = 0;          // a block has begun (audio thread only)
    bool programInFlight = false;
    PendingAnnouncements valuesReadyForHostUi; // a block has ended since
    std::atomic<bool> programForBlock { false };
    std::atomic<bool> programForHostUi { false };
    std::atomic<bool> programReadyForHostUi { false };
    std::atomic<bool> makingReady { false };
    std::atomic<bool> somethingInFlight { false };
    std::atomic<uint32_t> blocksEnded { 0 };
    std::atomic<int> valuesBeingSet { 0 };
    std::atomic<uint32_t> blocksStarted { 0 };
    // The tick's own record of when it last saw blocks end (tick thread only).
    uint32_t blocksSeen = 0;
    int64_t blockSeenAtMs = 0;
    // Ready for the host's UI thread and seen by the tick, waiting for a
    // block to begin (tick thread only).
    uint64_t valuesSeen = 0;
    bool programSeen = false;
    uint32_t blocksStartedWhenSeen = 0;
    // How often each parameter and the program have been set (any thread),
    // and how often by the time the tick saw them (tick thread only).
    std::array<std::atomic<uint32_t>, kNumParameters> timesSet {};
    std::array<uint32_t, kNumParameters> timesSetWhenSeen {};
    std::atomic<uint32_t> programsSet { 0 };
    uint32_t programsSetWhenSeen = 0;
    // Values seen, then set again, not passed on since: a program waits
    // for them.
    uint64_t valuesOwed = 0;
};
