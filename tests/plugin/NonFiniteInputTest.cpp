// Input samples that are no number, infinite or absurdly large, as a broken
// plug-in before this one may send: they count as silence or are held within
// range, and the output stays finite and alive through what a host does next.
// An engine whose state holds no number anyway is silenced within the block.
#include "CompareSamples.h"
#include "ProcessorFixture.h"
#include "TestSignal.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
constexpr int kBlockSize = 256;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

void processInBlocks(Processor& processor, StereoSignal& signal)
{
    const int numSamples = (int) signal.left.size();
    for (int start = 0; start < numSamples; start += kBlockSize)
    {
        float* channels[] = { signal.left.data() + start, signal.right.data() + start };
        juce::AudioBuffer<float> block(channels, 2, std::min(kBlockSize, numSamples - start));
        juce::MidiBuffer midi;
        processor.processBlock(block, midi);
    }
}

// The output of `seconds` of the test signal: finite everywhere, and with
// sound in it (not silenced for good).
::testing::AssertionResult playsFinitelyAndAudibly(Processor& processor, double rate, double seconds)
{
    auto signal = makeTestSignal(rate, int(rate * seconds));
    processInBlocks(processor, signal);
    float loudest = 0.0f;
    for (const auto* channel : { &signal.left, &signal.right })
        for (size_t i = 0; i < channel->size(); ++i)
        {
            if (! std::isfinite((*channel)[i]))
                return ::testing::AssertionFailure() << "non-finite output at sample " << i;
            loudest = std::max(loudest, std::abs((*channel)[i]));
        }
    if (loudest < 0.05f)
        return ::testing::AssertionFailure() << "silent: loudest sample " << loudest;
    return ::testing::AssertionSuccess();
}

class NonFiniteInputTest : public ProcessorTest, public ::testing::WithParamInterface<double>
{
};

// The engine hears 0 where the host gave NaN or an infinity: the output is
// bit for bit that of the same signal with zeros in their place. Runs of three
// reach the engine at every rate (at 96 kHz it hears every second sample).
TEST_P(NonFiniteInputTest, ANonFiniteSampleCountsAsSilence)
{
    const double rate = GetParam();
    for (const float bad : { kNaN, kInf, -kInf })
    {
        SCOPED_TRACE(bad);
        auto processor = makeProcessor();
        setSteps(*processor, deterministicSteps());
        processor->prepareToPlay(rate, kBlockSize);

        auto signal = makeTestSignal(rate, int(rate * 0.5));
        auto expected = signal;
        for (int i = 1000; i < 1003; ++i)
        {
            signal.left[(size_t) i] = bad;
            expected.left[(size_t) i] = 0.0f;
        }
        for (int i = 5000; i < 5003; ++i)
        {
            signal.left[(size_t) i] = signal.right[(size_t) i] = bad;
            expected.left[(size_t) i] = expected.right[(size_t) i] = 0.0f;
        }

        ReferencePath reference(rate, deterministicSteps());
        reference.process(expected.left.data(), expected.right.data(), (int) expected.left.size());
        processInBlocks(*processor, signal);
        EXPECT_EQ(firstDifference(signal.left, expected.left), -1);
        EXPECT_EQ(firstDifference(signal.right, expected.right), -1);
    }
}

// A whole block of bad samples, then ordinary audio; then the host's
// releaseResources and prepareToPlay, then a program change: the output is
// finite and audible all along.
TEST_P(NonFiniteInputTest, OutputStaysFiniteAndAudibleAfterBadSamples)
{
    const double rate = GetParam();
    for (const float bad : { kNaN, kInf, -kInf, FLT_MAX, -FLT_MAX })
    {
        SCOPED_TRACE(bad);
        auto processor = makeProcessor();
        processor->prepareToPlay(rate, kBlockSize);
        ASSERT_TRUE(playsFinitelyAndAudibly(*processor, rate, 0.2));

        juce::AudioBuffer<float> badBlock(2, kBlockSize);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlockSize; ++i)
                badBlock.setSample(channel, i, i % 7 == 3 ? 0.5f : bad);
        juce::MidiBuffer midi;
        processor->processBlock(badBlock, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlockSize; ++i)
                ASSERT_TRUE(std::isfinite(badBlock.getSample(channel, i))) << channel << ", " << i;

        EXPECT_TRUE(playsFinitelyAndAudibly(*processor, rate, 0.5)) << "right after";
        processor->releaseResources();
        processor->prepareToPlay(rate, kBlockSize);
        EXPECT_TRUE(playsFinitelyAndAudibly(*processor, rate, 0.3)) << "after preparing again";
        processor->setCurrentProgram(1);
        EXPECT_TRUE(playsFinitelyAndAudibly(*processor, rate, 0.3)) << "after a program change";
    }
}

// However it came there, a NaN or an infinity in the engine's state is
// silenced by the block that meets it; sound returns at once.
TEST_P(NonFiniteInputTest, AnEngineStateWithoutNumbersIsClearedWithinTheBlock)
{
    const double rate = GetParam();
    for (const float poison : { kNaN, kInf })
    {
        SCOPED_TRACE(poison);
        auto processor = makeProcessor();
        processor->prepareToPlay(rate, kBlockSize);
        ASSERT_TRUE(playsFinitelyAndAudibly(*processor, rate, 0.1));

        // Straight into the engine, past the processor's input.
        float left = poison, right = -poison;
        ProcessorTestAccess::engine(*processor)->processSample(&left, &right);

        EXPECT_TRUE(playsFinitelyAndAudibly(*processor, rate, double(kBlockSize) / rate * 8.0));
        EXPECT_TRUE(playsFinitelyAndAudibly(*processor, rate, 1.0));
    }
}

INSTANTIATE_TEST_SUITE_P(HostRates, NonFiniteInputTest, ::testing::Values(44100.0, 96000.0));
} // namespace
