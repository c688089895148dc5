// Controller messages waiting to leave with a block's MIDI output. Any thread
// appends; the audio thread drains. A producer holds the lock only for one
// append, and the audio thread only tries the lock, so it never waits: when
// the queue is in use at that instant, everything stays for the next block.
// Every message is therefore delivered exactly once, in the order in which
// it was appended.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <mutex>

class EchoQueue
{
public:
    EchoQueue();

    // Any thread: appends a message at sample position 0.
    void push(const juce::MidiMessage& message);

    // Audio thread: moves every waiting message into destination, in queue
    // order and at its own sample position. Returns false, and moves nothing,
    // when another thread is appending right now.
    bool tryDrainInto(juce::MidiBuffer& destination);

private:
    std::mutex lock;
    juce::MidiBuffer messages;
    std::atomic<bool> waiting { false }; // messages holds something

    JUCE_DECLARE_NON_COPYABLE(EchoQueue)
};
