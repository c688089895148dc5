// Paints every kind of image-strip widget on a small panel, with simple
// drawn strips, and writes a screenshot for people to look at.
#include "support/ComponentSnapshot.h"
#include "support/SyntheticMouse.h"
#include "ui/controls/Animation.h"
#include "ui/controls/FilmstripButton.h"
#include "ui/controls/FilmstripSlider.h"
#include "ui/controls/FilmstripToggleButton.h"

#include <gtest/gtest.h>

namespace
{
using juce::Colour;
using juce::Graphics;
using juce::Image;

// Stacks numFrames cells of width by height vertically in one cleared ARGB image and calls
// drawFrame for each with a local rectangle at (0, 0).
template <typename DrawFrame>
Image drawStrip(int width, int height, int numFrames, DrawFrame drawFrame)
{
    Image strip(Image::ARGB, width, height * numFrames, true);
    Graphics g(strip);
    for (int frame = 0; frame < numFrames; ++frame)
    {
        // Restoring the state on each pass matters, because setOrigin moves relative to the
        // current origin and the clip only shrinks. Without it, frame 2 would start 3 heights down
        // and be clipped away.
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(0, frame * height);
        // Clipping to the cell keeps strokes near an edge out of the neighbouring frames.
        g.reduceClipRegion(0, 0, width, height);
        drawFrame(g, frame, juce::Rectangle<float>(0.0f, 0.0f, float(width), float(height)));
    }
    return strip;
}

// A knob whose pointer turns through 270 degrees over the frames.
Image knobStrip(int size, int numFrames)
{
    return drawStrip(size, size, numFrames, [numFrames](Graphics& g, int frame, auto area) {
        const auto body = area.reduced(area.getWidth() * 0.12f);
        g.setGradientFill(juce::ColourGradient(Colour(0xff5a5a5a), body.getTopLeft(), Colour(0xff161616),
                                               body.getBottomRight(), false));
        g.fillEllipse(body);
        g.setColour(Colour(0xff8a8a8a));
        g.drawEllipse(body, 1.5f);

        // Frame 0 points at -135 degrees and the last frame at +135; with 97 frames, frame 48
        // points straight up. The division needs at least two frames.
        const float turn = -0.75f * juce::MathConstants<float>::pi
                           + 1.5f * juce::MathConstants<float>::pi * float(frame) / float(numFrames - 1);
        const auto centre = body.getCentre();
        // (sin, -cos) makes angle 0 point up and makes positive angles turn clockwise, since y
        // grows downward; the tip lies 0.42 body widths from the centre.
        const auto tip = centre + juce::Point<float>(std::sin(turn), -std::cos(turn)) * body.getWidth() * 0.42f;
        g.setColour(Colour(0xfff2e6c8));
        // The pointer starts 35 percent of the way out, so the centre stays bare.
        g.drawLine({ centre + (tip - centre) * 0.35f, tip }, 3.0f);
    });
}

// A lever switch: down when off (frame 0), up when on (frame 1).
Image leverStrip(int width, int height)
{
    return drawStrip(width, height, 2, [](Graphics& g, int frame, auto area) {
        const auto centre = area.getCentre();
        g.setColour(Colour(0xff303030));
        g.fillEllipse(juce::Rectangle<float>(18.0f, 18.0f).withCentre(centre));
        // Frame 1 reaches up (negative y) and frame 0 reaches down, each by 38 percent of the
        // height.
        const float reach = area.getHeight() * 0.38f * (frame == 1 ? -1.0f : 1.0f);
        g.setColour(Colour(0xffd0d0d0));
        g.drawLine(centre.x, centre.y, centre.x, centre.y + reach, 6.0f);
        g.fillEllipse(juce::Rectangle<float>(12.0f, 12.0f).withCentre({ centre.x, centre.y + reach }));
    });
}

// A key, raised (frame 0) and pressed (frame 1).
Image keyStrip(int width, int height, const juce::String& label)
{
    return drawStrip(width, height, 2, [label](Graphics& g, int frame, auto area) {
        // The pressed key is shifted 2 pixels down and drawn darker.
        const auto key = area.reduced(3.0f).translated(0.0f, frame == 1 ? 2.0f : 0.0f);
        g.setColour(frame == 1 ? Colour(0xff2a2a2a) : Colour(0xff3c3c3c));
        g.fillRoundedRectangle(key, 4.0f);
        g.setColour(Colour(0xff909090));
        g.drawRoundedRectangle(key, 4.0f, 1.0f);
        g.setColour(Colour(0xffe8e0c8));
        g.setFont(11.0f);
        g.drawText(label, key, juce::Justification::centred);
    });
}

// Meter layers: face lit in frame 1, needle deflections, glass in frame 1.
Image meterFaceStrip(int width, int height)
{
    return drawStrip(width, height, 2, [](Graphics& g, int frame, auto area) {
        g.setColour(frame == 1 ? Colour(0xfff0d890) : Colour(0xffb8ac88));
        g.fillRect(area);
    });
}

Image needleStrip(int width, int height, int numFrames)
{
    return drawStrip(width, height, numFrames, [numFrames](Graphics& g, int frame, auto area) {
        // The needle sweeps -0.8 to 0.8 radians. Its pivot sits 10 pixels below the cell, so only
        // the outer part of each needle falls inside the clip.
        const float turn = -0.8f + 1.6f * float(frame) / float(numFrames - 1);
        const juce::Point<float> pivot(area.getCentreX(), area.getBottom() + 10.0f);
        const auto tip = pivot + juce::Point<float>(std::sin(turn), -std::cos(turn)) * area.getHeight();
        g.setColour(Colour(0xff101010));
        g.drawLine({ pivot, tip }, 1.5f);
    });
}

Image glassStrip(int width, int height)
{
    return drawStrip(width, height, 2, [](Graphics& g, int frame, auto area) {
        // Frame 0 stays transparent, so the glass shows only in frame 1.
        if (frame == 1)
        {
            g.setColour(juce::Colours::white.withAlpha(0.25f));
            g.fillEllipse(area.withTrimmedBottom(area.getHeight() * 0.55f).reduced(8.0f, 2.0f));
        }
    });
}

Image ledStrip(int size)
{
    return drawStrip(size, size, 1, [](Graphics& g, int, auto area) {
        // The last argument makes the gradient radial: it runs from the opaque colour at the
        // centre to the same colour fully transparent at the top-centre point, so it fades out at
        // half the height.
        g.setGradientFill(juce::ColourGradient(Colour(0xffff3020), area.getCentre(), Colour(0x00ff3020),
                                               area.getTopLeft().withX(area.getCentreX()), true));
        g.fillEllipse(area);
    });
}

TEST(WidgetGallery, WritesScreenshotForReview)
{
    TestWindow window({ 40, 40, 520, 220 });

    // Three knobs share one 97-frame strip and sit at the range's minimum, middle and maximum, 80
    // pixels apart.
    FilmstripSlider knobs[3] = { FilmstripSlider("min"), FilmstripSlider("middle"), FilmstripSlider("max") };
    const double knobValues[] = { 0.0, 0.5, 1.0 };
    const auto knobImage = knobStrip(64, 97);
    for (int i = 0; i < 3; ++i)
    {
        knobs[i].setImage(knobImage, 97);
        knobs[i].setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
        knobs[i].setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 0);
        knobs[i].setRange(0.0, 1.0);
        knobs[i].setValue(knobValues[i], juce::dontSendNotification);
        window.place(knobs[i], { 20 + 80 * i, 20, 64, 64 });
    }

