// Pictures of the panel in the states a user sees, for people to look at:
// knobs at several values, switches on and off, mains off, the meter moving.
// Each picture is also checked for the one thing that tells its state apart.
#include "EditorFixture.h"
#include "support/ComponentSnapshot.h"

#include <cmath>

namespace
{
class EditorScreenshots : public EditorTest
{
protected:
    void setAll(float knobs, int mode, bool switchesOn)
    {
        for (int index = 0; index < kMainControls; ++index)
            parameter(index).setValue(knobs);
        parameter(kModeSelect).setValue(float(mode) / 11.0f);
        for (const int index : { int(kDrySwitch), int(kMains), int(kSyncSwitch) })
            parameter(index).setValue(switchesOn ? 1.0f : 0.0f);
        tick();
    }

    // The whole panel, and the middle of it twice as large for a closer look.
    juce::Image shoot(const juce::String& name)
    {
        auto picture = paintComponent(*editor);
        EXPECT_TRUE(saveScreenshot(picture, name).existsAsFile()) << name;
        const juce::Rectangle<int> middle(60, 90, 460, 230);
        saveScreenshot(picture.getClippedImage(middle).rescaled(middle.getWidth() * 2, middle.getHeight() * 2),
                       name + "-detail");
        return picture;
    }

    static bool differ(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return true;
        return false;
    }

    // Plays a tone at 'amplitude' until the meter settles near its level.
    void play(float amplitude)
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < 200; ++block)
        {
            for (int i = 0; i < 512; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / 44100.0)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample(c, i, amplitude * float(std::sin(phase)));
            processor->processBlock(buffer, midi);
        }
        tick();
    }

    double phase = 0.0;
};

TEST_F(EditorScreenshots, KnobsAndSwitchesAtSeveralValues)
{
    shoot("editor-program-0");

    setAll(0.0f, 0, false);
    const auto low = shoot("editor-all-minimum-switches-off");
    setAll(1.0f, 11, true);
    const auto high = shoot("editor-all-maximum-switches-on");
    for (int index = 0; index < kMainControls; ++index)
        EXPECT_TRUE(differ(low, high, access->control(index).getBounds())) << parameterInfo[index].id;

    setAll(0.5f, 6, true);
    parameter(kInputLeft).setValue(0.1f);
    parameter(kInputRight).setValue(0.3f);
    parameter(kDryLevel).setValue(0.7f);
    parameter(kRepeatRate).setValue(0.9f);
    parameter(kModeSelect).setValue(3.0f / 11.0f);
    parameter(kSyncSwitch).setValue(0.0f);
    tick();
    shoot("editor-mixed-values-sync-off");
}

TEST_F(EditorScreenshots, MainsOffAndTheMeterMoving)
{
    setAll(0.5f, 6, true);
    parameter(kMains).setValue(0.0f);
    tick();
    const auto off = shoot("editor-mains-off");

    parameter(kMains).setValue(1.0f);
    parameter(kInputLeft).setValue(1.0f);
    parameter(kInputRight).setValue(1.0f);
    processor->prepareToPlay(44100.0, 512);
    play(0.05f);
    const float quiet = processor->getMeterLevel();
    const auto moving = shoot("editor-meter-quiet");
    play(0.9f);
    const float loud = processor->getMeterLevel();
    shoot("editor-meter-loud");
    processor->releaseResources();

    EXPECT_LT(quiet, loud);
    EXPECT_TRUE(differ(off, moving, access->meterLamp().getBounds())) << "the meter face did not light up";
}
} // namespace
