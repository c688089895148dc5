// The bubble over the edit panel that shows a slider's step with the
// engine's text while the mouse holds the slider, as "84 (23.2 sec)". The
// slider's own value box is only wide enough for the step, so the text
// lives here; the bubble looks like JUCE's own slider popup.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ValueBubble : public juce::BubbleComponent
{
public:
    ValueBubble();
    ~ValueBubble() override;

    // Shows the text beside the slider, which must be a child of the
    // bubble's parent, until the mouse button is released over the slider
    // or hide is called.
    void show(juce::Slider& slider, const juce::String& newText);
    void hide();

    // The slider that the bubble is showing, nullptr while hidden.
    juce::Slider* getSlider() const noexcept;
    const juce::String& getText() const noexcept { return text; }

    void paintContent(juce::Graphics& g, int width, int height) override;
    void getContentSize(int& width, int& height) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    juce::Font font() const;

    juce::Component::SafePointer<juce::Slider> slider;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ValueBubble)
};
