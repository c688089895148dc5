// Runs JUCE's message loop from a test on the message thread: timers,
// repaints, callAsync messages and asynchronous menus and dialogs are served
// while it runs. The build permits no modal loops, so
// MessageManager::runDispatchLoopUntil is not there; this dispatches the
// system queue directly, as JUCE's own plug-in message thread does on Linux.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// JUCE's Linux message loop: dispatches what is pending; false when nothing was.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// Dispatches messages until condition() holds or timeoutMs have passed;
// returns condition(). The bound is generous: it is there to end a test that
// fails, not to time anything.
inline bool runMessagesUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return condition();
        if (! juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

// Dispatches messages for the given time, for things that must NOT happen
// and for callbacks that are due.
inline void runMessagesFor(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}
