#include "MessageThreadTicker.h"

#include <mutex>

struct MessageThreadTicker::Shared : private juce::Timer, private juce::AsyncUpdater
{
    ~Shared() override
    {
        stopTimer();
        cancelPendingUpdate();
    }

    void poke() { triggerAsyncUpdate(); }

    void start(int intervalMs, std::function<void()> newTick)
    {
        {
            const std::lock_guard<std::mutex> guard(tickLock);
            tick = std::move(newTick);
        }
        startTimer(intervalMs);
    }

    void stop()
    {
        stopTimer();
        cancelPendingUpdate();
        const std::lock_guard<std::mutex> guard(tickLock);
        tick = nullptr;
    }

    void timerCallback() override { runTick(); }
    void handleAsyncUpdate() override { runTick(); }

    void runTick()
    {
        const std::lock_guard<std::mutex> guard(tickLock);
        if (tick)
            tick();
    }

    std::mutex tickLock;
    std::function<void()> tick;
};

MessageThreadTicker::MessageThreadTicker() : shared(std::make_shared<Shared>()) {}

// A tick may be running on the message thread right now: stop waits for it,
// and the timer is released on the message thread, after any callback that
// has already begun.
MessageThreadTicker::~MessageThreadTicker()
{
    shared->stop();
    if (juce::MessageManager::existsAndIsCurrentThread())
        return;
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        juce::MessageManager::callAsync([keptUntilHere = std::move(shared)] {});
}

void MessageThreadTicker::start(int intervalMs, std::function<void()> tick)
{
    shared->start(intervalMs, std::move(tick));
}

void MessageThreadTicker::stop()
{
    shared->stop();
}

void MessageThreadTicker::poke()
{
    shared->poke();
}
