// Both directions of the binding: a parameter set by the host shows on its
// control at the next tick; a control moved by the user writes its parameter
// and notifies the host; the refresh writes nothing back. The mode knob and
// the switches show the step that the engine plays; the meter follows the
// engine's level, reads 0 while the engine is busy, and shows no lamp while
// the mains are off.
#include "EditorFixture.h"
#include "support/ComponentSnapshot.h"
#include "support/TestNames.h"

#include <BinaryData.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// What the host hears: value changes and gestures.
struct HostRecorder : juce::AudioProcessorListener
{
    struct Change
    {
        int index;
        float value;
    };
    std::vector<Change> changes;
    int gestures = 0;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back({ index, value });
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { ++gestures; }
};

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// What control 'index' shows, as the value it would write back.
double shownValue(EditorTestAccess& access, int index)
{
    auto& control = access.control(index);
    if (auto* toggle = dynamic_cast<juce::Button*>(&control))
        return toggle->getToggleState() ? 1.0 : 0.0;
    return dynamic_cast<juce::Slider&>(control).getValue();
}

// A value for each of the 13 controls, away from the defaults, and what the
// control shows for it.
struct ControlCase
{
    float value;
    double shown;
};
const ControlCase kHostValues[kMainControls] = {
    { 0.1f, double(0.1f) },
    { 0.9f, double(0.9f) },
    { 0.25f, double(0.25f) },
    { 0.0f, 0.0 },
    { 2.0f / 11.0f, 2.0 },
    { 0.75f, double(0.75f) },
    { 0.33f, double(0.33f) },
    { 0.0f, 0.0 },
    { 1.0f, 1.0 },
    { 0.5f, 0.5 },
    { 0.8f, double(0.8f) },
    { 0.0f, 0.0 },
    { 1.0f, 1.0 },
};

TEST_F(EditorTest, AHostChangeShowsOnItsControlAtTheNextTick)
{
    for (int index = 0; index < kMainControls; ++index)
    {
        SCOPED_TRACE(parameterInfo[index].id);
        parameter(index).setValue(kHostValues[index].shown == 0.0 ? 1.0f : 0.0f);
        tick();
        const double before = shownValue(*access, index);
        ASSERT_NE(before, kHostValues[index].shown);

        parameter(index).setValue(kHostValues[index].value);
        EXPECT_EQ(shownValue(*access, index), before) << "the editor must not react outside its timer";
        tick();
        EXPECT_EQ(shownValue(*access, index), kHostValues[index].shown);
    }
}

TEST_F(EditorTest, AUserChangeWritesItsParameterAndNotifiesTheHostWithoutAGesture)
{
    for (int index = 0; index < kMainControls; ++index)
        parameter(index).setValue(0.0f);
    tick();
    HostRecorder host;
    processor->addListener(&host);

    for (int index = 0; index < kMainControls; ++index)
    {
        SCOPED_TRACE(parameterInfo[index].id);
        host.changes.clear();
        float expected = 0.0f;
        auto& control = access->control(index);
        if (auto* toggle = dynamic_cast<juce::Button*>(&control))
        {
            const bool on = ! toggle->getToggleState();
            toggle->setToggleState(on, juce::sendNotificationSync);
            expected = on ? 1.0f : 0.0f;
        }
        else
        {
            auto& knob = dynamic_cast<FilmstripSlider&>(control);
            const bool mode = index == kModeSelect;
            const double position = mode ? 9.0 : 0.4;
            ASSERT_NE(knob.getValue(), position);
            knob.setValue(position, juce::sendNotificationSync);
            expected = mode ? 9.0f / 11.0f : 0.4f;
            // The drag popup's text describes the value just written.
            EXPECT_EQ(knob.getTextFromValue(knob.getValue()), processor->getParameterDisplayText(index));
        }
        EXPECT_TRUE(sameBits(parameter(index).getValue(), expected));
        ASSERT_EQ(host.changes.size(), 1u);
        EXPECT_EQ(host.changes[0].index, index);
        EXPECT_TRUE(sameBits(host.changes[0].value, expected));
    }
    EXPECT_EQ(host.gestures, 0);
    processor->removeListener(&host);
}

