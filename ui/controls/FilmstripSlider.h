#pragma once

#include "ImageStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A knob drawn from an N-frame strip, stretched over the whole component.
// Its value text is only its text value suffix, which the owner keeps up to
// date, so the text box and the drag popup show exactly that text.
class FilmstripSlider : public juce::Slider
{
public:
    explicit FilmstripSlider(const juce::String& name);
    ~FilmstripSlider() override;

    void setImage(const juce::Image& newImage, int frameCount);

    const ImageStrip& getImageStrip() const noexcept { return strip; }

    // The minimum shows frame 0 and only the exact maximum the last frame; in
    // between the frame index is truncated. NaN and an empty range show frame 0.
    void paint(juce::Graphics& g) override;

    juce::String getTextFromValue(double value) override;

private:
    ImageStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilmstripSlider)
};
