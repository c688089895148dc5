#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The edit panel's two-position switch, drawn in code: a grey outline with a
// grey block on its left half (off) or right half (on), the label of the
// current position printed on the block. It flips on every left or middle
// mouse release (see flipOnRelease); right-button releases belong to the
// MIDI-learn menu.
class XvqRockerSwitch : public juce::ToggleButton
{
public:
    explicit XvqRockerSwitch(const juce::String& name);
    ~XvqRockerSwitch() override;

    // Stores both labels; does not repaint by itself.
    void setLabels(const juce::String& newOffText, const juce::String& newOnText);
    const juce::String& getOffText() const noexcept { return offText; }
    const juce::String& getOnText() const noexcept { return onText; }

    void mouseUp(const juce::MouseEvent& e) override;

protected:
    // The picture depends on the height, the toggle state and whether the
    // switch is enabled; hovering and pressing change nothing.
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::String offText;
    juce::String onText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XvqRockerSwitch)
};
