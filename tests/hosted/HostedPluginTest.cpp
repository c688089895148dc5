// The built plug-ins as a host sees them, loaded through JUCE's hosting
// classes: the description and the 39 parameters, audio equal to the engine
// driven directly, parameters automated from another thread while blocks
// run, and repeated preparation at changing rates.
#include "CompareSamples.h"
#include "HostedFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
TEST_P(HostedPluginTest, DescribesItselfAndItsParameters)
{
    const auto description = describe();
    const bool vst3 = isVst3();
    EXPECT_EQ(description.descriptiveName, "Zelvino Mk2");
    EXPECT_EQ(description.manufacturerName, "Velmora");
    EXPECT_EQ(description.name, "Zelvino Mk2");
    if (vst3)
    {
        EXPECT_EQ(description.version, "1.0.2");
    }
    else
    {
        EXPECT_EQ(description.uniqueId, 0x51525637); // "QRV7"
        EXPECT_EQ(description.version, "1.0.2.0");   // JUCE's host spells out all four parts
    }
    EXPECT_FALSE(description.isInstrument);
    EXPECT_EQ(description.numInputChannels, 2);
    EXPECT_EQ(description.numOutputChannels, 2);

    auto instance = load(44100.0, 512);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->acceptsMidi());
    EXPECT_TRUE(instance->producesMidi());
    EXPECT_EQ(instance->getNumPrograms(), 128);

    const auto& parameters = instance->getParameters();
    for (int i = 0; i < kNumParameters; ++i)
    {
        SCOPED_TRACE(parameterInfo[i].id);
        const float expected = float(parameterInfo[i].defaultValue) / float(parameterInfo[i].max);
        EXPECT_EQ(parameters[i]->getName(100), juce::String(parameterInfo[i].name));
        EXPECT_EQ(parameters[i]->getValue(), expected);
        if (vst3) // VST2 has no default values to report
        {
            EXPECT_EQ(parameters[i]->getDefaultValue(), expected);
        }
    }

    // Beyond the 39, only what the VST3 client adds for itself: the program
    // list, bypass and the parameters through which VST3 hosts deliver MIDI
    // controllers.
    for (int i = kNumParameters; i < parameters.size(); ++i)
    {
        const auto name = parameters[i]->getName(100);
        EXPECT_TRUE(vst3 && (name == "Program" || name == "Bypass" || name.startsWith("MIDI CC "))) << name;
    }
}

// Through the host's buffers and the format's wrappers, the plug-in plays
// exactly what the engine driven directly with the same steps plays.
TEST_P(HostedPluginTest, AudioEqualsTheEngineDrivenDirectly)
{
    const std::vector<int> blockSizes { 1, 4096, 17, 512, 2, 333, 64, 4095, 3 };
    for (const double rate : { 44100.0, 48000.0, 96000.0, 100000.0, 192000.0 })
    {
        SCOPED_TRACE(rate);
        auto instance = load(rate, 4096);
        ASSERT_NE(instance, nullptr);
        setSteps(*instance, deterministicSteps());
        instance->prepareToPlay(rate, 4096);

        auto signal = makeTestSignal(rate, (int) (rate * 0.3));
        auto expected = signal;
        processInBlocks(*instance, signal, blockSizes);

        ReferencePath reference(rate, deterministicSteps());
        reference.process(expected.left.data(), expected.right.data(), (int) expected.left.size());
        EXPECT_EQ(firstDifference(signal.left, expected.left), -1);
        EXPECT_EQ(firstDifference(signal.right, expected.right), -1);
        instance->releaseResources();
    }
}

TEST_P(HostedPluginTest, ParametersAutomatedFromAnotherThreadWhileBlocksRun)
{
    auto instance = load(48000.0, 256);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(48000.0, 256);
    const auto& parameters = instance->getParameters();

    std::atomic<bool> stop { false };
    std::thread automation([&] {
        juce::Random random(7);
        for (int n = 0; ! stop; ++n)
        {
            parameters[random.nextInt(kNumParameters)]->setValue(random.nextFloat());
            if (n % 8 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });

    auto signal = makeTestSignal(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    bool finite = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    for (int blocks = 0; blocks < 50 || std::chrono::steady_clock::now() < end; ++blocks)
    {
        buffer.copyFrom(0, 0, signal.left.data(), 256);
        buffer.copyFrom(1, 0, signal.right.data(), 256);
        instance->processBlock(buffer, midi);
        finite = finite && allFinite(buffer);
    }
    stop = true;
    automation.join();
    EXPECT_TRUE(finite);

    std::thread([&] { parameters[kRepeatRate]->setValue(0.75f); }).join();
    instance->processBlock(buffer, midi);
    EXPECT_EQ(parameters[kRepeatRate]->getValue(), 0.75f);
    instance->releaseResources();
}

TEST_P(HostedPluginTest, RepeatedPreparationAtChangingRatesKeepsOutputFinite)
{
    auto instance = load(44100.0, 1024);
    ASSERT_NE(instance, nullptr);
    juce::MidiBuffer midi;
    for (const double rate : { 44100.0, 96000.0, 48000.0, 32000.0, 192000.0, 88200.0, 384000.0, 22050.0, 48000.0 })
    {
        SCOPED_TRACE(rate);
        instance->prepareToPlay(rate, 1024);
        auto signal = makeTestSignal(rate, 1024);
        for (const int length : { 1024, 1, 511, 2, 1000 })
        {
            juce::AudioBuffer<float> buffer(2, length);
            buffer.copyFrom(0, 0, signal.left.data(), length);
            buffer.copyFrom(1, 0, signal.right.data(), length);
            instance->processBlock(buffer, midi);
            ASSERT_TRUE(allFinite(buffer));
        }
        instance->releaseResources();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedPluginTest, allPluginFormats(), formatName);
} // namespace
