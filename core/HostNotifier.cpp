#include "HostNotifier.h"

#include <cstddef>
#include <utility>

namespace
{
bool take(std::atomic<bool>& flag) noexcept
{
    return flag.load(std::memory_order_relaxed) && flag.exchange(false);
}
} // namespace

void HostNotifier::valueSet(int index, Where where)
{
    if (policy == Policy::hostUiThreadOnly)
    {
        timesSet[(std::size_t) index].fetch_add(1);
        valuesForBlock.mark(index);
        valuesForHostUi.mark(index);
    }
    else if (where == Where::otherThread)
    {
        valuesForBlock.mark(index);
    }
    else
    {
        client.passValueOn(index);
    }
}

void HostNotifier::programSet(Where where)
{
    if (policy == Policy::hostUiThreadOnly)
    {
        programsSet.fetch_add(1);
        programForHostUi = true;
    }
    else if (where == Where::otherThread)
        programForBlock = true;
    else
        client.passProgramOn();
}

// What was set before a block began may go to the host's UI thread once that
// block has ended: the host's edits queued meanwhile have reached the plug-in
// at the block's start. The program flag is taken before the values, so every
// value set ahead of a program change goes with it.
void HostNotifier::blockStarted() noexcept
{
    if (policy != Policy::hostUiThreadOnly)
        return;
    blocksStarted.fetch_add(1);
    if (makingReady.exchange(true))
        return;
    const bool program = take(programForHostUi);
    valuesInFlight |= valuesForHostUi.takeAll();
    programInFlight = programInFlight || program;
    if (valuesInFlight != 0 || programInFlight)
        somethingInFlight = true;
    makingReady = false;
}

void HostNotifier::blockEnded()
{
    if (valuesBeingSet.load() == 0)
    {
        const bool program = take(programForBlock);
        valuesForBlock.takeEach([this](int index) { client.passValueOn(index); });
        if (program)
            client.passProgramOn();
    }

    valuesReadyForHostUi.markAll(std::exchange(valuesInFlight, 0));
    if (std::exchange(programInFlight, false))
        programReadyForHostUi = true;
    if (somethingInFlight.load(std::memory_order_relaxed))
        somethingInFlight = false;
    blocksEnded.fetch_add(1);
}

// While no block runs, the tick makes what is pending ready itself. It and
// the block's start never take at once (neither waits: one leaves it to the
// next time), so that a program never becomes ready while a value set ahead
// of it is still on its way.
void HostNotifier::makeReadyForHostUi() noexcept
{
    if (makingReady.exchange(true))
        return;
    // What a block has begun on ends with that block: a program made ready
    // here would overtake its values.
    if (somethingInFlight.load())
    {
        makingReady = false;
        return;
    }
    const bool program = take(programForHostUi);
    valuesReadyForHostUi.markAll(valuesForHostUi.takeAll());
    if (program)
        programReadyForHostUi = true;
    makingReady = false;
}

// What a block has made ready waits, once the tick has seen it, for the next
// block to begin: the host may have edited those parameters on this thread
// after that block began, and the edits reach the plug-in only with the next.
void HostNotifier::hostUiTick(bool onHostUiThread, int64_t nowMs)
{
    if (policy != Policy::hostUiThreadOnly)
        return;

    const uint32_t ended = blocksEnded.load();
    if (ended != blocksSeen)
    {
        blocksSeen = ended;
        blockSeenAtMs = nowMs;
    }
    if (! onHostUiThread)
        return;

    // No block to wait for: the host's edits reach the plug-in at once.
    const bool blocksRunning = ended != 0 && nowMs - blockSeenAtMs < kBlocksStopAfterMs;
    if (! blocksRunning)
        makeReadyForHostUi();

    const uint32_t started = blocksStarted.load();
    if (! blocksRunning || started != blocksStartedWhenSeen)
        passSeenOn();

    const bool program = take(programReadyForHostUi);
    const uint64_t values = valuesReadyForHostUi.takeAll();
    if (values == 0 && ! program)
        return;
    valuesSeen |= values;
    PendingAnnouncements::forEachIndex(
        values, [this](int index) { timesSetWhenSeen[(std::size_t) index] = timesSet[(std::size_t) index].load(); });
    if (program)
    {
        programSeen = true;
        programsSetWhenSeen = programsSet.load();
    }
    blocksStartedWhenSeen = started;
    if (! blocksRunning)
        passSeenOn();
}

// Each value first, then the program. A parameter set again since the tick
// saw it (by a program chosen meanwhile, say) is left to the wait of that
// later change, and so is a program chosen again: passed on now, the new
// value would overtake the host's edits made right after it, which is what
// the wait is there to prevent. A program waits for every value seen before
// it that was left so (each was set ahead of it).
void HostNotifier::passSeenOn()
{
    PendingAnnouncements::forEachIndex(std::exchange(valuesSeen, 0), [this](int index) {
        const uint64_t bit = uint64_t(1) << index;
        if (timesSet[(std::size_t) index].load() != timesSetWhenSeen[(std::size_t) index])
        {
            valuesOwed |= bit;
            return;
        }
        valuesOwed &= ~bit;
        client.passValueOn(index);
    });
    if (! programSeen)
        return;
    if (programsSet.load() != programsSetWhenSeen)
        programSeen = false; // a later program goes in its own turn
    else if (valuesOwed == 0)
    {
        programSeen = false;
        client.passProgramOn();
    }
}

void HostNotifier::clear() noexcept
{
    valuesForBlock.clear();
    valuesForHostUi.clear();
    valuesReadyForHostUi.clear();
    valuesInFlight = 0;
    programInFlight = false;
    somethingInFlight = false;
    programForBlock = false;
    programForHostUi = false;
    programReadyForHostUi = false;
    valuesSeen = 0;
    programSeen = false;
    valuesOwed = 0;
}
