// The host's bypass, as a host switches it: through the plug-in's bypass
// parameter (VST3's, or VST2's effSetBypass). A bypassed block gives the
// input back unchanged and lets no incoming MIDI through, like every other
// block; switched back, the echo plays again.
#include "CompareSamples.h"
#include "HostedFixture.h"
#include "MidiBlock.h"

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlockSize = 256;

using HostedBypassTest = HostedPluginTest;

// One block of the test signal with a note, a controller and a program change
// in; the signal before and after, and the MIDI that came out.
struct Block
{
    std::vector<float> left, right, inLeft, inRight;
    MidiBytes midiOut;
};

Block runBlock(juce::AudioPluginInstance& instance, int index)
{
    auto signal = makeTestSignal(kRate, kBlockSize * (index + 1));
    Block block;
    block.inLeft.assign(signal.left.end() - kBlockSize, signal.left.end());
    block.inRight.assign(signal.right.end() - kBlockSize, signal.right.end());
    block.left = block.inLeft;
    block.right = block.inRight;

    float* channels[] = { block.left.data(), block.right.data() };
    juce::AudioBuffer<float> buffer(channels, 2, kBlockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8) 100), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 100), 10);
    midi.addEvent(juce::MidiMessage::programChange(1, 3), 20);
    midi.addEvent(juce::MidiMessage::noteOff(1, 60), 200);
    instance.processBlock(buffer, midi);
    for (const auto event : midi)
        block.midiOut.emplace_back(event.data, event.data + event.numBytes);
    return block;
}

TEST_P(HostedBypassTest, ABypassedBlockGivesTheInputAndNoIncomingMidi)
{
    auto instance = load(kRate, kBlockSize);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(kRate, kBlockSize);
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE(bypass, nullptr);

    bypass->setValue(1.0f);
    int index = 0;
    for (; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const auto block = runBlock(*instance, index);
        EXPECT_EQ(block.midiOut, MidiBytes {});
        EXPECT_EQ(firstDifference(block.left, block.inLeft), -1);
        EXPECT_EQ(firstDifference(block.right, block.inRight), -1);
    }

    bypass->setValue(0.0f);
    runBlock(*instance, index++); // the switch may take a block to arrive
    const auto block = runBlock(*instance, index);
    EXPECT_EQ(block.midiOut, MidiBytes {});
    EXPECT_NE(firstDifference(block.left, block.inLeft), -1) << "the engine plays again";
    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedBypassTest, allPluginFormats(), formatName);
} // namespace
