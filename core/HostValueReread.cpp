#include "HostValueReread.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <atomic>
#include <mutex>

namespace
{
constexpr int kPollIntervalMs = 30;
// Polls between seeing a request and answering it. A host built on JUCE's
// hosting classes passes a block's output changes to the plug-in's controller
// on a timer of its own (60 Hz) and reads its values from the controller when
// asked: asked at once, it could read them before they arrived.
constexpr int kPollsBeforeReread = 2;
} // namespace

struct HostValueReread::Shared : private juce::Timer
{
    ~Shared() override
    {
        stopTimer();
        setHandler(nullptr);
    }

    void setHandler(Steinberg::FUnknown* unknown)
    {
        Steinberg::Vst::IComponentHandler* newHandler = nullptr;
        if (unknown != nullptr
            && unknown->queryInterface(Steinberg::Vst::IComponentHandler_iid, reinterpret_cast<void**>(&newHandler))
                   != Steinberg::kResultOk)
            newHandler = nullptr;

        Steinberg::Vst::IComponentHandler* oldHandler = nullptr;
        {
            const std::lock_guard<std::mutex> guard(handlerLock);
            oldHandler = handler;
            handler = newHandler;
        }
        if (oldHandler != nullptr)
            oldHandler->release();

        if (newHandler != nullptr)
            startTimer(kPollIntervalMs);
        else
            stopTimer();
    }

    // Requests seen while one waits are answered by one more reread, as late
    // again after the first.
    void timerCallback() override
    {
        const bool newRequest = requested.load(std::memory_order_relaxed) && requested.exchange(false);
        if (pollsLeft == 0)
        {
            if (newRequest)
                pollsLeft = kPollsBeforeReread;
            return;
        }
        requestedAgain = requestedAgain || newRequest;
        if (--pollsLeft > 0)
            return;
        if (requestedAgain)
        {
            requestedAgain = false;
            pollsLeft = kPollsBeforeReread;
        }
        const std::lock_guard<std::mutex> guard(handlerLock);
        if (handler != nullptr)
            handler->restartComponent(Steinberg::Vst::kParamValuesChanged);
    }

    std::mutex handlerLock;
    Steinberg::Vst::IComponentHandler* handler = nullptr; // holds a reference
    std::atomic<bool> requested { false };
    // Message thread only.
    int pollsLeft = 0;
    bool requestedAgain = false;
};

HostValueReread::HostValueReread() : shared(std::make_shared<Shared>()) {}

// The timer may be inside its callback on the message thread right now; the
// handler lock waits for that, and the rest of the state is released on the
// message thread, after any callback that has already begun.
HostValueReread::~HostValueReread()
{
    shared->setHandler(nullptr);
    if (juce::MessageManager::existsAndIsCurrentThread())
        return;
    juce::MessageManager::callAsync([keptUntilHere = std::move(shared)] {});
}

void HostValueReread::setComponentHandler(Steinberg::FUnknown* handler)
{
    shared->setHandler(handler);
}

void HostValueReread::request() noexcept
{
    shared->requested.store(true);
}
