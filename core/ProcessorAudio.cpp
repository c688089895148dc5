// Preparation for a sample rate and the audio block: engine-rate decimation
// by sample and hold, output gain, soft clip and host-tempo following.
#include "EngineInput.h"
#include "EngineRate.h"
#include "PluginProcessor.h"
#include "SoftClip.h"

#include <algorithm>
#include <cmath>

void Zelvino_mk2AudioProcessor::prepareToPlay(double sampleRate, int)
{
    const float rate = engineRateFor(sampleRate);

    const std::unique_lock<std::shared_mutex> guard(engineLock);
    const EngineOwnerScope owner(exclusiveThread);
    holdLength = holdLengthFor(sampleRate, rate);
    blocksExpected = true;

    if (rate == engineRate && engineDue.load())
    {
        buildDueEngine(); // the engine it counted as having: no resend, no echoes
        return;
    }

    if (rate == engineRate && engine != nullptr)
    {
        engineBusy = false; // same engine, same hold cycle
        return;
    }

    // A rebuild, also of an engine that was only due: built once, at this rate.
    engineRate = rate;
    holdCounter = 0;
    engineBusy = true;
    engineDue = false;
    deleteEngine();
    if (! createEngine(engineRate))
        return; // stays busy: blocks play silence until a later prepareToPlay succeeds
    engineBusy = false;

    // The new engine starts from the table defaults: send it every parameter.
    // Steps still waiting from before are older than the values read here.
    clearPendingSteps();
    for (int i = 0; i < kNumParameters; ++i)
        setEngineParameter(i, parameters[(size_t) i]->getStep());
    engineBusy = false;
}

void Zelvino_mk2AudioProcessor::releaseResources()
{
    const std::unique_lock<std::shared_mutex> guard(engineLock);
    const EngineOwnerScope owner(exclusiveThread);
    blocksExpected = false;
    if (engine == nullptr)
        return;

    engineBusy = true;
    engine->reset();
    engineBusy = false;
    applyPendingSteps(); // no block will collect them now
}

void Zelvino_mk2AudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedNoDenormals noDenormals;
    if (lastBlockThread.load(std::memory_order_relaxed) != std::this_thread::get_id())
        lastBlockThread.store(std::this_thread::get_id());
    hostNotifier.blockStarted();
    hostEchoGuard.blockStarted();

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    for (int channel = getTotalNumInputChannels(); channel < std::min(getTotalNumOutputChannels(), numChannels);
         ++channel)
        buffer.clear(channel, 0, numSamples);

    // After this no engine is due any more, so a missing engine means busy.
    const bool dueEngineResolved = ! engineDue.load() || buildDueEngineInBlock();

    const std::shared_lock<std::shared_mutex> guard(engineLock, std::try_to_lock);
    if (! dueEngineResolved || ! guard.owns_lock())
    {
        // The engine is being rebuilt, reset or deleted: a busy block.
        midiMessages.clear();
        outgoingMidi.tryDrainInto(midiMessages);
        writeSilence(buffer);
        return;
    }

    const EngineOwnerScope owner(blockThread);
    if (! engineBusy.load())
    {
        applyPendingSteps();
        applyDeferredProgram();
    }

    // No channel message is longer than three bytes; longer events (system
    // exclusive) would need memory for their copy and are ignored anyway.
    for (const auto event : midiMessages)
        if (event.numBytes <= 3)
            handleIncomingMidi(event.getMessage());

    midiMessages.clear();
    outgoingMidi.tryDrainInto(midiMessages);
    for (const auto event : blockEchoes)
        midiMessages.addEvent(event.data, event.numBytes, event.samplePosition);
    blockEchoes.clear();

    processSamples(buffer);
    updateHostTempo();
    hostNotifier.blockEnded();
}

// The engine runs on one host sample in every holdLength + 1 and its output
// is held over the samples between; the cycle runs on across blocks.
void Zelvino_mk2AudioProcessor::processSamples(juce::AudioBuffer<float>& buffer)
{
    const int numChannels = buffer.getNumChannels();
    if (numChannels == 0)
        return;

    float* left = buffer.getWritePointer(0);
    float* right = numChannels == 2 ? buffer.getWritePointer(1) : nullptr;
    const bool busy = engineBusy.load();
    const float gain = outputGain.load(std::memory_order_relaxed);
    const int numSamples = buffer.getNumSamples();

    // At the engine's own rate (or below it) every sample is an engine sample
    // and the hold cycle stays at its start.
    if (holdLength <= 0 && holdCounter == 0 && ! busy)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            heldLeft = engineInput(left[i]);
            heldRight = right != nullptr ? engineInput(right[i]) : heldLeft;
            runEngineSample();
            left[i] = heldLeft = softClip(heldLeft * gain);
            heldRight = softClip(heldRight * gain);
            if (right != nullptr)
                right[i] = heldRight;
        }
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        if (holdCounter == 0)
        {
            heldLeft = engineInput(left[i]);
            heldRight = right != nullptr ? engineInput(right[i]) : heldLeft;
            if (busy)
            {
                heldLeft = heldRight = 0.0f;
            }
            else
            {
                runEngineSample();
                heldLeft = softClip(heldLeft * gain);
                heldRight = softClip(heldRight * gain);
            }
        }

        if (++holdCounter > holdLength)
            holdCounter = 0;

        left[i] = heldLeft;
        if (right != nullptr)
            right[i] = heldRight;
    }
}

// The engine on the held samples, in place. Should its state ever hold no
// number (no input can put one there now), it is silenced at once and this
// sample counts as silence, instead of every later one being lost.
void Zelvino_mk2AudioProcessor::runEngineSample()
{
    engine->processSample(&heldLeft, &heldRight);
    if (! isFiniteOutput(heldLeft, heldRight))
    {
        engine->clearSignal();
        heldLeft = heldRight = 0.0f;
    }
}

// The host's bypass (the VST3 bypass parameter, VST2's effSetBypass): the
// input passes as it is and incoming MIDI goes nowhere, as in every block.
// Echoes of parameter changes still leave; the engine rests.
void Zelvino_mk2AudioProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int numChannels = buffer.getNumChannels();
    for (int channel = getTotalNumInputChannels(); channel < std::min(getTotalNumOutputChannels(), numChannels);
         ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());

    midiMessages.clear();
    outgoingMidi.tryDrainInto(midiMessages);
}

// Silence on the channels that a block writes: the first, and the second
// when there are exactly two.
void Zelvino_mk2AudioProcessor::writeSilence(juce::AudioBuffer<float>& buffer)
{
    const int numChannels = buffer.getNumChannels();
    if (numChannels > 0)
        buffer.clear(0, 0, buffer.getNumSamples());
    if (numChannels == 2)
        buffer.clear(1, 0, buffer.getNumSamples());
}

// After each block: the host's tempo to the engine, once per change. No
// position, no tempo, a tempo of 0 (or one that is no number) count as 120.
void Zelvino_mk2AudioProcessor::updateHostTempo()
{
    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead == nullptr)
        return;

    double bpm = 120.0;
    if (const auto position = hostPlayHead->getPosition())
        if (const auto hostBpm = position->getBpm())
            bpm = *hostBpm;
    if (bpm == 0.0 || ! std::isfinite(bpm))
        bpm = 120.0;

    if (engine == nullptr || engineBusy.load())
        return;
    if (bpm == lastHostBpm)
        return;

    lastHostBpm = bpm;
    engine->setTempo((float) juce::jlimit(-1.0e6, 1.0e6, bpm)); // the engine keeps 20..300; the cast stays in range
}
