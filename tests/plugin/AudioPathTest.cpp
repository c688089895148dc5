// The audio block: decimation by sample and hold at every host rate, the
// engine rebuild with its resend of all steps, channel layouts, busy blocks,
// MIDI in and out, and the hand-over of steps set on other threads.
#include "CompareSamples.h"
#include "ProcessorFixture.h"
#include "TestSignal.h"

#include <cstring>
#include <thread>

namespace
{
// Runs the processor over the channels in place, in blocks whose sizes cycle
// through blockSizes.
void processInBlocks(Processor& processor, std::vector<std::vector<float>*> channels,
                     const std::vector<int>& blockSizes)
{
    // The first channel sets the length, so every channel must hold at least that many samples and
    // the list must not be empty.
    const int numSamples = (int) channels[0]->size();
    std::vector<float*> pointers(channels.size());
    size_t nextSize = 0;
    for (int start = 0; start < numSamples;)
    {
        // Block sizes cycle, and the last block is cut to what remains. For 1000 samples with
        // kOddBlocks the blocks are 1, 7, 64, 333 and 2, which make 407, and then 593 in place of
        // 1023.
        const int length = std::min(blockSizes[nextSize++ % blockSizes.size()], numSamples - start);
        for (size_t c = 0; c < channels.size(); ++c)
            pointers[c] = channels[c]->data() + start;
        // The buffer refers to the vectors' own memory, so the processor writes its output
        // straight into the caller's channels.
        juce::AudioBuffer<float> block(pointers.data(), (int) pointers.size(), length);
        // Each block gets a fresh, empty MidiBuffer, and whatever the processor puts into it is
        // dropped.
        juce::MidiBuffer midi;
        processor.processBlock(block, midi);
        start += length;
    }
}

// Sizes of 1, 2 and odd numbers put block boundaries at changing positions inside the hold cycle,
// so a hold that broke at a boundary would show.
const std::vector<int> kOddBlocks { 1, 7, 64, 333, 2, 1023, 13 };

class AudioPathTest : public ProcessorTest
{
protected:
    // The processor's stereo output for the test signal, and the reference's.
    void compareWithReference(Processor& processor, double rate, const ParameterSteps& steps,
                              const std::vector<int>& blocks, double seconds = 0.25)
    {
        // The signal lasts rate * seconds samples, so 48000 Hz at the default 0.25 s gives 12000.
        // The expected copy goes through the reference in one call, while the processor gets the
        // same signal in the given blocks.
        auto signal = makeTestSignal(rate, int(rate * seconds));
        auto expected = signal;
        ReferencePath reference(rate, steps);
        reference.process(expected.left.data(), expected.right.data(), (int) expected.left.size());

        processInBlocks(processor, { &signal.left, &signal.right }, blocks);
        // firstDifference must give -1, meaning the two match at every sample; each message names
        // the rate that failed.
        EXPECT_EQ(firstDifference(signal.left, expected.left), -1) << "left at " << rate;
        EXPECT_EQ(firstDifference(signal.right, expected.right), -1) << "right at " << rate;
        // The processed signal is kept so that a test can look at it after the comparison.
        output = signal;
    }

