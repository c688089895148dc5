// Parameter values that a host may send although they are no normalised
// values (NaN, infinities, numbers outside 0..1), through the built VST3 and
// VST2 plug-ins while blocks run on an audio thread of the test and the main
// thread runs the message loop: NaN leaves the parameter as it was, any other
// value is held to 0..1; the host reads that value
// back, the saved state holds only what a state reader takes, and another
// instance restores the same values from it.
#include "HostedFixture.h"
#include "HostedStateView.h"
#include "MidiBlock.h"
#include "StateXmlChecks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kBefore = 0.25f;

struct HostValueCase
{
    float given;
    float expected; // the value the parameter holds afterwards; NaN: the value before
};

float expectedValue(const HostValueCase& c, float before)
{
    return std::isnan(c.expected) ? before : c.expected;
}

const HostValueCase kHostValues[] = {
    { kNaN, kNaN },     { kInf, 1.0f },    { -kInf, 0.0f }, { 2.0f, 1.0f },
    { -1.0e30f, 0.0f }, { 1.0e30f, 1.0f }, { -0.0f, 0.0f }, { 0.5f, 0.5f },
};

// Blocks on a thread of their own, as a host's audio thread runs them.
class AudioThread
{
public:
    explicit AudioThread(juce::AudioPluginInstance& instanceToRun)
        : instance(instanceToRun), thread([this] {
              while (! stop.load())
              {
                  runMidiBlock(instance);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~AudioThread()
    {
        stop = true;
        thread.join();
    }

private:
    juce::AudioPluginInstance& instance;
    std::atomic<bool> stop { false };
    std::thread thread;
};

class HostedHostValuesTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();
        pluginDataFolder().createDirectory();
    }

    std::unique_ptr<juce::AudioPluginInstance> loadPrepared()
    {
        auto instance = load(44100.0, 64);
        if (instance != nullptr)
            instance->prepareToPlay(44100.0, 64);
        return instance;
    }

    // Runs the message loop until the host reads back each value and the
    // plug-in's state holds its step, and both have held for a while, for at
    // most a few seconds; returns the parameters that did not get there.
    // The while lets what the plug-in told the host of a held value come back:
    // JUCE's VST3 host hands a plug-in's output parameter changes to its
    // controller on a 60 Hz timer, so one still on its way would otherwise
    // land after the next value the test gives.
    // hostReadsAgain: the host has read every value from the plug-in since
    // (after restoring a state, hosts do).
    std::vector<std::string> unsettled(juce::AudioPluginInstance& instance,
                                       const std::vector<std::pair<int, float>>& values, bool hostReadsAgain = false)
    {
        using Clock = std::chrono::steady_clock;
        constexpr auto kHold = std::chrono::milliseconds(100);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        auto settledSince = Clock::time_point::max();
        for (;;)
        {
            std::vector<std::string> off;
            const auto plugin = pluginStateView(instance, isVst3());
            for (const auto& [index, value] : values)
            {
                const float host = instance.getParameters()[index]->getValue();
                const int step = plugin.steps[(size_t) index];
                // JUCE 7.0.5's VST3 host keeps a plug-in's output parameter
                // changes from its own view, and without an open window the
                // plug-in has no host UI thread to tell it on: there only the
                // plug-in's own value is checked.
                const bool hostFollows = ! isVst3() || hostReadsAgain;
                if ((hostFollows && host != value) || step != stepOfValue(parameterInfo[index].max, value))
                    off.push_back(std::string(parameterInfo[index].id) + ": host " + std::to_string(host)
                                  + ", plug-in step " + std::to_string(step));
            }
            const auto now = Clock::now();
            settledSince = off.empty() ? std::min(settledSince, now) : Clock::time_point::max();
            if ((off.empty() && now - settledSince >= kHold) || now > deadline)
                return off;
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        }
    }
};

using Strings = std::vector<std::string>;

TEST_P(HostedHostValuesTest, NonNumbersLeaveTheValueAndOthersAreHeldToTheRange)
{
    auto instance = loadPrepared();
    ASSERT_NE(instance, nullptr);
    const AudioThread audio(*instance);

    for (const auto& c : kHostValues)
        for (const int index : { kRepeatRate, kModeSelect, kSyncSwitch })
        {
            SCOPED_TRACE(std::string(parameterInfo[index].id) + " given " + std::to_string(c.given));
            auto* parameter = instance->getParameters()[index];
            parameter->setValue(kBefore);
            ASSERT_EQ(unsettled(*instance, { { index, kBefore } }), Strings());

            parameter->setValue(c.given);
            const float expected = expectedValue(c, kBefore);
            EXPECT_EQ(unsettled(*instance, { { index, expected } }), Strings());
        }
}

// Every parameter given the same value: the state holds numbers and steps
// within each parameter's range, and a fresh instance restores those steps
// and shows the host the same values.
TEST_P(HostedHostValuesTest, TheStateAfterAnyHostValueIsReadBackEqual)
{
    for (const auto& c : kHostValues)
    {
        SCOPED_TRACE("given " + std::to_string(c.given));
        auto instance = loadPrepared();
        ASSERT_NE(instance, nullptr);
        juce::MemoryBlock saved;
        ParameterSteps steps {};
        {
            const AudioThread audio(*instance);
            std::array<float, kNumParameters> before {};
            for (int i = 0; i < kNumParameters; ++i)
            {
                before[(size_t) i] = instance->getParameters()[i]->getValue();
                instance->getParameters()[i]->setValue(c.given);
            }
            std::vector<std::pair<int, float>> expected;
            for (int i = 0; i < kNumParameters; ++i)
            {
                expected.emplace_back(i, expectedValue(c, before[(size_t) i]));
                steps[(size_t) i] = stepOfValue(parameterInfo[i].max, expected.back().second);
            }
            EXPECT_EQ(unsettled(*instance, expected), Strings());
            instance->getStateInformation(saved);
        }

        const auto xml = pluginStateXml(*instance, isVst3());
        ASSERT_NE(xml, nullptr);
        expectStateHoldsReadableSteps(*xml, steps);

        auto other = loadPrepared();
        ASSERT_NE(other, nullptr);
        other->setStateInformation(saved.getData(), (int) saved.getSize());
        const AudioThread audio(*other);
        EXPECT_EQ(pluginStateView(*other, isVst3()).steps, steps);
        std::vector<std::pair<int, float>> restored;
        for (int p = 0; p < kNumParameters; ++p)
            restored.emplace_back(p, valueOfStep(steps[(size_t) p], parameterInfo[p].max));
        EXPECT_EQ(unsettled(*other, restored, true), Strings());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedHostValuesTest, allPluginFormats(), formatName);
} // namespace
