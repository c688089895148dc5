// Runs JUCE's message loop from a test on the message thread: timers,
// repaints and callAsync messages are delivered while it runs. (JUCE's own
// runDispatchLoopUntil needs modal loops, which the build does not permit.)
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// JUCE's Linux message loop: dispatches what is pending; false when nothing was.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// Dispatches messages until condition() holds or timeoutMs has passed;
// returns condition().
inline bool runMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return condition();
        if (! juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

// Dispatches messages for the given time.
inline void runMessageLoopFor(int milliseconds)
{
    runMessageLoopUntil([] { return false; }, milliseconds);
}