    StereoSignal output;
};

class DecimationTest : public AudioPathTest, public ::testing::WithParamInterface<double>
{
};

TEST_P(DecimationTest, MatchesTheEngineDrivenDirectlyAcrossOddBlocks)
{
    const double rate = GetParam();
    auto processor = makeProcessor();
    // The same steps go to the processor before preparing and to the reference, so the two should
    // agree exactly.
    setSteps(*processor, deterministicSteps());
    processor->prepareToPlay(rate, 4096);
    compareWithReference(*processor, rate, deterministicSteps(), kOddBlocks);

    // Each engine sample fills holdLength + 1 host samples, also across block
    // boundaries, and successive engine samples do differ.
    const int period = std::max(1, holdLengthFor(rate, engineRateFor(rate)) + 1);
    // period is holdLength + 1, at least 1. A rate whose hold length is -1, such as 32000 in the
    // test below, gives a period of 1, so every sample is checked against itself.
    const auto& left = output.left;
    int changes = 0;
    for (size_t k = 0; k < left.size(); ++k)
    {
        // k - k % period is the first sample of k's hold group. With period 2, sample 5 must equal
        // sample 4, and this holds even where the group spans two blocks.
        ASSERT_EQ(left[k], left[k - k % (size_t) period]) << "sample " << k;
        // A change is counted only at a group start whose value differs from the previous group's
        // first sample.
        if (k >= (size_t) period && k % (size_t) period == 0 && left[k] != left[k - (size_t) period])
            ++changes;
    }
    // More than half the groups must differ from the one before, so a constant output cannot pass
    // as a correct hold.
    EXPECT_GT(changes, (int) (left.size() / (size_t) period) / 2);
}

INSTANTIATE_TEST_SUITE_P(HostRates, DecimationTest,
                         ::testing::Values(32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 100000.0, 192000.0, 384000.0));

// A new engine starts from the table defaults; only the resend gives it the
// parameters' steps.
TEST_F(AudioPathTest, RebuildResendsEveryStep)
{
    auto processor = makeProcessor();
    setSteps(*processor, deterministicSteps());
    processor->prepareToPlay(48000.0, 512);
    // After preparing, no parameter has a step waiting (-1), so the steps set earlier must already
    // be in the engine.
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, i), -1);
    compareWithReference(*processor, 48000.0, deterministicSteps(), { 512 });

    // The same signal is run through the reference with the default steps. Output that differs
    // from it shows that the resent steps, not the defaults, shaped the sound.
    auto withDefaults = makeTestSignal(48000.0, (int) output.left.size());
    ReferencePath reference(48000.0, defaultSteps());
    reference.process(withDefaults.left.data(), withDefaults.right.data(), (int) withDefaults.left.size());
    EXPECT_NE(firstDifference(output.left, withDefaults.left), -1);
}

TEST_F(AudioPathTest, SameEngineRateKeepsTheEngineAndTheHoldCycle)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 512);
    // Engine identity is compared by pointer, so an equal pointer means no rebuild took place.
    auto* first = ProcessorTestAccess::engine(*processor);

    const struct
    {
        double rate;
        int holdLength;
    } sameEngine[] = { { 44100.0, 0 }, { 32000.0, -1 }, { 88200.0, 1 } };
    for (const auto& step : sameEngine)
    {
        processor->prepareToPlay(step.rate, 512);
        EXPECT_EQ(ProcessorTestAccess::engine(*processor), first);
        EXPECT_EQ(ProcessorTestAccess::holdLength(*processor), step.holdLength);
    }

    processor->prepareToPlay(48000.0, 512);
    auto* rebuilt = ProcessorTestAccess::engine(*processor);
    // Moving to 48000 Hz rebuilds the engine and starts the hold counter again at 0.
    EXPECT_EQ(ProcessorTestAccess::holdCounter(*processor), 0);

    processor->prepareToPlay(96000.0, 512);
    juce::AudioBuffer<float> odd(2, 3);
    odd.clear();
    juce::MidiBuffer midi;
    // A three-sample block at 96000 Hz, where the hold length is 1 and pairs of samples share one
    // value, ends halfway through a pair.
    processor->processBlock(odd, midi); // leaves the cycle in the middle of a pair
    EXPECT_EQ(ProcessorTestAccess::holdCounter(*processor), 1);

    for (const double rate : { 96000.0, 192000.0 })
    {
        processor->prepareToPlay(rate, 512);
        EXPECT_EQ(ProcessorTestAccess::engine(*processor), rebuilt);
        // Preparing again at a rate that keeps the engine keeps the counter too, so the next block
        // carries on mid-pair rather than restarting the cycle.
        EXPECT_EQ(ProcessorTestAccess::holdCounter(*processor), 1);
    }
    // At 192000 Hz the hold length is 3, so each engine sample fills 4 host samples.
    EXPECT_EQ(ProcessorTestAccess::holdLength(*processor), 3);
}

