/*
 * Draws a two-position switch in code and flips it on mouse release through flipOnRelease.
 * setLabels stores the texts; paintButton draws an outline of fixed width, a block on the side the
 * toggle state picks, and that side's label, with only the height taken from the component.
 */
#include "XvqRockerSwitch.h"

#include "FlipOnRelease.h"
#include "NoKeyboardFocus.h"

namespace
{
const juce::Colour kGrey { 0xffa0a0a0 };
const juce::Colour kLabelColour { 0xff000000 };
constexpr float kOutlineX = 10.0f;
constexpr float kTop = 2.0f;
constexpr float kOutlineWidth = 80.0f;
// Half the outline width, so the block fills exactly one half.
constexpr float kBlockWidth = 40.0f;
constexpr float kTextInset = 10.0f; // from the block's left edge
} // namespace

XvqRockerSwitch::XvqRockerSwitch(const juce::String& name) : ToggleButton(name)
{
    takeNoKeyboardFocus(*this);
}

XvqRockerSwitch::~XvqRockerSwitch() = default;

void XvqRockerSwitch::setLabels(const juce::String& newOffText, const juce::String& newOnText)
{
    offText = newOffText;
    onText = newOnText;
}

void XvqRockerSwitch::mouseUp(const juce::MouseEvent& e)
{
    flipOnRelease(*this, e);
}

void XvqRockerSwitch::paintButton(juce::Graphics& g, bool, bool)
{
    const float height = float(getHeight());
    // Three quarters of the height, capped at 15: a 12-pixel switch gives 9, a 40-pixel one 15.
    const float fontHeight = std::min(0.75f * height, 15.0f);
    g.setFont(fontHeight);

    // A disabled switch (or one in a disabled parent) is the same picture at
    // half opacity, the overlapping outline and block included.
    const bool dimmed = ! isEnabled();
    if (dimmed)
        g.beginTransparencyLayer(0.5f);

    const bool on = getToggleState();
    // Off puts the block at x 10, on at x 50, the outline's right half.
    const float blockX = on ? kOutlineX + kBlockWidth : kOutlineX;

    g.setColour(kGrey);
    g.drawRect(juce::Rectangle<float>(kOutlineX, kTop, kOutlineWidth, height - 2.0f * kTop), 1.0f);
    g.fillRect(juce::Rectangle<float>(blockX, kTop, kBlockWidth, height - 2.0f * kTop));

    g.setColour(kLabelColour);
    // The baseline sits two pixels below the font height.
    g.drawSingleLineText(on ? onText : offText, int(blockX + kTextInset), int(fontHeight + 2.0f),
                         juce::Justification::left);

    if (dimmed)
        g.endTransparencyLayer();
}