// Values the host or a program file may leave in a parameter: none of them is
// written back or altered by the refresh, bit for bit.
TEST_F(EditorTest, TheRefreshWritesNothingBack)
{
    const float odd[kMainControls] = { 1.5f,      -0.25f, kNaN, 2.0f,  0.6f,  1e30f, -1e30f,
                                       0.123456f, kNaN,   7.0f, -0.0f, 0.99f, 2.0f };
    float taken[kMainControls];
    for (int index = 0; index < kMainControls; ++index)
    {
        parameter(index).setValue(odd[index]);
        taken[index] = parameter(index).getValue(); // held to 0..1, or kept for NaN
    }

    HostRecorder host;
    processor->addListener(&host);
    for (int i = 0; i < 5; ++i)
        tick();
    processor->removeListener(&host);

    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(host.gestures, 0);
    for (int index = 0; index < kMainControls; ++index)
        EXPECT_TRUE(sameBits(parameter(index).getValue(), taken[index])) << parameterInfo[index].id;
}

struct StepCase
{
    float value;
    int shown; // mode step, or 0/1 for a switch; kUnchanged: as before (NaN changes nothing)
};
constexpr int kUnchanged = -1;

class ModeKnobShows : public EditorTest, public testing::WithParamInterface<StepCase>
{
};

