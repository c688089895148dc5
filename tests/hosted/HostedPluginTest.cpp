// The built plug-ins as a host sees them, loaded through JUCE's hosting
// classes: the description and the 39 parameters, audio equal to the engine
// driven directly, parameters automated from another thread while blocks
// run, and repeated preparation at changing rates.
#include "CompareSamples.h"
#include "ParameterStep.h"
#include "ReferencePath.h"
#include "TestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
struct PluginFormatCase
{
    const char* formatName; // as JUCE's format reports it
    const char* binary;     // the built file

    friend std::ostream& operator<<(std::ostream& out, const PluginFormatCase& c) { return out << c.formatName; }
};

// A VST3 module is the bundle folder around the binary:
// <name>.vst3/Contents/x86_64-linux/<name>.so
juce::String pluginPath(const PluginFormatCase& c)
{
    const juce::File binary(c.binary);
    if (juce::String(c.formatName) == "VST3")
        return binary.getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName();
    return binary.getFullPathName();
}

bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite(buffer.getSample(c, i)))
                return false;
    return true;
}

class HostedPluginTest : public ::testing::TestWithParam<PluginFormatCase>
{
protected:
    void SetUp() override
    {
        formats.addFormat(new juce::VST3PluginFormat());
        formats.addFormat(new juce::VSTPluginFormat());
    }

    juce::PluginDescription describe()
    {
        const auto& c = GetParam();
        for (auto* format : formats.getFormats())
        {
            if (format->getName() != c.formatName)
                continue;
            juce::OwnedArray<juce::PluginDescription> found;
            format->findAllTypesForFile(found, pluginPath(c));
            if (found.size() == 1)
                return *found[0];
            ADD_FAILURE() << found.size() << " plug-ins found in " << pluginPath(c);
        }
        ADD_FAILURE() << "no format " << c.formatName;
        return {};
    }

    std::unique_ptr<juce::AudioPluginInstance> load(double rate, int blockSize)
    {
        juce::String error;
        auto instance = formats.createPluginInstance(describe(), rate, blockSize, error);
        EXPECT_NE(instance, nullptr) << error;
        if (instance != nullptr)
        {
            EXPECT_EQ(instance->getParameters().size() >= kNumParameters, true);
            instance->enableAllBuses();
        }
        return instance;
    }

    static void setSteps(juce::AudioPluginInstance& instance, const ParameterSteps& steps)
    {
        for (int i = 0; i < kNumParameters; ++i)
            instance.getParameters()[i]->setValue(valueOfStep(steps[(size_t) i], parameterInfo[i].max));
    }

    // Runs the instance over the signal in blocks whose sizes cycle through
    // blockSizes.
    static void processInBlocks(juce::AudioPluginInstance& instance, StereoSignal& signal,
                                const std::vector<int>& blockSizes)
    {
        const int numSamples = (int) signal.left.size();
        size_t nextSize = 0;
        juce::MidiBuffer midi;
        for (int start = 0; start < numSamples;)
        {
            const int length = std::min(blockSizes[nextSize++ % blockSizes.size()], numSamples - start);
            float* channels[] = { signal.left.data() + start, signal.right.data() + start };
            juce::AudioBuffer<float> block(channels, 2, length);
            midi.clear();
            instance.processBlock(block, midi);
            start += length;
        }
    }

    juce::AudioPluginFormatManager formats;
};

TEST_P(HostedPluginTest, DescribesItselfAndItsParameters)
{
    const auto description = describe();
    const bool isVst3 = juce::String(GetParam().formatName) == "VST3";
    EXPECT_EQ(description.descriptiveName, "Zelvino Mk2");
    EXPECT_EQ(description.manufacturerName, "Velmora");
    EXPECT_EQ(description.name, "Zelvino Mk2");
    if (isVst3)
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
        if (isVst3) // VST2 has no default values to report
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
        EXPECT_TRUE(isVst3 && (name == "Program" || name == "Bypass" || name.startsWith("MIDI CC "))) << name;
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

INSTANTIATE_TEST_SUITE_P(Formats, HostedPluginTest,
                         ::testing::Values(PluginFormatCase { "VST3", ZELVINO_VST3_BINARY },
                                           PluginFormatCase { "VST", ZELVINO_VST2_BINARY }),
                         [](const auto& testInfo) { return std::string(testInfo.param.formatName); });
} // namespace
