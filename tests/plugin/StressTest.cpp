// Everything at once, as hosts do it: parameter writes (with echoes) from two
// threads, blocks on an audio thread, engine rebuilds and resets, and display
// text reads. Run under ThreadSanitizer in CI; in every build it checks that
// nothing hangs, the output stays finite and every echo arrives exactly once
// and in order.
#include "ProcessorFixture.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kWriters = 2;
constexpr int kEchoesPerWriter = 600;
constexpr int kMinBlocks = 200;
constexpr int kMinRebuilds = 12;

// A writer's n-th echo: its channel names the writer, controller and value
// carry n.
juce::MidiMessage numberedEcho(int writer, int n)
{
    return juce::MidiMessage::controllerEvent(writer + 1, (n >> 7) & 0x7f, n & 0x7f);
}

using StressTest = ProcessorTest;

TEST_F(StressTest, ParametersBlocksRebuildsAndDisplayTextsTogether)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> rebuilds { 0 };
    std::atomic<int> texts { 0 };
    std::atomic<int> nonFinite { 0 };
    std::vector<std::vector<int>> received(kWriters);

    auto runBlock = [&](juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int counter) {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(c, i,
                                 0.5f * std::sin(0.01f * float(counter * buffer.getNumSamples() + i) * float(c + 1)));
        midi.clear();
        midi.addEvent(juce::MidiMessage::controllerEvent(3, 7, counter & 0x7f), 0);
        processor->processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite(buffer.getSample(c, i)))
                    ++nonFinite;
        for (const auto event : midi)
        {
            const auto message = event.getMessage();
            const int writer = message.getChannel() - 1;
            ASSERT_TRUE(message.isController() && writer >= 0 && writer < kWriters);
            received[(size_t) writer].push_back(message.getControllerNumber() * 128 + message.getControllerValue());
        }
    };

    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        for (int counter = 0; ! stop; ++counter)
        {
            runBlock(buffer, midi, counter);
            ++blocks;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    // The writers go on until every kind of work has been done often enough
    // (sanitizer builds are many times slower), within a deadline.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    auto enoughDone = [&] {
        return (blocks >= kMinBlocks && rebuilds >= kMinRebuilds && texts >= kNumParameters) || Clock::now() > deadline;
    };

    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            juce::Random random(1234 + w);
            for (int n = 0; n < kEchoesPerWriter || ! enoughDone(); ++n)
            {
                auto* parameter = processor->getXvqParameter(random.nextInt(kNumParameters));
                const float value = n % 50 == 0 ? -0.5f : n % 71 == 0 ? 2.0f : random.nextFloat();
                parameter->setValueNotifyingHost(value);
                if (n < kEchoesPerWriter)
                    processor->queueOutgoingMidi(numberedEcho(w, n));
                if (n % 16 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });

    std::thread rebuilder([&] {
        const double rates[] = { 48000.0, 44100.0, 96000.0, 88200.0, 192000.0, 32000.0 };
        for (int n = 0; ! stop; ++n)
        {
            if (n % 5 == 4)
                processor->releaseResources();
            processor->prepareToPlay(rates[n % 6], 256);
            ++rebuilds;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    std::thread reader([&] {
        while (! stop)
        {
            for (int i = 0; i < kNumParameters; ++i)
                if (processor->getParameterDisplayText(i).length() >= 0)
                    ++texts;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });

    for (auto& writer : writers)
        writer.join();
    stop = true;
    audio.join();
    rebuilder.join();
    reader.join();

    // What is still queued leaves with the next block.
    processor->prepareToPlay(44100.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    runBlock(buffer, midi, 0);

    EXPECT_EQ(nonFinite.load(), 0);
    EXPECT_GE(blocks.load(), kMinBlocks);
    EXPECT_GE(rebuilds.load(), kMinRebuilds);
    EXPECT_GE(texts.load(), kNumParameters);
    for (int w = 0; w < kWriters; ++w)
    {
        ASSERT_EQ(received[(size_t) w].size(), (size_t) kEchoesPerWriter) << "writer " << w;
        for (int n = 0; n < kEchoesPerWriter; ++n)
            ASSERT_EQ(received[(size_t) w][(size_t) n], n) << "writer " << w;
    }
}

// Programs from every side at once: program changes and controllers by MIDI
// on the audio thread, the host's program and state calls and the editor's
// bank operations on another thread, MIDI map edits on a third. Run under
// ThreadSanitizer in CI; in every build it checks that blocks keep running,
// that the program index stays within the bank and that the state written
// at the end reads back.
TEST_F(StressTest, ProgramsStateAndMidiFromEveryThread)
{
    auto processor = makeProcessor();
    processor->setGlobalSetting(kReceiveMidiProgram, 1);
    processor->setMidiMapEntry(kRepeatRate, { 20, 0, 0, 127, {} });
    processor->prepareToPlay(48000.0, 64);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> outsideTheBank { 0 };
    std::thread audio([&] {
        for (int n = 0; ! stop; ++n)
        {
            runBlock(*processor, { juce::MidiMessage::programChange(1, n % 16),
                                   juce::MidiMessage::controllerEvent(1, 20, n & 0x7f) });
            if (! juce::isPositiveAndBelow(processor->getCurrentProgram(), kNumPrograms))
                ++outsideTheBank;
            ++blocks;
        }
    });

    std::thread learn([&] {
        for (int n = 0; ! stop; ++n)
        {
            processor->setMidiLearnIndex(n % 3 == 0 ? kTreble : -1);
            processor->setMidiMapEntry(kBass, { n % 128, n % 17, 0, 127, {} });
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });

    const auto other = dataFile("other.ZelvinoBank");
    ASSERT_TRUE(processor->saveBank(other.getFullPathName()));
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (int n = 0; n < 40 && Clock::now() < deadline; ++n)
    {
        processor->setCurrentProgram((n * 7) % 128);
        processor->changeProgramName(n % 128, "Name " + juce::String(n));
        EXPECT_EQ(processor->getProgramName(n % 128), "Name " + juce::String(n));
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        processor->setStateInformation(state.getData(), (int) state.getSize());
        processor->storeProgramToSlot(n % 16, "Stored");
        if (n % 10 == 0)
            processor->loadBank(other.getFullPathName());
        if (n % 10 == 5)
            processor->resetBankToInit();
        processor->exportProgramFile(dataFile("export.ZelvinoProgram").getFullPathName());
        processor->importProgramFile(dataFile("export.ZelvinoProgram").getFullPathName());
    }
    while (blocks < 100 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    audio.join();
    learn.join();

    EXPECT_GE(blocks.load(), 100);
    EXPECT_EQ(outsideTheBank.load(), 0);
    EXPECT_TRUE(juce::isPositiveAndBelow(processor->getCurrentProgram(), kNumPrograms));
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    auto restored = makeProcessor();
    restored->setStateInformation(state.getData(), (int) state.getSize());
    EXPECT_EQ(restored->getCurrentProgram(), processor->getCurrentProgram());
}
} // namespace
