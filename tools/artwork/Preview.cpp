/*
 * Builds review pictures from the finished image set and writes each one as a PNG. The panel is
 * composited at a playing setting and at a switched-off copy of it, and the About picture gets its
 * version line drawn on a copy. Strips are cut into contact sheets of chosen frames, sprites are
 * enlarged pixel by pixel, and the splash is doubled.
 */
#include "Preview.h"

#include "Fonts.h"
#include "GameArt.h"
#include "Layout.h"
#include "PngFile.h"

namespace art
{

namespace
{

// Frames of a strip side by side, enlarged, on the panel's colour.
juce::Image contactSheet(const juce::Image& strip, int frames, const std::vector<int>& pick, int zoom)
{
    // Frames are stacked top to bottom, so each is the strip's full width and a 1/frames share of
    // its height; pick holds frame indices.
    const int w = strip.getWidth(), h = strip.getHeight() / frames;
    juce::Image sheet(juce::Image::RGB, w * zoom * int(pick.size()), h * zoom, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colour(0xff34403b));
    // Low resampling quality keeps the enlarged pixels as hard-edged blocks.
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    for (size_t i = 0; i < pick.size(); ++i)
        g.drawImage(strip, int(i) * w * zoom, 0, w * zoom, h * zoom, 0, pick[i] * h, w, h);
    return sheet;
}

// The game's sprites side by side, each pixel as an 8 x 8 block on grey.
juce::Image spriteSheet()
{
    struct Size
    {
        const char* name;
        int w, h;
    };
    // Sizes are in pixels; each picture is read as h rows of w RGB triples.
    const Size sprites[] = { { "spriteAlienTop1", 12, 8 }, { "spriteAlienTop2", 12, 8 }, { "spriteAlienMid1", 12, 8 },
                             { "spriteAlienMid2", 12, 8 }, { "spriteAlienLow1", 12, 8 }, { "spriteAlienLow2", 12, 8 },
                             { "spritePlayer", 13, 8 },    { "spriteUfo", 16, 8 },       { "spriteExplosion", 12, 10 },
                             { "spriteShield", 20, 16 } };
    const auto raw = gamePictures();
    constexpr int zoom = 8, gap = 16;
    int width = gap;
    for (const auto& s : sprites)
        width += s.w * zoom + gap;
    // The height is set by the 16-row shield plus a gap above and below.
    juce::Image sheet(juce::Image::RGB, width, 16 * zoom + 2 * gap, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colour(0xff505050));
    int x = gap;
    for (const auto& s : sprites)
    {
        const auto* p = static_cast<const juce::uint8*>(raw.at(s.name).getData());
        for (int y = 0; y < s.h; ++y)
            for (int c = 0; c < s.w; ++c, p += 3)
            {
                g.setColour(juce::Colour(p[0], p[1], p[2]));
                g.fillRect(x + c * zoom, gap + y * zoom, zoom, zoom);
            }
        x += s.w * zoom + gap;
    }
    return sheet;
}

} // namespace

bool writePreviews(const ImageSet& images, const juce::File& folder)
{
    bool ok = true;
    PanelState playing;
    playing.knobs[2] = 1.0f;
    playing.knobs[3] = 0.35f;
    playing.knobs[4] = 0.62f;
    playing.knobs[5] = 0.8f;
    playing.knobs[7] = 0.25f;
    playing.knobs[8] = 0.0f;
    playing.level = 0.72f;
    playing.pressedKey = 4;
    playing.programName = "Warm Slapback Room";
    // Each write runs before the && so a failure does not skip the remaining files; ok only
    // records that some write failed.
    ok = writePng(compositePanel(images, playing), folder.getChildFile("panel_on.png")) && ok;

    // The off panel starts as a copy of the playing one, so the knobs and the program name stay
    // the same and only the switches, the meter, the mode and the key change.
    PanelState off = playing;
    off.mains = false;
    off.dry = false;
    off.sync = true;
    off.level = 0.0f;
    off.mode = 0;
    off.pressedKey = -1;
    ok = writePng(compositePanel(images, off), folder.getChildFile("panel_off.png")) && ok;

    {
        // juce::Image copies share their pixels, so a deep copy keeps the text off the image in
        // the set.
        juce::Image about = images.at("Zelvinomk2_About.png").createCopy();
        juce::Graphics g(about);
        g.setColour(juce::Colours::white);
        g.setFont(font(Face::sans, 12.0f));
        g.drawText("Version: 1.0.2 - build date: 3 Mar 2024", layout::versionLine, juce::Justification::centred, false);
        ok = writePng(about, folder.getChildFile("about.png")) && ok;
    }
    ok = writePng(contactSheet(images.at("knob_small.png"), layout::knobFrames, { 0, 24, 48, 72, 96 }, 3),
                  folder.getChildFile("sheet_knob_small.png"))
         && ok;
    ok = writePng(contactSheet(images.at("knob_large.png"), layout::modeFrames, { 0, 3, 6, 9, 11 }, 3),
                  folder.getChildFile("sheet_knob_large.png"))
         && ok;
    // Frame 0 is the needle at rest, frame 1 is zero level, and frame 96 is full scale: (96 - 1) /
    // 95 = 1.
    ok = writePng(contactSheet(images.at("needle.png"), layout::needleFrames, { 0, 1, 48, 96 }, 3),
                  folder.getChildFile("sheet_needle.png"))
         && ok;
    ok = writePng(contactSheet(images.at("power.png"), 2, { 0, 1 }, 3), folder.getChildFile("sheet_power.png")) && ok;
    ok = writePng(contactSheet(images.at("dry.png"), 2, { 0, 1 }, 4), folder.getChildFile("sheet_lever.png")) && ok;
    ok = writePng(spriteSheet(), folder.getChildFile("sheet_sprites.png")) && ok;
    juce::Image splash = lcdSplashImage();
    juce::Image big(juce::Image::RGB, 640, 480, true);
    {
        juce::Graphics g(big);
        g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
        // The 320 x 240 source area is drawn at twice its size, and low quality keeps it blocky.
        g.drawImage(splash, 0, 0, 640, 480, 0, 0, 320, 240);
    }
    ok = writePng(big, folder.getChildFile("lcd_splash_x2.png")) && ok;
    return ok;
}

} // namespace art
