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

// The program flag is taken before the values: every value set ahead of a
// program change taken here is passed on ahead of it.
void HostNotifier::blockEnded()
{
    const bool program = take(programForBlock);
    valuesForBlock.takeEach([this](int index) { client.passValueOn(index); });
    if (program)
        client.passProgramOn();
}

void HostNotifier::hostUiTick(bool onHostUiThread)
{
    if (policy != Policy::hostUiThreadOnly || ! onHostUiThread)
        return;
    const bool program = take(programForHostUi);
    valuesForHostUi.takeEach([this](int index) { client.passValueOn(index); });
    if (program)
        client.passProgramOn();
}

void HostNotifier::clear() noexcept
{
    valuesForBlock.clear();
    valuesForHostUi.clear();
    programForBlock = false;
    programForHostUi = false;
}
