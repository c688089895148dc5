// A host's audio thread for a hosted plug-in: blocks of varied sizes (64 to
// 512 samples, about in real time) run on a thread of their own while the
// test's thread goes on as the host's message thread. MIDI messages handed
// over from the test go with the next block.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

class AudioThreadBlocks
{
public:
    // The instance must be prepared for blocks of up to 512 samples.
    AudioThreadBlocks(juce::AudioProcessor& processor, unsigned seed)
        : processor(processor), thread([this, seed] { run(seed); })
    {
    }

    ~AudioThreadBlocks() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    void sendMidi(const juce::MidiMessage& message)
    {
        const std::lock_guard<std::mutex> lock(midiLock);
        pendingMidi.push_back(message);
    }

    int blocks() const { return blockCount.load(); }

    // Waits (the message thread running) until count more blocks have run.
    void waitForBlocks(int count)
    {
        const int target = blocks() + count;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (blocks() < target && std::chrono::steady_clock::now() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    }

    AudioThreadBlocks(const AudioThreadBlocks&) = delete;
    AudioThreadBlocks& operator=(const AudioThreadBlocks&) = delete;

private:
    void run(unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> blockSize(64, 512);
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        std::vector<juce::MidiMessage> messages;
        while (running.load())
        {
            const int samples = blockSize(random);
            {
                const std::lock_guard<std::mutex> lock(midiLock);
                messages.swap(pendingMidi);
            }
            midi.clear();
            for (size_t i = 0; i < messages.size(); ++i)
                midi.addEvent(messages[i], (int) i);
            messages.clear();
            buffer.setSize(2, samples, false, false, true);
            buffer.clear();
            processor.processBlock(buffer, midi);
            ++blockCount;
            std::this_thread::sleep_for(std::chrono::microseconds(samples * 1000000 / 44100));
        }
    }

    juce::AudioProcessor& processor;
    std::mutex midiLock;
    std::vector<juce::MidiMessage> pendingMidi;
    std::atomic<bool> running { true };
    std::atomic<int> blockCount { 0 };
    std::thread thread;
};
