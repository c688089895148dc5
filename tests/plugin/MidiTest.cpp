// Incoming MIDI and the controller echo, driven through processBlock as a
// host drives them: controller windows, channels, shared controllers, learn,
// program changes, and where and when echoes leave.
#include "ProcessorFixture.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

namespace
{
using Message = juce::MidiMessage;

std::vector<uint8_t> echo(int status, int controller, int value)
{
    return { uint8_t(status), uint8_t(controller), uint8_t(value) };
}

class MidiTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        processor = makeProcessor();
        processor->prepareToPlay(44100.0, 64);
        runBlock(*processor); // the echoes of nothing: no controller is assigned yet
    }

    void map(int index, int cc, int channel = 0, int min = 0, int max = 127)
    {
        processor->setMidiMapEntry(index, { cc, channel, min, max, {} });
    }

    int step(int index) const { return processor->getXvqParameter(index)->getStep(); }
    float value(int index) const { return processor->getXvqParameter(index)->getValue(); }

    std::unique_ptr<Processor> processor;
};

// The window [min, max] of controller values spans the parameter's range.
TEST_F(MidiTest, ControllerWindowsScaleHoldAndInvert)
{
    const struct
    {
        int min, max, controllerValue, v;
    } cases[] = {
        { 0, 127, 0, 0 },     { 0, 127, 64, 64 },  { 0, 127, 127, 127 }, { 0, 64, 32, 63 },    { 0, 64, 64, 127 },
        { 0, 64, 100, 127 },  { 32, 96, 0, 0 },    { 32, 96, 32, 0 },    { 32, 96, 33, 1 },    { 32, 96, 64, 63 },
        { 32, 96, 127, 127 }, { 127, 0, 0, 127 },  { 127, 0, 127, 0 },   { 100, 20, 10, 127 }, { 100, 20, 20, 127 },
        { 100, 20, 64, 58 },  { 100, 20, 100, 0 }, { 100, 20, 120, 0 },
    };
    for (const auto& c : cases)
    {
        map(kRepeatRate, 20, 0, c.min, c.max);
        runBlock(*processor, { Message::controllerEvent(1, 20, c.controllerValue) });
        EXPECT_EQ(value(kRepeatRate), float(c.v) / 127.0f)
            << "window " << c.min << ".." << c.max << " controller " << c.controllerValue;
    }

    // With the whole range, switches turn on and the mode selector reaches
    // 11 only at 127.
    map(kSyncSwitch, 21);
    map(kModeSelect, 22);
    runBlock(*processor, { Message::controllerEvent(1, 21, 126), Message::controllerEvent(1, 22, 126) });
    EXPECT_EQ(step(kSyncSwitch), 0);
    EXPECT_EQ(step(kModeSelect), 10);
    runBlock(*processor, { Message::controllerEvent(1, 21, 127), Message::controllerEvent(1, 22, 127) });
    EXPECT_EQ(step(kSyncSwitch), 1);
    EXPECT_EQ(step(kModeSelect), 11);
}

TEST_F(MidiTest, ChannelsAndControllersShareAsTheMapSays)
{
    map(kRepeatRate, 7);   // any channel
    map(kIntensity, 7, 5); // channel 5 only
    map(kEchoVolume, 8);
    for (int channel = 1; channel <= 16; ++channel)
    {
        runBlock(*processor, { Message::controllerEvent(channel, 7, channel) });
        EXPECT_EQ(step(kRepeatRate), channel);
        EXPECT_EQ(step(kIntensity), channel == 5 ? 5 : parameterInfo[kIntensity].defaultValue) << channel;
        if (channel == 5)
            processor->getXvqParameter(kIntensity)->setValue(valueOfStep(parameterInfo[kIntensity].defaultValue, 127));
    }
    EXPECT_EQ(step(kEchoVolume), parameterInfo[kEchoVolume].defaultValue);

    // An empty window ends the scan: neither it nor any later entry moves.
    map(kRepeatRate, 7, 0, 50, 50);
    map(kIntensity, 7);
    runBlock(*processor, { Message::controllerEvent(1, 7, 99) });
    EXPECT_EQ(step(kRepeatRate), 16);
    EXPECT_EQ(step(kIntensity), parameterInfo[kIntensity].defaultValue);

    // Other messages are ignored.
    map(kRepeatRate, 7);
    runBlock(*processor,
             { Message::noteOn(1, 7, (uint8_t) 99), Message::pitchWheel(1, 99), Message::aftertouchChange(1, 7, 99) });
    EXPECT_EQ(step(kRepeatRate), 16);
}

