// The parameter objects: registration, fixed answers, the value <-> step
// conversions, and the two conversions that had to be made safe.
#include "ProcessorFixture.h"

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

    const struct { const char* text; float expected; } cases[] = {
        { "0.5", 0.5f },     { "0.25 dB", 0.25f }, { "1", 1.0f },   { "0", 0.0f },
        { "64", 1.0f },      { "1.0001", 1.0f },   { "-3", 0.0f },  { "-0.0", 0.0f },
        { "abc", 0.0f },     { "", 0.0f },         { "1e999", 1.0f }, { "-1e999", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameter->getValueForText(c.text), c.expected) << "text \"" << c.text << '"';
}

// step = int(float(max) x value), truncated; products no int can hold
// saturate and NaN gives a step that no parameter has.
TEST(ParameterStep, ConvertsTruncatingAndSaturating)
{
    const struct { int max; float value; int expected; } cases[] = {
        { 1, 0.999f, 0 },         { 1, 0.5f, 0 },           { 1, 1.0f, 1 },
        { 11, 0.5f, 5 },          { 11, 6.0f / 11.0f, 6 },  { 127, 64.0f / 127.0f, 64 },
        { 127, -0.1f, -12 },      { 1, -0.1f, 0 },          { 1, 2.0f, 2 },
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

// Values that have no step in 0..127 are kept by the parameter but never
// reach the engine; the check reads the hand-over slot of a prepared
// processor, where every accepted step from this thread waits.
TEST_F(ParametersTest, ValuesWithoutAnEngineStepAreStoredButDropped)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 512);
    auto* parameter = processor->getXvqParameter(kRepeatRate);
    auto* toggle = processor->getXvqParameter(kSyncSwitch);

    const struct { Processor::XvqParameter* parameter; float value; int pending; } cases[] = {
        { parameter, kNaN, -1 },     { parameter, 1.0e30f, -1 }, { parameter, -kInf, -1 },
        { parameter, -0.1f, -1 },    { parameter, 1.5f, -1 },    { parameter, 0.5f, 63 },
        { toggle, -0.1f, 0 },        { toggle, 2.0f, 2 },
    };
    for (const auto& c : cases)
    {
        c.parameter->setValue(c.value);
        const int index = c.parameter->getParameterIndex();
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(c.parameter->getValue()));
        else
            EXPECT_EQ(c.parameter->getValue(), c.value);
        EXPECT_EQ(ProcessorTestAccess::pendingStep(*processor, index), c.pending) << "value " << c.value;

        juce::AudioBuffer<float> buffer(2, 1);
        buffer.clear();
        juce::MidiBuffer midi;
        processor->processBlock(buffer, midi); // collects what was accepted
    }
}
} // namespace
