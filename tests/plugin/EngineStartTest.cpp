// When the engine is built: once, at the rate of the host's first
// prepareToPlay, none for an instance that is only described, and still in
// time for a block, a display text or a meter read that comes before any
// preparation.
#include "CompareSamples.h"
#include "ProcessorFixture.h"
#include "TestSignal.h"
#include "core/MidiMapping.h"

#include <thread>

namespace
{
class EngineStartTest : public ProcessorTest
{
protected:
    static int enginesBuilt(Processor& processor) { return ProcessorTestAccess::enginesBuilt(processor); }

    // One block of the test signal at the rate through the processor,
    // compared with the engine driven directly with these steps.
    static void expectReferenceOutput(Processor& processor, double rate, const ParameterSteps& steps)
    {
        auto signal = makeTestSignal(rate, 4096);
        auto expected = signal;
        ReferencePath(rate, steps).process(expected.left.data(), expected.right.data(), 4096);

        float* channels[] = { signal.left.data(), signal.right.data() };
        juce::AudioBuffer<float> block(channels, 2, 4096);
        juce::MidiBuffer midi;
        processor.processBlock(block, midi);
        EXPECT_EQ(firstDifference(signal.left, expected.left), -1) << "left at " << rate;
        EXPECT_EQ(firstDifference(signal.right, expected.right), -1) << "right at " << rate;
    }
};

// What a host does first, and how many engines that builds.
TEST_F(EngineStartTest, TheFirstUseBuildsOneEngineAtTheRateItNeeds)
{
    const struct
    {
        const char* what;
        std::vector<double> prepares; // host rates, in order
        int built;
    } cases[] = {
        { "described only", {}, 0 },
        { "prepared at 44.1 kHz", { 44100.0 }, 1 },
        { "prepared at 48 kHz", { 48000.0 }, 1 },
        { "prepared at 96 kHz", { 96000.0 }, 1 },
        { "prepared at 32 kHz", { 32000.0 }, 1 },
        { "48 kHz, then 96 kHz, then released and 48 kHz again", { 48000.0, 96000.0, 0.0, 48000.0 }, 1 },
        { "48 kHz, then 44.1 kHz", { 48000.0, 44100.0 }, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto processor = makeProcessor();
        setSteps(*processor, deterministicSteps());
        EXPECT_EQ(processor->getMeterLevel(), 0.0f); // a meter read builds nothing

        double rate = 44100.0;
        for (const double prepare : c.prepares)
        {
            if (prepare == 0.0)
            {
                processor->releaseResources();
                continue;
            }
            processor->prepareToPlay(prepare, 512);
            rate = prepare;
        }
        EXPECT_EQ(enginesBuilt(*processor), c.built);

        if (! c.prepares.empty())
            expectReferenceOutput(*processor, rate, deterministicSteps());
        EXPECT_EQ(enginesBuilt(*processor), c.built);
    }
}

// A host that plays without preparing gets the engine at 44.1 kHz that the
// processor was made with, holding every step set before the first block.
TEST_F(EngineStartTest, ABlockWithoutPreparationPlaysTheEngineWithItsSteps)
{
    auto processor = makeProcessor();
    setSteps(*processor, deterministicSteps());
    expectReferenceOutput(*processor, 44100.0, deterministicSteps());
    EXPECT_EQ(enginesBuilt(*processor), 1);

    // That engine is the one a later prepareToPlay at 44.1 kHz keeps.
    auto* engine = ProcessorTestAccess::engine(*processor);
    processor->prepareToPlay(44100.0, 512);
    EXPECT_EQ(ProcessorTestAccess::engine(*processor), engine);
    EXPECT_EQ(enginesBuilt(*processor), 1);
}

// The repeat rate's text needs the engine's mode and sync: asked for before
// any preparation, it builds the engine with the current steps.
TEST_F(EngineStartTest, DisplayTextBeforePreparationShowsTheCurrentSteps)
{
    auto steps = deterministicSteps();
    auto processor = makeProcessor();
    auto reference = makeProcessor();
    setSteps(*reference, steps);
    reference->prepareToPlay(44100.0, 512);

    setSteps(*processor, steps);
    for (const int index : { (int) kRepeatRate, (int) kModeSelect, (int) kIntensity })
    {
        EXPECT_FALSE(processor->getParameterDisplayText(index).isEmpty()) << index;
        EXPECT_EQ(processor->getParameterDisplayText(index), reference->getParameterDisplayText(index)) << index;
    }
    EXPECT_EQ(enginesBuilt(*processor), 1);

    processor->prepareToPlay(44100.0, 512);
    EXPECT_EQ(enginesBuilt(*processor), 1);
    expectReferenceOutput(*processor, 44100.0, steps);
}

// The host sees the same controller echoes as from an engine built at
// construction: none for a first rate of 44.1 kHz, one per mapped parameter
// (the resend of a rebuild) for 48 kHz.
TEST_F(EngineStartTest, AFirstRateOf48kHzResendsEveryStepWithItsEcho)
{
    int mapped = 0;
    int echoes[2] = {};
    const double rates[2] = { 44100.0, 48000.0 };
    for (int r = 0; r < 2; ++r)
    {
        TempFolder ownFolder; // the first processor's MIDI map stays out of the second
        auto processor = newProcessor(ownFolder.get());
        for (int i = 0; i < kNumParameters; i += 3)
            processor->setMidiMapEntry(i, { 20 + i, 1, 0, 127, {} });
        mapped = 0;
        for (int i = 0; i < kNumParameters; ++i)
            if (controllerEcho(processor->getMidiMapEntry(i), 0))
                ++mapped;

        processor->prepareToPlay(rates[r], 512);
        echoes[r] = (int) runBlock(*processor).size();
        EXPECT_EQ(enginesBuilt(*processor), 1);
    }
    EXPECT_EQ(echoes[0], 0);
    EXPECT_EQ(echoes[1], mapped);
}

// The first block and the first display text race to build the engine: one
// of them builds it, once, and neither reads a half-built one.
TEST_F(EngineStartTest, FirstBlockAndDisplayTextBuildOneEngineBetweenThem)
{
    for (int round = 0; round < 40; ++round)
    {
        auto processor = makeProcessor();
        std::atomic<bool> go { false };
        std::thread audio([&] {
            while (! go.load())
                std::this_thread::yield();
            for (int block = 0; block < 1 + round % 4; ++block)
            {
                juce::AudioBuffer<float> buffer(2, 32 + round);
                for (int c = 0; c < 2; ++c)
                    juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.25f, buffer.getNumSamples());
                juce::MidiBuffer midi;
                processor->processBlock(buffer, midi);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        ASSERT_TRUE(std::isfinite(buffer.getSample(c, i)));
            }
        });

        go = true;
        for (int k = 0; k < round % 3; ++k)
            std::this_thread::yield();
        EXPECT_FALSE(processor->getParameterDisplayText(kRepeatRate).isEmpty());
        const float level = processor->getMeterLevel();
        EXPECT_TRUE(level >= 0.0f && level <= 0.99f);
        audio.join();

        EXPECT_EQ(enginesBuilt(*processor), 1) << "round " << round;
        EXPECT_FALSE(ProcessorTestAccess::engineBusy(*processor).load());
    }
}
} // namespace