// While learning, every controller message rewrites the entry (controller
// and channel) and moves the parameter at once.
TEST_F(MidiTest, LearnTakesEveryControllerUntilTheMenuEndsIt)
{
    processor->setMidiLearnIndex(kTreble);
    runBlock(*processor, { Message::controllerEvent(3, 40, 10), Message::controllerEvent(4, 41, 90) });
    auto entry = processor->getMidiMapEntry(kTreble);
    EXPECT_EQ(entry.cc, 41);
    EXPECT_EQ(entry.channel, 4);
    EXPECT_EQ(entry.min, 0);
    EXPECT_EQ(entry.max, 127);
    EXPECT_EQ(step(kTreble), 90);

    processor->setMidiLearnIndex(-1);
    runBlock(*processor, { Message::controllerEvent(4, 42, 5), Message::controllerEvent(3, 41, 6),
                           Message::controllerEvent(4, 41, 7) });
    entry = processor->getMidiMapEntry(kTreble);
    EXPECT_EQ(entry.cc, 41);
    EXPECT_EQ(entry.channel, 4);
    EXPECT_EQ(step(kTreble), 7);

    for (const int outside : { 39, 1000, -2 })
    {
        processor->setMidiLearnIndex(outside);
        runBlock(*processor, { Message::controllerEvent(1, 50, 1) });
    }
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_NE(processor->getMidiMapEntry(i).cc, 50) << i;
}

// An echo carries the parameter's step on the entry's controller; changes
// caused by incoming MIDI leave with the same block, others with the next.
TEST_F(MidiTest, EchoesLeaveInTheRightBlockWithTheStepAsValue)
{
    map(kEchoVolume, 74);
    map(kBass, 75, 16);
    map(kSyncSwitch, 76, 3);

    const auto sent = runBlock(*processor, { Message::controllerEvent(9, 74, 100), Message::controllerEvent(16, 75, 64),
                                             Message::controllerEvent(3, 76, 127) });
    EXPECT_EQ(sent, (MidiBytes { echo(0xB0, 74, 100), echo(0xBF, 75, 64), echo(0xB2, 76, 1) }));

    processor->getXvqParameter(kEchoVolume)->setValue(valueOfStep(20, 127));
    std::thread([&] { processor->getXvqParameter(kBass)->setValue(valueOfStep(21, 127)); }).join();
    const auto next = runBlock(*processor, { Message::controllerEvent(9, 74, 5) });
    EXPECT_EQ(next, (MidiBytes { echo(0xB0, 74, 20), echo(0xBF, 75, 21), echo(0xB0, 74, 5) }));
    EXPECT_TRUE(runBlock(*processor).empty());
}

// A damaged map may hold any integers: a controller or channel outside the
// MIDI range is never echoed, and never matches incoming messages.
TEST_F(MidiTest, EntriesOutsideTheMidiRangeNeverEcho)
{
    map(kEchoVolume, 135); // would echo as controller 7
    map(kBass, 7, 99);
    map(kTreble, 7, -1);
    map(kReverbVolume, INT_MIN);
    processor->getXvqParameter(kEchoVolume)->setValue(0.5f);
    processor->getXvqParameter(kBass)->setValue(0.5f);
    processor->getXvqParameter(kTreble)->setValue(0.5f);
    processor->getXvqParameter(kReverbVolume)->setValue(0.5f);
    EXPECT_TRUE(
        runBlock(*processor, { Message::controllerEvent(1, 7, 1), Message::controllerEvent(16, 7, 1) }).empty());
    EXPECT_EQ(step(kBass), 63);
}

TEST_F(MidiTest, ProgramChangesFollowTheReceiveSettingAndEchoInTheSameBlock)
{
    map(kModeSelect, 30);
    map(kReverbVolume, 31, 2);

    runBlock(*processor, { Message::programChange(1, 3) });
    EXPECT_EQ(processor->getCurrentProgram(), 0) << "glb_rpc is off by default";

    processor->setGlobalSetting(kReceiveMidiProgram, 1);
    const auto sent = runBlock(*processor, { Message::programChange(7, 3) }); // "Just springs"
    EXPECT_EQ(processor->getCurrentProgram(), 3);
    EXPECT_EQ(step(kModeSelect), 11);
    EXPECT_EQ(step(kReverbVolume), 27);
    // Every default first, then the program's steps.
    EXPECT_EQ(sent, (MidiBytes { echo(0xB0, 30, 6), echo(0xB1, 31, 16), echo(0xB0, 30, 11), echo(0xB1, 31, 27) }));

    processor->getXvqParameter(kModeSelect)->setValue(0.0f);
    runBlock(*processor);
    EXPECT_TRUE(runBlock(*processor, { Message::programChange(1, 3) }).empty()) << "the current program stays";
    EXPECT_EQ(step(kModeSelect), 0);

    // Program numbers arrive as raw data bytes too.
    const uint8_t outside[] = { 0xC0, 0x85 };
    juce::AudioBuffer<float> buffer(2, 16);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent(outside, 2, 0);
    processor->processBlock(buffer, midi);
    EXPECT_EQ(processor->getCurrentProgram(), 3);
}

