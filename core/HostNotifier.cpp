#include "HostNotifier.h"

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
        programForHostUi = true;
    else if (where == Where::otherThread)
        programForBlock = true;
    else
        client.passProgramOn();
}

// Program flags are taken before values: every value set ahead of a program
// change taken here is passed on, or made ready, with it.
void HostNotifier::blockEnded()
{
    const bool program = take(programForBlock);
    valuesForBlock.takeEach([this](int index) { client.passValueOn(index); });
    if (program)
        client.passProgramOn();

    makeReadyForHostUi();
    blocksEnded.fetch_add(1);
}

// The block and the tick (when no block runs) may both try; one does it, the
// other leaves it for the next time, and neither waits. Done by both at once,
// a program could become ready while a value set ahead of it was still on
// its way to being ready.
void HostNotifier::makeReadyForHostUi() noexcept
{
    if (policy != Policy::hostUiThreadOnly || makingReady.exchange(true))
        return;
    const bool program = take(programForHostUi);
    valuesReadyForHostUi.markAll(valuesForHostUi.takeAll());
    if (program)
        programReadyForHostUi = true;
    makingReady = false;
}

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
    if (nowMs - blockSeenAtMs >= kBlocksStopAfterMs || ended == 0)
        makeReadyForHostUi();

    const bool program = take(programReadyForHostUi);
    valuesReadyForHostUi.takeEach([this](int index) { client.passValueOn(index); });
    if (program)
        client.passProgramOn();
}

void HostNotifier::clear() noexcept
{
    valuesForBlock.clear();
    valuesForHostUi.clear();
    valuesReadyForHostUi.clear();
    programForBlock = false;
    programForHostUi = false;
    programReadyForHostUi = false;
}