TEST_F(AudioPathTest, OneChannelFeedsTheEngineTheSameSampleOnBothInputs)
{
    auto processor = makeProcessor();
    // One input and one output channel make the processor take its mono path.
    processor->setPlayConfigDetails(1, 1, 96000.0, 512);
    setSteps(*processor, deterministicSteps());
    processor->prepareToPlay(96000.0, 512);

    auto signal = makeTestSignal(96000.0, 20000);
    auto expected = signal.left;
    // The reference gets no right channel here; its output is the expectation for the mono path.
    ReferencePath(96000.0, deterministicSteps()).process(expected.data(), nullptr, (int) expected.size());
    processInBlocks(*processor, { &signal.left }, kOddBlocks);
    EXPECT_EQ(firstDifference(signal.left, expected), -1);
}

// With more than two channels only the first is written; channels beyond
// the inputs are cleared first, the others keep their input.
TEST_F(AudioPathTest, MoreThanTwoChannelsWriteOnlyTheFirst)
{
    // Hosts are offered mono and stereo only, but a buffer may still come
    // with more channels than the layout has.
    auto processor = makeProcessor();
    setSteps(*processor, deterministicSteps());
    processor->prepareToPlay(48000.0, 512);

    auto signal = makeTestSignal(48000.0, 10000);
    // A constant third channel at 0.7 makes any write to it show.
    std::vector<float> third(signal.left.size(), 0.7f);
    auto expected = signal.left;
    ReferencePath(48000.0, deterministicSteps()).process(expected.data(), nullptr, (int) expected.size());
    const auto right = signal.right;

    processInBlocks(*processor, { &signal.left, &signal.right, &third }, kOddBlocks);
    EXPECT_EQ(firstDifference(signal.left, expected), -1);
    // The right channel and the third must come back exactly as they went in.
    EXPECT_EQ(firstDifference(signal.right, right), -1);
    EXPECT_EQ(firstDifference(third, std::vector<float>(third.size(), 0.7f)), -1);
}

TEST_F(AudioPathTest, MonoAndStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool supported;
    };
    // Only pairings of mono and stereo pass; any other set on either side, or a disabled input, is
    // refused.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), true },
        { Set::stereo(), Set::create5point1(), false },
        { Set::discreteChannels(3), Set::stereo(), false },
        { Set::stereo(), Set::discreteChannels(64), false },
        { Set::disabled(), Set::stereo(), false },
    };
    auto processor = makeProcessor();
    for (const auto& c : cases)
    {
        // Each case offers exactly one input bus and one output bus.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.in);
        layout.outputBuses.add(c.out);
        EXPECT_EQ(processor->checkBusesLayoutSupported(layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

// A block that cannot have the engine (a rebuild holds it) plays exact zeros,
// drops incoming MIDI and still sends the waiting echoes.
TEST_F(AudioPathTest, BlocksWhileTheEngineIsHeldGiveExactZeros)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(96000.0, 512);
    const auto echo = juce::MidiMessage::controllerEvent(1, 74, 100);
    // The echo is queued before the block, so it is waiting when the engine cannot be had.
    processor->queueOutgoingMidi(echo);

    juce::AudioBuffer<float> buffer(2, 301);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.5f, buffer.getNumSamples());
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), 5);

    {
        // The exclusive lock stands in for a rebuild. processBlock runs on another thread because
        // locking a std::shared_mutex that the calling thread already owns is undefined behaviour.
        const std::unique_lock<std::shared_mutex> rebuild(ProcessorTestAccess::engineLock(*processor));
        // join() waits for the block to finish before the lock is released, so the block sees the
        // engine held from start to end.
        std::thread([&] { processor->processBlock(buffer, midi); }).join();
    }

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_EQ(buffer.getSample(c, i), 0.0f) << "channel " << c << " sample " << i;
    // Only the echo is left; the incoming controller at sample 5 was dropped.
    ASSERT_EQ(midi.getNumEvents(), 1);
    const auto sent = *midi.begin();
    EXPECT_EQ(sent.samplePosition, 0);
    EXPECT_EQ(sent.getMessage().getRawDataSize(), 3);
    // The three raw bytes are compared, not just the message type.
    EXPECT_EQ(std::memcmp(sent.data, echo.getRawData(), 3), 0);
}

