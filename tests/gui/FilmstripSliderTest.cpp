/*
 * Tests how a filmstrip slider turns its value into a frame of its image strip. Each check paints
 * the slider and reads which frame of a colour-coded strip covers the given area. The
 * parameterised suite runs a table of frame counts, ranges, intervals and values against expected
 * frame indices. Other tests cover every position of a stepped knob, stretching one frame over
 * components of other sizes, drawing nothing when no image is set, and value text made of the
 * suffix alone.
 */
#include "support/ComponentSnapshot.h"
#include "support/FrameColours.h"
#include "support/TestNames.h"
#include "ui/controls/FilmstripSlider.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Frames are 10 x 10, and most sliders here are sized to exactly one frame.
constexpr int kFrameSize = 10;

// An interval of 0 makes the range continuous; 1.0 snaps values to whole steps.
struct SliderCase
{
    int numFrames;
    double minimum, maximum, interval;
    double value;
    int expectedFrame;
};

// Empty fixture that only binds SliderCase as the parameter type.
class FilmstripSliderFrames : public testing::TestWithParam<SliderCase>
{
};

TEST_P(FilmstripSliderFrames, ValueSelectsFrame)
{
    const auto& c = GetParam();
    FilmstripSlider slider("knob");
    slider.setImage(makeColourStrip(kFrameSize, kFrameSize, c.numFrames), c.numFrames);
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 0);
    slider.setRange(c.minimum, c.maximum, c.interval);
    // The value is set after the range so that the range's clamping and snapping apply to it.
    slider.setValue(c.value, juce::dontSendNotification);
    slider.setSize(kFrameSize, kFrameSize);

    // Over -2..2 with 5 frames, 0.5 lies at (0.5 + 2) / 4 = 0.625 of the range, times 4 gives 2.5,
    // truncated to frame 2.
    EXPECT_EQ(frameFilling(paintComponent(slider), slider.getLocalBounds()), c.expectedFrame)
        << "value " << c.value << " over " << c.minimum << ".." << c.maximum;
}

// Over 0..1 with 97 frames frame k covers [k/96, (k+1)/96): the index is
// truncated, and only the exact maximum shows the last frame. Values outside
// the range are held at its ends by the slider; NaN shows the minimum's frame.
INSTANTIATE_TEST_SUITE_P(
    FilmstripSlider, FilmstripSliderFrames,
    testing::Values(SliderCase { 97, 0.0, 1.0, 0.0, 0.0, 0 }, SliderCase { 97, 0.0, 1.0, 0.0, 0.5 / 96.0, 0 },
                    SliderCase { 97, 0.0, 1.0, 0.0, 1.0 / 96.0, 1 }, SliderCase { 97, 0.0, 1.0, 0.0, 0.499, 47 },
                    SliderCase { 97, 0.0, 1.0, 0.0, 0.5, 48 }, SliderCase { 97, 0.0, 1.0, 0.0, 0.99, 95 },
                    SliderCase { 97, 0.0, 1.0, 0.0, 0.9999, 95 }, SliderCase { 97, 0.0, 1.0, 0.0, 1.0, 96 },
                    SliderCase { 97, 0.0, 1.0, 0.0, 1.5, 96 }, SliderCase { 97, 0.0, 1.0, 0.0, -0.5, 0 },
                    SliderCase { 97, 0.0, 1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 0 },
                    // The mode knob: twelve positions over 0..11 in whole steps.
                    SliderCase { 12, 0.0, 11.0, 1.0, 0.0, 0 }, SliderCase { 12, 0.0, 11.0, 1.0, 6.0, 6 },
                    SliderCase { 12, 0.0, 11.0, 1.0, 7.0, 7 }, SliderCase { 12, 0.0, 11.0, 1.0, 9.0, 9 },
                    SliderCase { 12, 0.0, 11.0, 1.0, 11.0, 11 },
                    // A range that does not start at 0.
                    SliderCase { 5, -2.0, 2.0, 0.0, -2.0, 0 }, SliderCase { 5, -2.0, 2.0, 0.0, 0.5, 2 },
                    SliderCase { 5, -2.0, 2.0, 0.0, 2.0, 4 }),
    [](const testing::TestParamInfo<SliderCase>& info) {
        // gtest only accepts letters, digits and underscores in test names, so each number goes
        // through numberForTestName.
        const auto& c = info.param;
        return std::to_string(c.numFrames) + "Frames_From" + numberForTestName(c.minimum) + "To"
               + numberForTestName(c.maximum) + "_Value" + numberForTestName(c.value);
    });

