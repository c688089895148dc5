// The parameter objects: registration, fixed answers, the value <-> step
// conversions, and the two conversions that had to be made safe.
#include "ProcessorFixture.h"
#include "StateXmlChecks.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using ParametersTest = ProcessorTest;

TEST_F(ParametersTest, RegistersOneParameterPerRowWithItsDefault)
{
    auto processor = makeProcessor();
    const auto& list = processor->getParameters();
    ASSERT_EQ(list.size(), kNumParameters);

    for (int i = 0; i < kNumParameters; ++i)
    {
        auto* parameter = processor->getXvqParameter(i);
        SCOPED_TRACE(parameterInfo[i].id);
        EXPECT_EQ(list[i], parameter);
        EXPECT_EQ(parameter->getParameterIndex(), i);
        EXPECT_EQ(parameter->getId(), juce::String(parameterInfo[i].id));
        EXPECT_EQ(parameter->getName(1000), juce::String(parameterInfo[i].name));
        const float expected = float(parameterInfo[i].defaultValue) / float(parameterInfo[i].max);
        EXPECT_EQ(parameter->getDefaultValue(), expected);
        EXPECT_EQ(parameter->getValue(), expected);
        EXPECT_TRUE(parameter->isMetaParameter());
        EXPECT_EQ(parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ(parameter->getLabel(), juce::String());
    }

    EXPECT_EQ(processor->getXvqParameter(2)->getValue(), 1.0f);
    EXPECT_EQ(processor->getXvqParameter(10)->getValue(), 16.0f / 127.0f);
    EXPECT_EQ(processor->getXvqParameter(4)->getValue(), 6.0f / 11.0f);
    EXPECT_EQ(processor->getXvqParameter(12)->getValue(), 0.0f);
}

TEST_F(ParametersTest, NameIgnoresTheLengthLimitAndHostTextHasTwoDecimals)
{
    auto processor = makeProcessor();
    EXPECT_EQ(processor->getXvqParameter(0)->getName(4), "Input Left");
    EXPECT_EQ(processor->getXvqParameter(kRepeatRate)->getCurrentValueAsText(), "0.50");
    EXPECT_EQ(processor->getXvqParameter(kDrySwitch)->getCurrentValueAsText(), "1.00");
    EXPECT_EQ(processor->getXvqParameter(kSyncSwitch)->getCurrentValueAsText(), "0.00");
}

TEST_F(ParametersTest, FindsParametersByExactId)
{
    auto processor = makeProcessor();
    EXPECT_EQ(processor->findParameterIndex("st_wide"), 38);
    EXPECT_EQ(processor->findParameterIndex("input_l"), 0);
    EXPECT_EQ(processor->findParameterIndex(""), -1);
    EXPECT_EQ(processor->findParameterIndex("Input_l"), -1);
    EXPECT_EQ(processor->findParameterIndex("input_l "), -1);
}

TEST_F(ParametersTest, LegacyGetterReadsTheValue)
{
    auto processor = makeProcessor();
    processor->getXvqParameter(7)->setValue(0.25f);
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    EXPECT_EQ(processor->getParameter(7), 0.25f);
    EXPECT_EQ(processor->getParameter(39), 0.0f);
    EXPECT_EQ(processor->getParameter(-1), 0.0f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

// A typed number becomes the normalised value, held within 0..1 so that the
// host cannot store a value outside the engine's range in its project.
TEST_F(ParametersTest, ValueForTextIsClampedToTheNormalisedRange)
{
    auto processor = makeProcessor();
    const auto* parameter = processor->getXvqParameter(kRepeatRate);

    const struct
    {
        const char* text;
        float expected;
    } cases[] = {
        { "0.5", 0.5f }, { "0.25 dB", 0.25f }, { "1", 1.0f },   { "0", 0.0f }, { "64", 1.0f },    { "1.0001", 1.0f },
        { "-3", 0.0f },  { "-0.0", 0.0f },     { "abc", 0.0f }, { "", 0.0f },  { "1e999", 1.0f }, { "-1e999", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameter->getValueForText(c.text), c.expected) << "text \"" << c.text << '"';
}

// step = int(float(max) x value), truncated; products no int can hold
// saturate and NaN gives a step that no parameter has.
TEST(ParameterStep, ConvertsTruncatingAndSaturating)
{
    const struct
    {
        int max;
        float value;
        int expected;
    } cases[] = {
        { 1, 0.999f, 0 },
        { 1, 0.5f, 0 },
        { 1, 1.0f, 1 },
        { 11, 0.5f, 5 },
        { 11, 6.0f / 11.0f, 6 },
        { 127, 64.0f / 127.0f, 64 },
        { 127, -0.1f, -12 },
        { 1, -0.1f, 0 },
        { 1, 2.0f, 2 },
        { 127, 1.0e30f, std::numeric_limits<int>::max() },
        { 127, -1.0e30f, std::numeric_limits<int>::min() },
        { 127, kInf, std::numeric_limits<int>::max() },
        { 127, -kInf, std::numeric_limits<int>::min() },
        { 127, kNaN, kInvalidStep },
        { 1, 2147483520.0f, 2147483520 }, // the largest float below 2^31 still converts exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepOfValue(c.max, c.value), c.expected) << "max " << c.max << " value " << c.value;
}

TEST(ParameterStep, EveryStepSurvivesTheRoundTrip)
{
    for (const int max : { 1, 11, 127 })
        for (int step = 0; step <= max; ++step)
            EXPECT_EQ(stepOfValue(max, valueOfStep(step, max)), step) << "max " << max;
}

// What a host may set: NaN leaves the parameter as it was (and sends nothing
// to the engine), any other value is held to 0..1, -0 as 0.
// The check reads the hand-over slot of a prepared processor, where every
// accepted step from this thread waits.
struct HostValueCase
{
    float given;
    float expected; // the value the parameter then holds (kKept: the one before)
};
constexpr float kKept = -1.0f;
constexpr float kBefore = 0.25f;

const HostValueCase kHostValues[] = {
    { kNaN, kKept },   { kInf, 1.0f },  { -kInf, 0.0f }, { 2.0f, 1.0f },  { -1.0e30f, 0.0f },
    { 1.0e30f, 1.0f }, { -0.0f, 0.0f }, { 0.5f, 0.5f },  { -0.1f, 0.0f }, { 1.0f, 1.0f },
};

TEST_F(ParametersTest, HostValuesAreHeldToTheRangeAndNonNumbersLeaveTheValue)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 512);
    const auto runBlock = [&] {
        juce::AudioBuffer<float> buffer(2, 1);
        buffer.clear();
        juce::MidiBuffer midi;
        processor->processBlock(buffer, midi); // collects what was accepted
    };

    for (const int index : { kRepeatRate, kModeSelect, kSyncSwitch })
    {
        auto* parameter = processor->getXvqParameter(index);
        for (const auto& c : kHostValues)
        {
            SCOPED_TRACE(juce::String(parameter->getId()) + " given " + juce::String(c.given));
            parameter->setValue(kBefore);
            runBlock();

            parameter->setValue(c.given);
            const float expected = c.expected == kKept ? kBefore : c.expected;
            EXPECT_EQ(parameter->getValue(), expected);
            EXPECT_FALSE(std::signbit(parameter->getValue()));
            EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, index),
                      c.expected == kKept ? -1 : stepOfValue(parameterInfo[index].max, expected));
            runBlock();
        }
    }
}

// Whatever the host set, the saved state holds values that the state reader
// takes (numbers, steps within each parameter's range), and another
// instance restores the same steps from it.
TEST_F(ParametersTest, StatesAfterAnyHostValueAreReadBackEqual)
{
    for (const auto& c : kHostValues)
    {
        SCOPED_TRACE(juce::String("given ") + juce::String(c.given));
        auto processor = makeProcessor();
        for (int i = 0; i < kNumParameters; ++i)
            processor->getXvqParameter(i)->setValue(c.given);
        const auto steps = stepsOf(*processor);

        juce::MemoryBlock saved;
        processor->getStateInformation(saved);
        const auto xml = juce::AudioProcessor::getXmlFromBinary(saved.getData(), (int) saved.getSize());
        ASSERT_NE(xml, nullptr);
        expectStateHoldsReadableSteps(*xml, steps);

        auto other = newProcessor(dataFolder.file("other"));
        other->setStateInformation(saved.getData(), (int) saved.getSize());
        EXPECT_EQ(stepsOf(*other), steps);
        juce::MemoryBlock again;
        other->getStateInformation(again);
        EXPECT_EQ(juce::AudioProcessor::getXmlFromBinary(again.getData(), (int) again.getSize())
                      ->getChildByName("PARAM")
                      ->getIntAttribute("ValueMidi"),
                  steps[0]);
    }
}
} // namespace