// A program change on the audio thread never waits for the program lock:
// while another thread holds it, the index moves and the program follows at
// the start of the next block.
TEST_F(MidiTest, AProgramChangeThatFindsTheProgramLockTakenIsAppliedByTheNextBlock)
{
    processor->setGlobalSetting(kReceiveMidiProgram, 1);
    auto& lock = ProcessorTestAccess::programLock(*processor);

    lock.enter();
    std::thread([&] { runBlock(*processor, { Message::programChange(1, 8) }); }).join();
    lock.exit();
    EXPECT_EQ(processor->getCurrentProgram(), 8);
    EXPECT_EQ(step(kIntensity), parameterInfo[kIntensity].defaultValue);
    runBlock(*processor);
    EXPECT_EQ(step(kIntensity), 127);

    // Deferred, then overtaken by another selection: the later one stands.
    lock.enter();
    std::thread([&] { runBlock(*processor, { Message::programChange(1, 3) }); }).join();
    lock.exit();
    processor->setCurrentProgram(1); // "EchoGamma": intensity 76
    runBlock(*processor);
    EXPECT_EQ(processor->getCurrentProgram(), 1);
    EXPECT_EQ(step(kIntensity), 76);
    EXPECT_EQ(step(kModeSelect), parameterInfo[kModeSelect].defaultValue);
}

// While the engine is rebuilt, incoming MIDI is lost: no program change, no
// learn, no parameter change.
TEST_F(MidiTest, ABusyEngineDropsIncomingMidi)
{
    processor->setGlobalSetting(kReceiveMidiProgram, 1);
    processor->setMidiLearnIndex(kTreble);
    map(kRepeatRate, 7);
    ProcessorTestAccess::engineBusy(*processor) = true;
    runBlock(*processor, { Message::programChange(1, 8), Message::controllerEvent(1, 7, 1) });
    ProcessorTestAccess::engineBusy(*processor) = false;
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    EXPECT_EQ(processor->getMidiMapEntry(kTreble).cc, -1);
    EXPECT_EQ(step(kRepeatRate), parameterInfo[kRepeatRate].defaultValue);
}

// Abort while controllers keep arriving on the audio thread: the entry ends
// exactly as it was before learning, every time, and stays so. A learn write
// that the audio thread began with the old index must not land after the
// restore. Run under ThreadSanitizer in CI as well.
TEST_F(MidiTest, AbortRestoresTheEntryWhileLearnMessagesArriveOnTheAudioThread)
{
    using Clock = std::chrono::steady_clock;
    const MidiMapEntry backup { 12, 3, 5, 100, {} };
    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };
    std::thread audio([&] {
        for (int n = 0; ! stop; ++n)
        {
            // Controllers 20..119, never the backup's 12.
            runBlock(*processor, { Message::controllerEvent(1 + n % 16, 20 + n % 100, n & 0x7f),
                                   Message::controllerEvent(1 + (n + 5) % 16, 20 + (n + 50) % 100, 1) });
            ++blocks;
        }
    });
    const auto waitForBlocks = [&](long count) {
        const long target = blocks.load() + count;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (blocks.load() < target && Clock::now() < deadline)
            std::this_thread::yield();
    };
    const auto sameAsBackup = [&] {
        const auto e = processor->getMidiMapEntry(kTreble);
        return e.cc == backup.cc && e.channel == backup.channel && e.min == backup.min && e.max == backup.max;
    };

    int roundsThatLearnt = 0;
    for (int round = 0; round < 300; ++round)
    {
        processor->setMidiMapEntry(kTreble, backup);
        processor->setMidiLearnIndex(kTreble);
        waitForBlocks(1 + round % 3);
        roundsThatLearnt += sameAsBackup() ? 0 : 1;
        processor->abortMidiLearn(kTreble, backup);
        ASSERT_EQ(processor->getMidiLearnIndex(), -1);
        ASSERT_TRUE(sameAsBackup()) << "round " << round << ": restore overwritten at once";
        waitForBlocks(2);
        ASSERT_TRUE(sameAsBackup()) << "round " << round << ": a learn write landed after the restore";
    }
    stop = true;
    audio.join();
    EXPECT_GT(roundsThatLearnt, 0) << "the audio thread never learnt: the test proved nothing";
}
} // namespace
