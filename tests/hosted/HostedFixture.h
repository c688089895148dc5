// The hosted plug-in tests' fixture: the built VST3 and VST2 plug-ins loaded
// through JUCE's hosting classes, as a host would load them.
#pragma once

#include "ParameterStep.h"
#include "ReferencePath.h"
#include "TestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstdlib>

struct PluginFormatCase
{
    const char* formatName; // as JUCE's format reports it
    const char* binary;     // the built file

    friend std::ostream& operator<<(std::ostream& out, const PluginFormatCase& c) { return out << c.formatName; }
};

// A VST3 module is the bundle folder around the binary:
// <name>.vst3/Contents/x86_64-linux/<name>.so
inline juce::String pluginPath(const PluginFormatCase& c)
{
    const juce::File binary(c.binary);
    if (juce::String(c.formatName) == "VST3")
        return binary.getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName();
    return binary.getFullPathName();
}

inline bool allFinite(const juce::AudioBuffer<float>& buffer)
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

    bool isVst3() const { return juce::String(GetParam().formatName) == "VST3"; }

    // Where the plug-ins keep their bank, settings and MIDI map: below the
    // temporary home folder that main() sets up.
    static juce::File pluginDataFolder()
    {
        return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
            .getChildFile("Velmora")
            .getChildFile("Zelvino Mk2");
    }

    juce::AudioPluginFormatManager formats;
};

// The built file, or another build's named in the environment variable (to
// run the tests against it).
inline const char* binaryToTest(const char* variable, const char* built)
{
    const char* other = std::getenv(variable);
    return other != nullptr && *other != 0 ? other : built;
}

inline auto allPluginFormats()
{
    return ::testing::Values(PluginFormatCase { "VST3", binaryToTest("ZELVINO_TEST_VST3_BINARY", ZELVINO_VST3_BINARY) },
                             PluginFormatCase { "VST", binaryToTest("ZELVINO_TEST_VST2_BINARY", ZELVINO_VST2_BINARY) });
}

inline std::string formatName(const ::testing::TestParamInfo<PluginFormatCase>& info)
{
    return info.param.formatName;
}
