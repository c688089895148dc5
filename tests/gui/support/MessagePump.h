// Runs JUCE's message loop from inside a test, for asynchronous menus,
// dialogs and callbacks. The build permits no modal loops, so
// MessageManager::runDispatchLoopUntil is not there; this dispatches the
// system queue directly, as JUCE's own plug-in message thread does on Linux.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

// Dispatches messages until condition() holds or timeoutMs have passed;
// returns whether the condition holds. The bound is generous: it is there
// to end a test that fails, not to time anything.
inline bool pumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return condition();
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

// Dispatches whatever is pending, for about the given time.
inline void pumpMessagesFor(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}
