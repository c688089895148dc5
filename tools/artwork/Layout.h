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

// A knob or switch: its legend, the id of the parameter it is bound to, and
// its top-left corner.
struct Knob
{
    const char* legend;
    const char* parameterId;
    int x, y;
};

// The nine small knobs: legends are the parameter names of the main panel.
constexpr Knob smallKnobs[] = {
    { "INPUT LEFT", "input_l", 88, 224 },     { "INPUT RIGHT", "input_r", 183, 224 },
    { "DRY SIGNAL", "dry_lev", 279, 224 },    { "REPEAT RATE", "rpt_rate", 529, 224 },
    { "INTENSITY", "intensity", 624, 224 },   { "ECHO VOLUME", "echo_vol", 736, 224 },
    { "BASS", "eq_bass", 529, 135 },          { "TREBLE", "eq_treb", 624, 135 },
    { "REVERB VOLUME", "rev_vol", 736, 135 },
};

constexpr Knob modeKnob { "MODE SELECT", "mode_sel", 390, 163 };
constexpr int modeKnobX = modeKnob.x, modeKnobY = modeKnob.y;

using Switch = Knob;
constexpr Switch drySwitch { "DRY TOGGLE", "dry_sw", 405, 304 };
constexpr Switch syncSwitch { "SYNC TOGGLE", "sync_sw", 631, 304 };
constexpr Switch mainsSwitch { "MAINS", "mains", 804, 205 };
constexpr int mainsX = mainsSwitch.x, mainsY = mainsSwitch.y;

struct Key
{
    const char* file;  // image file name without extension
    const char* label; // text on the key; empty for the arrow keys
    int x, width;
};
constexpr int keyY = 54;
constexpr Key keys[] = {
    { "write", "WRITE", 320, 46 }, { "file", "FILE", 366, 46 }, { "prev", "", 609, 46 },
    { "next", "", 655, 46 },       { "edit", "EDIT", 753, 61 }, { "settings", "SETTINGS", 814, 58 },
    { "help", "HELP", 872, 61 },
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

// The editor's overlays: the message box (its size and the inset of its two
// buttons; centred on the panel) and the two panels that open below the
// program strip.
constexpr int messageBoxWidth = 600, messageBoxHeight = 210, messageBoxButtonInset = 150;
constexpr int editPanelX = 0, editPanelY = 92;
constexpr int settingsPanelX = 272, settingsPanelY = 92;

constexpr bool sameText(const char* a, const char* b)
{
    while (*a != 0 && *a == *b)
    {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The key drawn from the strip <file>.png; the first key when none is.
constexpr const Key& keyOf(const char* file)
{
    for (const auto& k : keys)
        if (sameText(k.file, file))
            return k;
    return keys[0];
}

// The knob or switch bound to a parameter id; nullptr when none is.
constexpr const Knob* controlOf(const char* parameterId)
{
    for (const auto& k : smallKnobs)
        if (sameText(k.parameterId, parameterId))
            return &k;
    for (const auto* k : { &modeKnob, &drySwitch, &syncSwitch, &mainsSwitch })
        if (sameText(k->parameterId, parameterId))
            return k;
    return nullptr;
}

// Centre of a control of the given size placed at (x, y).
inline juce::Point<float> centreOf(int x, int y, int w, int h)
{
    return { float(x) + float(w) * 0.5f, float(y) + float(h) * 0.5f };
}

} // namespace art::layout
