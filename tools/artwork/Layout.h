// Where the editor puts every control on the 1024 x 447 panel, and the frame
// sizes of the image strips. The background is drawn around these places.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art::layout
{

constexpr int panelWidth = 1024, panelHeight = 447;

constexpr int knobSize = 75, knobFrames = 97;
constexpr int modeKnobSize = 90, modeFrames = 12;
constexpr int meterWidth = 121, meterHeight = 61, needleFrames = 97;
constexpr int ledWidth = 93, ledHeight = 96;
constexpr int leverWidth = 63, leverHeight = 64;
constexpr int mainsWidth = 132, mainsHeight = 120;
constexpr int keyHeight = 50;

// Knob sweep: frame 0 at -150 degrees (from straight up, clockwise), the last
// frame at +150 degrees.
constexpr float knobStartDeg = -150.0f, knobSweepDeg = 300.0f;

struct Knob
{
    const char* legend;
    int x, y;
};

// The nine small knobs: legends are the parameter names of the main panel.
constexpr Knob smallKnobs[] = {
    { "INPUT LEFT", 88, 224 },    { "INPUT RIGHT", 183, 224 }, { "DRY SIGNAL", 279, 224 },
    { "REPEAT RATE", 529, 224 },  { "INTENSITY", 624, 224 },   { "ECHO VOLUME", 736, 224 },
    { "BASS", 529, 135 },         { "TREBLE", 624, 135 },      { "REVERB VOLUME", 736, 135 },
};

constexpr int modeKnobX = 390, modeKnobY = 163;

struct Switch
{
    const char* legend;
    int x, y;
};
constexpr Switch drySwitch { "DRY TOGGLE", 405, 304 };
constexpr Switch syncSwitch { "SYNC TOGGLE", 631, 304 };
constexpr int mainsX = 804, mainsY = 205;

struct Key
{
    const char* file;   // image file name without extension
    const char* label;  // text on the key; empty for the arrow keys
    int x, width;
};
constexpr int keyY = 54;
constexpr Key keys[] = {
    { "write", "WRITE", 320, 46 }, { "file", "FILE", 366, 46 },
    { "prev", "", 609, 46 },       { "next", "", 655, 46 },
    { "edit", "EDIT", 753, 61 },   { "settings", "SETTINGS", 814, 58 }, { "help", "HELP", 872, 61 },
};

constexpr int meterX = 158, meterY = 112;
constexpr int ledX = 79, ledY = 97;
// The LED lens inside the glow picture, in the glow picture's coordinates.
constexpr float ledLensX = 46.5f, ledLensY = 45.5f, ledLensRadius = 6.0f;

// The program-name label.
constexpr int nameX = 420, nameY = 58, nameWidth = 180, nameHeight = 28;

// Clicking these regions of the panel opens the About screen: the model
// badge at the top left and the maker's plate under the mains switch.
const juce::Rectangle<int> logoArea { 110, 50, 195, 55 };
const juce::Rectangle<int> makerPlate { 835, 325, 80, 25 };

// The About picture's version line.
const juce::Rectangle<int> versionLine { 157, 380, 710, 24 };

// Centre of a control of the given size placed at (x, y).
inline juce::Point<float> centreOf(int x, int y, int w, int h)
{
    return { float(x) + float(w) * 0.5f, float(y) + float(h) * 0.5f };
}

} // namespace art::layout
