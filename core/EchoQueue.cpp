#include "EchoQueue.h"

namespace
{
// Room for a few hundred controller messages before the buffer has to grow.
constexpr int kReservedBytes = 4096;
} // namespace

EchoQueue::EchoQueue()
{
    messages.ensureSize(kReservedBytes);
}

void EchoQueue::push(const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> guard(lock);
    messages.addEvent(message, 0);
    waiting.store(true, std::memory_order_release);
}

// A message whose flag is not seen yet is simply left for the next drain.
bool EchoQueue::tryDrainInto(juce::MidiBuffer& destination)
{
    if (! waiting.load(std::memory_order_acquire))
        return true;

    const std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
    if (! guard.owns_lock())
        return false;

    for (const auto event : messages)
        destination.addEvent(event.data, event.numBytes, event.samplePosition);

    messages.clear(); // keeps the storage for the next messages
    waiting.store(false, std::memory_order_relaxed);
    return true;
}
