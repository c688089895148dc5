/*
 * Builds a panel picture by stacking named images in a fixed order: background, keys, program
 * label, meter layers and peak LED, knobs, then the three switches. Each control comes from a
 * vertical film strip, and drawFrame cuts one frame out of it. A missing image or an out-of-range
 * frame draws nothing, so an incomplete ImageSet still yields a picture.
 */
#include "Composite.h"

#include "Fonts.h"
#include "Layout.h"

#include <algorithm>

namespace art
{

namespace L = layout;

namespace
{

const juce::Image& get(const ImageSet& images, const juce::String& name)
{
    // A name that is not in the set resolves to this shared empty image, which drawFrame treats as
    // nothing to draw.
    static const juce::Image none;
    const auto it = images.find(name);
    return it != images.end() ? it->second : none;
}

// Draws frame 'frame' of a strip of n frames at (x, y); frames past the
// strip draw nothing, as in the widgets.
void drawFrame(juce::Graphics& g, const juce::Image& strip, int n, int frame, int x, int y)
{
    if (! strip.isValid() || frame < 0 || frame >= n)
        return;
    // Frames are stacked top to bottom, each height/n tall, and integer division drops any spare
    // rows.
    const int h = strip.getHeight() / n;
    g.drawImage(strip, x, y, strip.getWidth(), h, 0, frame * h, strip.getWidth(), h);
}

// The meter layers pick their frame as the editor's animation rule does.
int animationFrame(int frames, float value)
{
    // Truncates (frames−1)·value+1 and clamps the result to 0..frames. With 2 frames, value 0
    // gives frame 1 and value 1 gives frame 2, which is past the strip and draws nothing. So the
    // lamp layer shows frame 1 with mains on and nothing with mains off, and the glass layer
    // always shows frame 1.
    const int f = int(float(frames - 1) * value + 1.0f);
    return std::clamp(f, 0, frames);
}

} // namespace

juce::Image compositePanel(const ImageSet& images, const PanelState& s)
{
    juce::Image out(juce::Image::RGB, L::panelWidth, L::panelHeight, true);
    juce::Graphics g(out);
    g.drawImageAt(get(images, "background.png"), 0, 0);

    for (size_t i = 0; i < std::size(L::keys); ++i)
    {
        const auto& k = L::keys[i];
        drawFrame(g, get(images, juce::String(k.file) + ".png"), 2, int(i) == s.pressedKey ? 1 : 0, k.x, L::keyY);
    }
    if (s.programName.isNotEmpty())
    {
        g.setColour(juce::Colour(0xffabab2a));
        g.setFont(font(Face::sansBold, 14.0f));
        g.drawText(s.programName, juce::Rectangle<int>(L::nameX, L::nameY, L::nameWidth, L::nameHeight).reduced(5, 1),
                   juce::Justification::centredLeft, true);
    }

    // Meter layers bottom to top: lamp, needle, glass; then the peak LED.
    drawFrame(g, get(images, "meter.png"), 2, animationFrame(2, s.mains ? 0.0f : 1.0f), L::meterX, L::meterY);
    drawFrame(g, get(images, "needle.png"), L::needleFrames, animationFrame(L::needleFrames, s.level), L::meterX,
              L::meterY);
    drawFrame(g, get(images, "meterol.png"), 2, animationFrame(2, 0.0f), L::meterX, L::meterY);
    // The LED opacity is the level cubed, so 0.5 gives 0.125 and the LED stays faint until the
    // level is high.
    g.setOpacity(std::clamp(s.level * s.level * s.level, 0.0f, 1.0f));
    g.drawImageAt(get(images, "ledmeterol_.png"), L::ledX, L::ledY);
    g.setOpacity(1.0f);

    int i = 0;
    for (const auto& k : L::smallKnobs)
        drawFrame(g, get(images, "knob_small.png"), L::knobFrames, int(s.knobs[i++] * float(L::knobFrames - 1)), k.x,
                  k.y);
    drawFrame(g, get(images, "knob_large.png"), L::modeFrames, s.mode, L::modeKnobX, L::modeKnobY);

    drawFrame(g, get(images, "dry.png"), 2, s.dry ? 1 : 0, L::drySwitch.x, L::drySwitch.y);
    drawFrame(g, get(images, "power.png"), 2, s.mains ? 1 : 0, L::mainsX, L::mainsY);
    drawFrame(g, get(images, "tempo.png"), 2, s.sync ? 1 : 0, L::syncSwitch.x, L::syncSwitch.y);
    return out;
}

} // namespace art