// The slider style is left at its default here; only the range and the strip decide the frame.
TEST(FilmstripSlider, EveryModePositionShowsItsOwnFrame)
{
    FilmstripSlider slider("mode");
    slider.setImage(makeColourStrip(kFrameSize, kFrameSize, 12), 12);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 0);
    slider.setRange(0.0, 11.0, 1.0);
    slider.setSize(kFrameSize, kFrameSize);
    // With 12 frames over 0..11, step s sits at s / 11 of the range, times 11 gives exactly s, so
    // no truncation is involved.
    for (int step = 0; step <= 11; ++step)
    {
        slider.setValue(step, juce::dontSendNotification);
        EXPECT_EQ(frameFilling(paintComponent(slider), slider.getLocalBounds()), step);
    }
}

// 0.5 over 0..1 with 97 frames gives 0.5 * 96 = 48. Sizes both larger and smaller than the 10 x 10
// frame, and not square, stretch it in both directions.
TEST(FilmstripSlider, FrameIsStretchedOverTheWholeComponent)
{
    FilmstripSlider slider("knob");
    slider.setImage(makeColourStrip(kFrameSize, kFrameSize, 97), 97);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 0);
    slider.setRange(0.0, 1.0);
    slider.setValue(0.5, juce::dontSendNotification);

    for (const auto& size : { juce::Point<int>(40, 30), juce::Point<int>(6, 4) })
    {
        slider.setSize(size.x, size.y);
        // The resampler softens the outermost pixels of a stretched frame, so
        // the frame's colour is read one pixel in from the edges, and the far
        // corner only has to be covered.
        const auto picture = paintComponent(slider);
        EXPECT_EQ(frameFilling(picture, slider.getLocalBounds().reduced(1)), 48)
            << "size " << size.x << " x " << size.y;
        // High alpha at the last pixel shows that the drawn frame reaches the far corner.
        EXPECT_GT(picture.getPixelAt(size.x - 1, size.y - 1).getAlpha(), 240);
    }
    // The strip keeps its frame size; stretching happens only when drawing.
    EXPECT_EQ(slider.getImageStrip().getFrameWidth(), kFrameSize);
    EXPECT_EQ(slider.getImageStrip().getFrameHeight(), kFrameSize);
}

TEST(FilmstripSlider, WithoutImageDrawsNothing)
{
    // Not even the look-and-feel's knob.
    FilmstripSlider slider("knob");
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 0);
    slider.setRange(0.0, 1.0);
    slider.setValue(0.5, juce::dontSendNotification);
    slider.setSize(40, 40);

    EXPECT_EQ(countDrawnPixels(paintComponent(slider)), 0);
}

TEST(FilmstripSlider, ValueTextIsOnlyTheSuffix)
{
    FilmstripSlider slider("knob");
    slider.setRange(0.0, 1.0);
    slider.setValue(0.37, juce::dontSendNotification);
    // Without a suffix the text is empty, whatever the value.
    EXPECT_EQ(slider.getTextFromValue(0.37), "");

    slider.setTextValueSuffix("Head 1: 120 ms");
    // -5.0 lies outside the range and still gives only the suffix.
    for (const double value : { 0.0, 0.37, 1.0, -5.0 })
        EXPECT_EQ(slider.getTextFromValue(value), "Head 1: 120 ms");

    // The text box shows the same text.
    slider.setTextBoxStyle(juce::Slider::TextBoxBelow, false, 90, 20);
    slider.setSize(90, 100);
    // The text box is found as a Label child of the slider; if there are several, the last one is
    // kept.
    const juce::Label* textBox = nullptr;
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            textBox = label;
    ASSERT_NE(textBox, nullptr);
    EXPECT_EQ(textBox->getText(), "Head 1: 120 ms");
}
} // namespace
