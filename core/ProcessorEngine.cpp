// The engine's lifetime and the road of parameter steps to it.
#include "PluginProcessor.h"

#include <cmath>
#include <new>

namespace
{
constexpr int kNoPendingStep = -1;

// Display text is formatted from the value with int conversions; values a
// host or program may leave in a parameter that no conversion can hold get
// no text.
bool isFormattable(float value)
{
    return std::isfinite(value) && std::abs(value) <= 1.0e6f;
}
} // namespace

// Every thread only ever asks whether the owner is itself, and only a thread
// writes its own id, so it always sees its own last write: relaxed order is
// enough.
Zelvino_mk2AudioProcessor::EngineOwnerScope::EngineOwnerScope(std::atomic<std::thread::id>& ownerToSet)
    : owner(ownerToSet)
{
    owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

Zelvino_mk2AudioProcessor::EngineOwnerScope::~EngineOwnerScope()
{
    owner.store(std::thread::id(), std::memory_order_relaxed);
}

bool Zelvino_mk2AudioProcessor::isBlockThread() const noexcept
{
    return blockThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

bool Zelvino_mk2AudioProcessor::isEngineOwner() const noexcept
{
    const auto self = std::this_thread::get_id();
    return blockThread.load(std::memory_order_relaxed) == self
           || exclusiveThread.load(std::memory_order_relaxed) == self;
}

// Caller holds the engine lock exclusively.
bool Zelvino_mk2AudioProcessor::createEngine(float rate)
{
    try
    {
        ++enginesBuilt;
        engine = std::make_unique<TapeEchoHandle>(rate);
    }
    catch (const std::bad_alloc&)
    {
        engine.reset(); // no memory for the tape: the engine stays missing and blocks stay silent
    }
    return engine != nullptr;
}

// Builds the engine that the processor has counted as having since its
// construction: at engineRate, from the table defaults, then every
// parameter's step in index order, as a rebuild sends them. Their echoes left
// when the steps were set. Caller holds the engine lock exclusively, as the
// engine's owner, with engineDue set.
void Zelvino_mk2AudioProcessor::buildDueEngine()
{
    engineBusy = true;
    engineDue = false;
    if (! createEngine(engineRate))
        return; // stays busy, as after a failed rebuild

    // Steps still waiting are older than the values read here.
    clearPendingSteps();
    for (int i = 0; i < kNumParameters; ++i)
        if (const int step = parameters[(size_t) i]->getStep(); (unsigned) step <= 127u)
            engine->setParameter(i, step);
    engineBusy = false;
}

// The first block of a host that plays without preparing builds the engine:
// the one allocation on the audio thread, and only for such a host. Never
// waits: while another thread holds the lock, the block counts as busy (false).
bool Zelvino_mk2AudioProcessor::buildDueEngineInBlock()
{
    const std::unique_lock<std::shared_mutex> guard(engineLock, std::try_to_lock);
    if (! guard.owns_lock())
        return false;
    const EngineOwnerScope owner(exclusiveThread);
    if (engineDue.load())
        buildDueEngine();
    return true;
}

// Caller holds the engine lock exclusively, with engineBusy set.
void Zelvino_mk2AudioProcessor::deleteEngine()
{
    engine.reset();
}

// Steps set on another thread than the engine's holder wait in their slot
// while blocks are expected, and the audio thread hands them over at the start
// of its next block. With no blocks expected nobody would collect them, so the
// setting thread applies them itself under the exclusive lock; that lock is
// never taken while blocks run, so it never silences one.
void Zelvino_mk2AudioProcessor::setEngineParameter(int index, int step)
{
    if ((unsigned) step > 127u || ! juce::isPositiveAndBelow(index, kNumParameters))
        return;
    if (engineBusy.load())
        return;

    if (engineDue.load())
    {
        // The engine gets every parameter's step when it is built; the value
        // was stored before this load, so the build reads it.
    }
    else if (isEngineOwner())
    {
        engine->setParameter(index, step);
    }
    else
    {
        pendingSteps[(size_t) index].store(step);
        stepsPending.store(true);
        if (! blocksExpected.load())
            applyPendingStepsNow();
    }

    queueControllerEcho(index, step);
}

// Caller holds the engine lock (shared as the block thread, or exclusively)
// and the engine exists. The flag is raised after a slot is written, so a
// step whose flag this call does not see is seen by the next call.
void Zelvino_mk2AudioProcessor::applyPendingSteps()
{
    if (! stepsPending.load(std::memory_order_relaxed) || ! stepsPending.exchange(false))
        return;

    for (int i = 0; i < kNumParameters; ++i)
    {
        auto& slot = pendingSteps[(size_t) i];
        if (slot.load(std::memory_order_relaxed) == kNoPendingStep)
            continue;
        const int step = slot.exchange(kNoPendingStep);
        if (step != kNoPendingStep)
            engine->setParameter(i, step);
    }
}

void Zelvino_mk2AudioProcessor::clearPendingSteps()
{
    stepsPending.store(false);
    for (auto& slot : pendingSteps)
        slot.store(kNoPendingStep);
}

void Zelvino_mk2AudioProcessor::applyPendingStepsNow()
{
    const std::unique_lock<std::shared_mutex> guard(engineLock);
    const EngineOwnerScope owner(exclusiveThread);
    if (engine != nullptr && ! engineBusy.load())
        applyPendingSteps();
}

juce::String Zelvino_mk2AudioProcessor::getParameterDisplayText(int index)
{
    const auto* parameter = getXvqParameter(index);
    if (parameter == nullptr)
        return {};

    const float value = parameter->getValue();
    if (! isFormattable(value))
        return {};

    // The text of the repeat rate depends on the engine's mode and sync: a
    // due engine is built for it (never on the block's thread: a block has
    // built it already).
    if (engineDue.load())
    {
        const std::unique_lock<std::shared_mutex> guard(engineLock);
        const EngineOwnerScope owner(exclusiveThread);
        if (engineDue.load())
            buildDueEngine();
    }

    char text[128] = {};
    readEngine([&](TapeEchoHandle& e) { e.getParameterText(index, value, text); });
    text[sizeof(text) - 1] = 0;
    return juce::String::fromUTF8(text);
}

float Zelvino_mk2AudioProcessor::getMeterLevel()
{
    float level = 0.0f;
    readEngine([&level](TapeEchoHandle& e) { level = e.getOutputLevel(); });
    return level;
}

void Zelvino_mk2AudioProcessor::queueOutgoingMidi(const juce::MidiMessage& message)
{
    if (isBlockThread())
        blockEchoes.addEvent(message, 0);
    else
        outgoingMidi.push(message);
}