TEST_F(AudioPathTest, ABusyEngineGivesExactZerosNotTheClippedInput)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 512);
    // The busy flag is set directly. Without the zeroing rule the 0.5 input would come back,
    // clipped or not.
    ProcessorTestAccess::engineBusy(*processor) = true;

    juce::AudioBuffer<float> buffer(2, 64);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.5f, buffer.getNumSamples());
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    // The flag is cleared again before the checks, so the processor is left in its normal state.
    ProcessorTestAccess::engineBusy(*processor) = false;

    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(buffer.getMagnitude(c, 0, buffer.getNumSamples()), 0.0f) << "channel " << c;
}

TEST_F(AudioPathTest, IncomingMidiNeverLeavesAndEchoesLeaveAtSampleZeroInOrder)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 512);
    const auto first = juce::MidiMessage::controllerEvent(1, 20, 1);
    const auto second = juce::MidiMessage::controllerEvent(16, 21, 2);
    processor->queueOutgoingMidi(first);
    processor->queueOutgoingMidi(second);

    juce::AudioBuffer<float> buffer(2, 128);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), 10);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), 20);
    processor->processBlock(buffer, midi);

    std::vector<juce::MidiMessage> sent;
    // Each event in the output must sit at sample 0, and the queued order must be kept.
    for (const auto event : midi)
    {
        EXPECT_EQ(event.samplePosition, 0);
        sent.push_back(event.getMessage());
    }
    // Two events means the incoming note and controller were not passed through.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].getDescription() == first.getDescription());
    EXPECT_TRUE(sent[1].getDescription() == second.getDescription());

    midi.clear();
    // With no echoes left, an incoming note-off must leave the buffer empty.
    midi.addEvent(juce::MidiMessage::noteOff(1, 60), 3);
    processor->processBlock(buffer, midi);
    EXPECT_TRUE(midi.isEmpty());
}

// While blocks are expected a step from another thread waits for the next
// block and is in the engine before its first sample; otherwise it goes to
// the engine at once.
TEST_F(AudioPathTest, StepsFromOtherThreadsReachTheEngineAtTheNextBlock)
{
    auto processor = makeProcessor();
    auto* intensity = processor->getXvqParameter(kIntensity);

    intensity->setValue(0.5f);
    // Before preparing, no blocks are expected, so setValue hands the step to the engine at once
    // and nothing waits.
    EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, kIntensity), -1);

    processor->prepareToPlay(44100.0, 512);
    setSteps(*processor, deterministicSteps());
    // Once prepared, the step from setSteps waits as 90 until a block collects it.
    EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, kIntensity), 90);
    compareWithReference(*processor, 44100.0, deterministicSteps(), kOddBlocks);
    // The blocks of the comparison took the waiting step.
    EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, kIntensity), -1);

    intensity->setValue(0.25f);
    EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, kIntensity), 31);
    // After releaseResources, the waiting step is no longer pending, and a later setValue goes
    // straight to the engine again.
    processor->releaseResources(); // no block will come to collect it
    EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, kIntensity), -1);
    intensity->setValue(0.5f);
    EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, kIntensity), -1);
}

TEST_F(AudioPathTest, ReleasingKeepsTheEngineBuilt)
{
    auto processor = makeProcessor();
    setSteps(*processor, deterministicSteps());
    processor->prepareToPlay(48000.0, 512);
    auto* engine = ProcessorTestAccess::engine(*processor);
    auto signal = makeTestSignal(48000.0, 4800);
    processInBlocks(*processor, { &signal.left, &signal.right }, { 480 });
    processor->releaseResources();
    // Releasing does not destroy the engine; the same pointer survives.
    EXPECT_EQ(ProcessorTestAccess::engine(*processor), engine);

    processor->prepareToPlay(48000.0, 512);
    // A single 4800-sample block, larger than the 512 given to prepareToPlay, must still give
    // finite samples on both channels.
    juce::AudioBuffer<float> buffer(2, 4800);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(c, i)));
}
} // namespace
