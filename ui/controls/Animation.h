#pragma once

#include "ImageStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Shows one frame of an image strip, chosen by a value, with an opacity.
// The meter's lamp, needle, glass and peak-LED layers are made of these.
class Animation : public juce::Component
{
public:
    Animation();
    ~Animation() override;

    // Sets the strip; shows frame 0 until the next setValue.
    void setImage(const juce::Image& newImage, int frameCount);

    // Clamped to [0, 1]; NaN counts as 0.
    void setOpacity(float newOpacity);

    // Value x selects frame trunc((frames - 1) * x + 1), limited to
    // 0..frames: x = 0 shows frame 1, x >= 1 selects the frame past the last
    // one, which draws nothing, and x < 0 shows frame 0. NaN shows frame 0.
    void setValue(float x);

    const ImageStrip& getImageStrip() const noexcept { return strip; }

    void paint(juce::Graphics& g) override;

private:
    ImageStrip strip;
    int frame = 0;
    float opacity = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Animation)
};
