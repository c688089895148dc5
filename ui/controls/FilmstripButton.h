#pragma once

#include "ImageStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A push button drawn from a two-frame strip: up (frame 0) and down (frame 1).
class FilmstripButton : public juce::Button
{
public:
    explicit FilmstripButton(const juce::String& name);
    ~FilmstripButton() override;

    void setImage(const juce::Image& newImage);

    const ImageStrip& getImageStrip() const noexcept { return strip; }

protected:
    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    ImageStrip strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilmstripButton)
};
