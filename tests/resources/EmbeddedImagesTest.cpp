// The editor's and the About screen's pictures as the program embeds them.
#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct Picture
{
    const char* name; // embedded resource name
    int width, height, frames;
    bool layered; // drawn over the background, so it carries alpha
};

const Picture pictures[] = {
    { "background_png", 1024, 447, 1, false }, { "knob_small_png", 75, 7275, 97, true },
    { "knob_large_png", 90, 1080, 12, true },  { "needle_png", 121, 5917, 97, true },
    { "meter_png", 121, 122, 2, true },        { "meterol_png", 121, 122, 2, true },
    { "ledmeterol__png", 93, 96, 1, true },    { "power_png", 132, 240, 2, true },
    { "dry_png", 63, 128, 2, true },           { "tempo_png", 63, 128, 2, true },
    { "write_png", 46, 100, 2, true },         { "file_png", 46, 100, 2, true },
    { "prev_png", 46, 100, 2, true },          { "next_png", 46, 100, 2, true },
    { "edit_png", 61, 100, 2, true },          { "settings_png", 58, 100, 2, true },
    { "help_png", 61, 100, 2, true },          { "Zelvinomk2_About_png", 1024, 447, 1, false },
};

juce::Image load(const char* name)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource(name, size);
    if (data == nullptr)
        return {};
    return juce::ImageFileFormat::loadFrom(data, size_t(size));
}

juce::Image frameOf(const juce::Image& strip, int frames, int k)
{
    const int h = strip.getHeight() / frames;
    return strip.getClippedImage({ 0, k * h, strip.getWidth(), h });
}

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// Angle (degrees from straight up, clockwise) of the cream pointer marking
// found between radii r0 and r1 around the frame's centre.
double pointerAngle(const juce::Image& frame, float r0, float r1)
{
    const float c = float(frame.getWidth()) * 0.5f;
    double sx = 0, sy = 0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
        {
            const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            const float r = std::hypot(dx, dy);
            const auto p = frame.getPixelAt(x, y);
            const bool cream = p.getFloatRed() > 0.6f && p.getFloatRed() - p.getFloatBlue() > 0.08f;
            if (r >= r0 && r <= r1 && cream)
            {
                sx += dx / r;
                sy += dy / r;
            }
        }
    return std::atan2(sx, -sy) * 180.0 / juce::MathConstants<double>::pi;
}

} // namespace

TEST(EmbeddedImages, DecodeAtTheirSizeWithWholeFramesAndAlphaWhereLayered)
{
    for (const auto& p : pictures)
    {
        SCOPED_TRACE(p.name);
        const auto image = load(p.name);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), p.width);
        EXPECT_EQ(image.getHeight(), p.height);
        EXPECT_EQ(image.getHeight() % p.frames, 0);
        EXPECT_EQ(image.hasAlphaChannel(), p.layered);

        // The editor fetches them through the image cache.
        int size = 0;
        const char* data = BinaryData::getNamedResource(p.name, size);
        const auto cached = juce::ImageCache::getFromMemory(data, size);
        EXPECT_EQ(cached.getBounds(), image.getBounds());
    }
}

TEST(EmbeddedImages, ControlsLeaveThePanelVisibleAroundThem)
{
    // Every frame of every control strip is transparent in its corners.
    for (const auto& p : pictures)
    {
        if (! p.layered || std::string(p.name) == "meter_png" || std::string(p.name) == "meterol_png")
            continue;
        const auto strip = load(p.name);
        for (int k = 0; k < p.frames; ++k)
        {
            const auto f = frameOf(strip, p.frames, k);
            const int r = f.getWidth() - 1, b = f.getHeight() - 1;
            for (auto [x, y] : { std::pair { 0, 0 }, { r, 0 }, { 0, b }, { r, b } })
                EXPECT_EQ(f.getPixelAt(x, y).getAlpha(), 0) << p.name << " frame " << k << " at " << x << "," << y;
        }
    }
}