// The mode knob shows the step that the engine plays: the truncated step,
// held to 0..11, never the nearest one.
TEST_P(ModeKnobShows, TheStepTheEnginePlays)
{
    parameter(kModeSelect).setValue(3.0f / 11.0f);
    tick();
    parameter(kModeSelect).setValue(GetParam().value);
    tick();
    const int shown = GetParam().shown == kUnchanged ? 3 : GetParam().shown;
    EXPECT_EQ(access->modeKnob().getValue(), double(shown));
    const int playedStep = parameter(kModeSelect).getStep();
    if (playedStep >= 0 && playedStep <= 11)
    {
        EXPECT_EQ(playedStep, shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, ModeKnobShows,
                         testing::Values(StepCase { 0.0f, 0 }, StepCase { 6.0f / 11.0f, 6 },
                                         StepCase { 7.0f / 11.0f, 7 }, StepCase { 9.0f / 11.0f, 9 },
                                         StepCase { 0.6f, 6 }, StepCase { 0.99f, 10 }, StepCase { 1.0f, 11 },
                                         StepCase { 2.0f, 11 }, StepCase { -0.5f, 0 }, StepCase { kNaN, kUnchanged },
                                         StepCase { 1e30f, 11 }, StepCase { -1e30f, 0 }),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return "Value" + numberForTestName(info.param.value);
                         });

class SwitchShows : public EditorTest, public testing::WithParamInterface<StepCase>
{
};

// A switch shows on for every step but 0, as the engine plays it.
TEST_P(SwitchShows, OnForEveryStepButZero)
{
    for (const int index : { int(kDrySwitch), int(kMains), int(kSyncSwitch) })
    {
        SCOPED_TRACE(parameterInfo[index].id);
        // Start from the opposite state, so that the tick has to change it
        // (from on where the value changes nothing).
        const bool unchanged = GetParam().shown == kUnchanged;
        parameter(index).setValue(unchanged || GetParam().shown == 0 ? 1.0f : 0.0f);
        tick();
        parameter(index).setValue(GetParam().value);
        tick();
        EXPECT_EQ(dynamic_cast<juce::Button&>(access->control(index)).getToggleState(),
                  unchanged || GetParam().shown != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, SwitchShows,
                         testing::Values(StepCase { 0.0f, 0 }, StepCase { 0.5f, 0 }, StepCase { 0.99f, 0 },
                                         StepCase { 1.0f, 1 }, StepCase { 2.0f, 1 }, StepCase { 127.0f, 1 },
                                         StepCase { 1e30f, 1 }, StepCase { -1.0f, 0 }, StepCase { kNaN, kUnchanged }),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return "Value" + numberForTestName(info.param.value);
                         });

// Every position of the mode knob writes step / 11, which the parameter turns
// back into the same step, and the next tick leaves the knob where it is.
TEST_F(EditorTest, EveryModePositionWritesTheStepItShows)
{
    for (int step = 11; step >= 0; --step)
    {
        SCOPED_TRACE(step);
        access->modeKnob().setValue(double(step), juce::sendNotificationSync);
        EXPECT_EQ(parameter(kModeSelect).getValue(), float(step) / 11.0f);
        EXPECT_EQ(parameter(kModeSelect).getStep(), step);
        tick();
        EXPECT_EQ(access->modeKnob().getValue(), double(step));
    }
}

TEST_F(EditorTest, TheNameFollowsAProgramChangeAtTheNextTick)
{
    processor->setCurrentProgram(3);
    EXPECT_EQ(access->programName().getText(), processor->getProgramName(0));
    tick();
    EXPECT_EQ(access->programName().getText(), processor->getProgramName(3));
    EXPECT_EQ(access->lastShownProgram(), 3);

    // A name typed into the label stays while the program does not change.
    access->programName().setText("typed", juce::dontSendNotification);
    tick();
    EXPECT_EQ(access->programName().getText(), "typed");
}

// The meter layers from the level: needle frame trunc(96 L + 1), LED opacity
// L cubed; with the engine busy the level is 0.
class EditorMeterTest : public EditorTest
{
protected:
    static juce::Image needleFrame(int frame)
    {
        const auto strip = juce::ImageCache::getFromMemory(BinaryData::needle_png, BinaryData::needle_pngSize);
        const int h = strip.getHeight() / 97;
        juce::Image out(juce::Image::ARGB, strip.getWidth(), h, true);
        juce::Graphics g(out);
        g.drawImageAt(strip.getClippedImage({ 0, frame * h, strip.getWidth(), h }), 0, 0);
        return out;
    }

    static bool samePicture(const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    }

    // Plays a loud tone until the engine's meter reads more than half scale.
    void playLoudly()
    {
        processor->prepareToPlay(44100.0, 512);
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        double phase = 0.0;
        for (int block = 0; block < 400 && processor->getMeterLevel() < 0.5f; ++block)
        {
            for (int i = 0; i < 512; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 440.0 / 44100.0)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample(c, i, float(0.9 * std::sin(phase)));
            processor->processBlock(buffer, midi);
        }
    }
};

TEST_F(EditorMeterTest, NeedleAndLedFollowTheLevelAndReadZeroWhileTheEngineIsBusy)
{
    playLoudly();
    const float level = processor->getMeterLevel();
    ASSERT_GT(level, 0.5f);
    tick();
    const int frame = int(96.0f * level + 1.0f);
    EXPECT_TRUE(samePicture(paintComponent(access->meterNeedle()), needleFrame(frame))) << "frame " << frame;
    EXPECT_GT(countDrawnPixels(paintComponent(access->peakLed())), 0);

    auto& busy = ProcessorTestAccess::engineBusy(*processor);
    busy = true;
    EXPECT_EQ(processor->getMeterLevel(), 0.0f);
    tick();
    EXPECT_TRUE(samePicture(paintComponent(access->meterNeedle()), needleFrame(1)));
    EXPECT_EQ(countDrawnPixels(paintComponent(access->peakLed())), 0);
    busy = false;
    processor->releaseResources();
}

TEST_F(EditorMeterTest, MainsOffDrawsNoLamp)
{
    parameter(kMains).setValue(0.0f);
    tick();
    EXPECT_EQ(countDrawnPixels(paintComponent(access->meterLamp())), 0);

    parameter(kMains).setValue(1.0f);
    tick();
    EXPECT_GT(countDrawnPixels(paintComponent(access->meterLamp())), 0);

    // A stored 2.0 plays as on, so the lamp is lit.
    parameter(kMains).setValue(2.0f);
    tick();
    EXPECT_GT(countDrawnPixels(paintComponent(access->meterLamp())), 0);
}
} // namespace
