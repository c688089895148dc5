// Calls a function on the plug-in's message thread at a fixed interval, and
// soon after poke, until it is stopped.
//
// Threads: start and stop may be called on any thread. stop waits for a tick
// that is running on the message thread to end, and no tick begins after it;
// the timer itself is released on the message thread, so the owner may go
// away on any thread.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class MessageThreadTicker
{
public:
    MessageThreadTicker();
    ~MessageThreadTicker();

    void start(int intervalMs, std::function<void()> tick);
    void stop();

    // Asks for a tick as soon as the message thread is free: after the call
    // that is running there has returned. Not for the audio thread (it posts
    // a message).
    void poke();

private:
    struct Shared;
    std::shared_ptr<Shared> shared;

    JUCE_DECLARE_NON_COPYABLE(MessageThreadTicker)
};
