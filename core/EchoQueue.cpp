#include "EchoQueue.h"

namespace
{
// Room for a few hundred controller messages before the buffer has to grow.
constexpr int kReservedBytes = 4096;
}

EchoQueue::EchoQueue()
{
    messages.ensureSize(kReservedBytes);
}

void EchoQueue::push(const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> guard(lock);
    messages.addEvent(message, 0);
}

bool EchoQueue::tryDrainInto(juce::MidiBuffer& destination)
{
    const std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
    if (! guard.owns_lock())
        return false;

    for (const auto event : messages)
        destination.addEvent(event.data, event.numBytes, event.samplePosition);

    messages.clear(); // keeps the storage for the next messages
    return true;
}
