#pragma once

#include "ImageStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off switch drawn from a two-frame strip: off (frame 0) and on
// (frame 1). It flips on every left or middle mouse release (see
// flipOnRelease), so a press dragged off the switch still flips it.
class FilmstripToggleButton : public juce::ToggleButton
{
public:
    explicit FilmstripToggleButton(const juce::String& name);
    ~FilmstripToggleButton() override;

    void setImage(const juce::Image& newImage);

    const ImageStrip& getImageStrip() const noexcept { return strip; }

    void mouseUp(const juce::MouseEvent& e) override;

    // Replaces the button's look-and-feel drawing: only the toggle state
    // chooses the frame, hovering and pressing change nothing.
    void paint(juce::Graphics& g) override;

private:
    ImageStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilmstripToggleButton)
};