    // The mode knob at step 7 of 0..11, drawn stretched to 1.5 times its size.
    FilmstripSlider modeKnob("mode");
    // Twelve frames, one for each integer step of the 0..11 range with interval 1.
    modeKnob.setImage(knobStrip(64, 12), 12);
    modeKnob.setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 0);
    modeKnob.setRange(0.0, 11.0, 1.0);
    modeKnob.setValue(7.0, juce::dontSendNotification);
    window.place(modeKnob, { 260, 8, 96, 96 });

    FilmstripToggleButton leverOff("off"), leverOn("on");
    // Both levers use the same two-frame strip; only the toggle state differs.
    for (auto* lever : { &leverOff, &leverOn })
        lever->setImage(leverStrip(40, 64));
    leverOn.setToggleState(true, juce::dontSendNotification);
    window.place(leverOff, { 20, 120, 40, 64 });
    window.place(leverOn, { 70, 120, 40, 64 });

    FilmstripButton keyUp("up"), keyDown("down");
    keyUp.setImage(keyStrip(46, 50, "FILE"));
    keyDown.setImage(keyStrip(46, 50, "WRITE"));
    window.place(keyUp, { 130, 128, 46, 50 });
    window.place(keyDown, { 186, 128, 46, 50 });

    // The meter: lit face, needle at 0.6, glass on top, peak LED half lit.
    Animation lamp, needle, glass, led;
    lamp.setImage(meterFaceStrip(121, 61), 2);
    needle.setImage(needleStrip(121, 61, 97), 97);
    glass.setImage(glassStrip(121, 61), 2);
    led.setImage(ledStrip(40), 1);
    lamp.setValue(0.0f);
    needle.setValue(0.6f);
    glass.setValue(0.0f);
    led.setOpacity(0.5f);
    // The three layers share one rectangle, so they overlay into a single meter.
    for (auto* layer : { &lamp, &needle, &glass })
        window.place(*layer, { 380, 20, 121, 61 });
    window.place(led, { 420, 120, 40, 40 });

    SyntheticMouse mouse(window);
    // The down key is held while the window is painted, so the screenshot catches it pressed; the
    // position comes from keyDown's bounds in the window.
    mouse.press(keyDown.getBounds().getCentre());
    const auto file = saveScreenshot(paintComponent(window), "image-strip-widgets");
    mouse.release(keyDown.getBounds().getCentre());

    ASSERT_TRUE(file.existsAsFile());
    // The saved file must decode to the window's own size, 520 by 220.
    EXPECT_EQ(juce::ImageFileFormat::loadFrom(file).getBounds(), window.getLocalBounds());
}
} // namespace
