// Host tempo following after each block: no play head, no position, no tempo,
// tempo 0, and one engine call per change. The engine's tempo shows in the
// repeat rate's display text while tempo sync is on.
#include "ProcessorFixture.h"

#include <limits>
#include <optional>

namespace
{
// A play head the tests steer. With hasPosition false, getPosition returns an empty Optional, so
// there is no position at all. Otherwise it returns a PositionInfo that carries a bpm only when
// bpm is set, which keeps "no tempo" apart from "tempo 0".
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (bpm.has_value())
            info.setBpm(*bpm);
        return info;
    }

    bool hasPosition = true;
    std::optional<double> bpm;
};

class TempoTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        processor = makeProcessor();
        // Sync is switched on before prepareToPlay, so every test starts with the engine tempo
        // readable from the repeat rate's text.
        processor->getXvqParameter(kSyncSwitch)->setValue(1.0f);
        processor->prepareToPlay(44100.0, 256);
    }

    void runBlock()
    {
        // Two channels of 256 samples, the block size given to prepareToPlay. The buffer is
        // cleared so only silence is processed.
        juce::AudioBuffer<float> buffer(2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        processor->processBlock(buffer, midi);
    }

    juce::String engineTempoText()
    {
        // Cuts the text at the first " - ". It neither keeps the separator nor ignores case, which
        // leaves for example "Tempo: 90.00".
        return processor->getParameterDisplayText(kRepeatRate).upToFirstOccurrenceOf(" - ", false, false);
    }
    // The host tempo the processor last passed on. It reads 0.0 while none has been passed yet, as
    // the first test shows.
    double lastHostBpm() { return ProcessorTestAccess::lastHostBpm(*processor); }

    std::unique_ptr<Processor> processor;
    // Declared after processor, so it is destroyed first. Tests that install it call
    // setPlayHead(nullptr) at their end so the processor is not left pointing at a destroyed head.
    TestPlayHead head;
};

TEST_F(TempoTest, WithoutAPlayHeadTheEngineKeepsItsTempo)
{
    runBlock();
    EXPECT_EQ(lastHostBpm(), 0.0);
    EXPECT_EQ(engineTempoText(), "Tempo: 120.00");
}

TEST_F(TempoTest, FollowsTheHostTempoOncePerChange)
{
    processor->setPlayHead(&head);
    head.bpm = 90.0;
    runBlock();
    EXPECT_EQ(lastHostBpm(), 90.0);
    EXPECT_EQ(engineTempoText(), "Tempo: 90.00");

    // The same tempo again is not passed on: a tempo set behind the
    // processor's back survives the next block.
    ProcessorTestAccess::engine(*processor)->setTempo(150.0f);
    runBlock();
    EXPECT_EQ(engineTempoText(), "Tempo: 150.00");

    head.bpm = 100.0;
    runBlock();
    EXPECT_EQ(engineTempoText(), "Tempo: 100.00");
    processor->setPlayHead(nullptr);
}

TEST_F(TempoTest, MissingOrZeroTempoCountsAs120)
{
    processor->setPlayHead(&head);
    const struct
    {
        bool hasPosition;
        std::optional<double> bpm;
    } cases[] = {
        { true, 0.0 },
        { true, std::nullopt },
        { false, std::nullopt },
        { true, std::numeric_limits<double>::quiet_NaN() },
        { true, std::numeric_limits<double>::infinity() },
    };
    for (const auto& c : cases)
    {
        // Each case starts from a known 90 BPM. A 120 afterwards then shows the case itself was
        // turned into 120, not left over from an earlier case.
        head.bpm = 90.0;
        head.hasPosition = true;
        runBlock();
        ASSERT_EQ(lastHostBpm(), 90.0);

        head.hasPosition = c.hasPosition;
        head.bpm = c.bpm;
        runBlock();
        EXPECT_EQ(lastHostBpm(), 120.0);
        EXPECT_EQ(engineTempoText(), "Tempo: 120.00");
    }
    processor->setPlayHead(nullptr);
}

TEST_F(TempoTest, TemposBeyondTheEnginesRangeAreHeldAtItsEnds)
{
    processor->setPlayHead(&head);
    // The engine holds tempos at 20 and 300: 1e300 gives 300, while 5 and -1e300 both give 20.
    for (const auto& [bpm, text] : { std::pair { 1.0e300, "Tempo: 300.00" }, std::pair { 5.0, "Tempo: 20.00" },
                                     std::pair { -1.0e300, "Tempo: 20.00" } })
    {
        head.bpm = bpm;
        runBlock();
        EXPECT_EQ(engineTempoText(), text) << bpm;
    }
    processor->setPlayHead(nullptr);
}

TEST_F(TempoTest, ABusyEngineLeavesTheTempoAlone)
{
    processor->setPlayHead(&head);
    head.bpm = 90.0;
    // While the engine is marked busy, the block must pass nothing on. lastHostBpm stays 0 and the
    // tempo stays at 120. The flag is cleared before the checks.
    ProcessorTestAccess::engineBusy(*processor) = true;
    runBlock();
    ProcessorTestAccess::engineBusy(*processor) = false;
    EXPECT_EQ(lastHostBpm(), 0.0);
    EXPECT_EQ(engineTempoText(), "Tempo: 120.00");
    processor->setPlayHead(nullptr);
}
} // namespace
