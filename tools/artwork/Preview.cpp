#include "Preview.h"

#include "Fonts.h"
#include "Layout.h"

namespace art
{

namespace L = layout;

namespace
{

const juce::Image& get (const ImageSet& images, const char* name)
{
    static const juce::Image none;
    const auto it = images.find (name);
    return it != images.end() ? it->second : none;
}

// Draws frame 'frame' of a strip of n frames at (x, y), as the widgets do.
void drawFrame (juce::Graphics& g, const juce::Image& strip, int n, int frame, int x, int y)
{
    if (! strip.isValid() || frame < 0 || frame >= n)
        return;
    const int h = strip.getHeight() / n;
    g.drawImage (strip, x, y, strip.getWidth(), h, 0, frame * h, strip.getWidth(), h);
}

} // namespace

juce::Image panelPreview (const ImageSet& images, bool mainsOn)
{
    juce::Image out (juce::Image::RGB, L::panelWidth, L::panelHeight, true);
    juce::Graphics g (out);
    g.drawImageAt (get (images, "background.png"), 0, 0);

    // Knobs at a spread of values so that every pointer angle can be judged.
    const float values[] = { 0.5f, 0.5f, 1.0f, 0.35f, 0.62f, 0.8f, 0.5f, 0.25f, 0.0f };
    int i = 0;
    for (const auto& k : L::smallKnobs)
    {
        const int frame = int (values[i++] * float (L::knobFrames - 1));
        drawFrame (g, get (images, "knob_small.png"), L::knobFrames, frame, k.x, k.y);
    }
    drawFrame (g, get (images, "knob_large.png"), L::modeFrames, 6, L::modeKnobX, L::modeKnobY);

    drawFrame (g, get (images, "dry.png"), 2, 1, L::drySwitch.x, L::drySwitch.y);
    drawFrame (g, get (images, "tempo.png"), 2, 0, L::syncSwitch.x, L::syncSwitch.y);
    drawFrame (g, get (images, "power.png"), 2, mainsOn ? 1 : 0, L::mainsX, L::mainsY);
    for (const auto& k : L::keys)
        drawFrame (g, get (images, (juce::String (k.file) + ".png").toRawUTF8()), 2,
                   juce::String (k.file) == "edit" ? 1 : 0, k.x, L::keyY);

    // The program name, as the editor's label draws it.
    g.setColour (juce::Colour (0xffabab2a));
    g.setFont (font (Face::sansBold, 14.0f));
    g.drawText ("Warm Slapback Room", juce::Rectangle<int> (L::nameX, L::nameY, L::nameWidth, L::nameHeight).reduced (5, 1),
                juce::Justification::centredLeft, true);

    // Meter layers bottom to top: lamp, needle, glass; then the LED.
    drawFrame (g, get (images, "meter.png"), 2, mainsOn ? 1 : 2, L::meterX, L::meterY);
    drawFrame (g, get (images, "needle.png"), L::needleFrames, mainsOn ? 1 + int (96 * 0.62f) : 1, L::meterX, L::meterY);
    drawFrame (g, get (images, "meterol.png"), 2, 1, L::meterX, L::meterY);
    if (mainsOn)
    {
        g.setOpacity (0.6f);
        g.drawImageAt (get (images, "ledmeterol_.png"), L::ledX, L::ledY);
        g.setOpacity (1.0f);
    }
    return out;
}

juce::Image aboutPreview (const ImageSet& images)
{
    juce::Image out (juce::Image::RGB, L::panelWidth, L::panelHeight, true);
    juce::Graphics g (out);
    g.drawImageAt (get (images, "Zelvinomk2_About.png"), 0, 0);
    g.setColour (juce::Colours::white);
    g.setFont (font (Face::sans, 12.0f));
    g.drawText ("Version: 1.0.2 - build date: 3 Mar 2024", L::versionLine, juce::Justification::centred, false);
    return out;
}

} // namespace art