TEST(EmbeddedImages, MeterLayersLineUpWithThePanel)
{
    const auto background = load("background_png");
    const auto lamp = load("meter_png");
    const auto glass = load("meterol_png");
    const auto needle = load("needle_png");

    // The lamp layer's unlit face is the face that the panel shows in the window,
    // its lit face covers the whole window.
    EXPECT_TRUE(samePixels(frameOf(lamp, 2, 0), background.getClippedImage({ 158, 112, 121, 61 })));
    const auto lit = frameOf(lamp, 2, 1);
    for (int y = 0; y < lit.getHeight(); ++y)
        for (int x = 0; x < lit.getWidth(); ++x)
            ASSERT_EQ(lit.getPixelAt(x, y).getAlpha(), 255) << x << "," << y;

    // The glass is empty in frame 0 and only a light veil in frame 1.
    const auto empty = frameOf(glass, 2, 0), veil = frameOf(glass, 2, 1);
    int veiled = 0;
    for (int y = 0; y < empty.getHeight(); ++y)
        for (int x = 0; x < empty.getWidth(); ++x)
        {
            EXPECT_EQ(empty.getPixelAt(x, y).getAlpha(), 0);
            EXPECT_LT(veil.getPixelAt(x, y).getAlpha(), 200);
            veiled += veil.getPixelAt(x, y).getAlpha() > 0;
        }
    EXPECT_GT(veiled, 121 * 61 / 2);

    // Each needle frame is a thin blade: mostly transparent, and no two frames alike.
    for (int k = 0; k < 97; ++k)
    {
        const auto f = frameOf(needle, 97, k);
        int covered = 0;
        for (int y = 0; y < f.getHeight(); ++y)
            for (int x = 0; x < f.getWidth(); ++x)
                covered += f.getPixelAt(x, y).getAlpha() > 128;
        EXPECT_GT(covered, 10) << "frame " << k;
        EXPECT_LT(covered, 400) << "frame " << k;
        if (k > 1)
        {
            EXPECT_FALSE(samePixels(f, frameOf(needle, 97, k - 1))) << "frame " << k;
        }
    }
}

TEST(EmbeddedImages, PeakLedGlowsOverThePanelsLed)
{
    // The glow's lit lens is opaque and red, and the panel has the dark red lens there.
    const auto glow = load("ledmeterol__png");
    const auto background = load("background_png");
    const auto lens = glow.getPixelAt(46, 45);
    EXPECT_EQ(lens.getAlpha(), 255);
    EXPECT_GT(lens.getRed(), 200);
    const auto unlit = background.getPixelAt(79 + 46, 97 + 45);
    EXPECT_GT(unlit.getRed(), unlit.getGreen() * 2);
    // The glow fades out before the picture's edge.
    for (int x = 0; x < glow.getWidth(); ++x)
    {
        EXPECT_EQ(glow.getPixelAt(x, 0).getAlpha(), 0);
        EXPECT_EQ(glow.getPixelAt(x, glow.getHeight() - 1).getAlpha(), 0);
    }
}

TEST(EmbeddedImages, KnobPointersSweepFromMinimumToMaximum)
{
    // Small knob: 97 positions over 300 degrees, the minimum first.
    const auto small = load("knob_small_png");
    for (int k = 0; k < 97; ++k)
    {
        const double expected = -150.0 + 300.0 * k / 96.0;
        EXPECT_NEAR(pointerAngle(frameOf(small, 97, k), 17.0f, 22.0f), expected, 4.0) << "frame " << k;
    }
    // Mode knob: the twelve positions, in order, that the panel's legends mark.
    const auto large = load("knob_large_png");
    for (int k = 0; k < 12; ++k)
    {
        const double expected = -150.0 + 300.0 * k / 11.0;
        EXPECT_NEAR(pointerAngle(frameOf(large, 12, k), 6.0f, 24.0f), expected, 4.0) << "position " << k;
    }
}

TEST(EmbeddedImages, SwitchesAndKeysChangeBetweenTheirTwoFrames)
{
    for (const char* name : { "power_png", "dry_png", "tempo_png", "write_png", "file_png", "prev_png", "next_png",
                              "edit_png", "settings_png", "help_png" })
    {
        const auto strip = load(name);
        EXPECT_FALSE(samePixels(frameOf(strip, 2, 0), frameOf(strip, 2, 1))) << name;
    }
}

TEST(EmbeddedImages, AboutPictureMarksTheGameCorner)
{
    // A grey figure in the bottom-right 20 x 20 pixels.
    const auto about = load("Zelvinomk2_About_png");
    int grey = 0;
    for (int y = about.getHeight() - 20; y < about.getHeight(); ++y)
        for (int x = about.getWidth() - 20; x < about.getWidth(); ++x)
        {
            const auto p = about.getPixelAt(x, y);
            const int spread = std::max({ p.getRed(), p.getGreen(), p.getBlue() })
                               - std::min({ p.getRed(), p.getGreen(), p.getBlue() });
            grey += spread < 12 && p.getRed() > 110;
        }
    EXPECT_GE(grey, 12);
}
