#include "ValueBubble.h"

ValueBubble::ValueBubble()
{
    setAlwaysOnTop(true);
    setInterceptsMouseClicks(false, false);
}

ValueBubble::~ValueBubble()
{
    hide();
}

void ValueBubble::show(juce::Slider& sliderToShow, const juce::String& newText)
{
    if (slider != &sliderToShow)
    {
        hide();
        slider = &sliderToShow;
        sliderToShow.addMouseListener(this, false);
    }
    text = newText;
    setAllowedPlacement(sliderToShow.getLookAndFeel().getSliderPopupPlacement(sliderToShow));
    setPosition(&sliderToShow);
    setVisible(true);
    toFront(false);
    repaint();
}

void ValueBubble::hide()
{
    if (auto* shown = slider.getComponent())
        shown->removeMouseListener(this);
    slider = nullptr;
    setVisible(false);
}

// The bubble takes no clicks of its own: this is the slider's release. JUCE
// sets a value with the button down and ends that change before the release
// for a double-click or a click with Alt.
void ValueBubble::mouseUp(const juce::MouseEvent& event)
{
    if (event.eventComponent == slider.getComponent())
        hide();
}

juce::Slider* ValueBubble::getSlider() const noexcept
{
    return isVisible() ? slider.getComponent() : nullptr;
}

// The slider's popup font and the tooltip's text colour, as JUCE's popup.
juce::Font ValueBubble::font() const
{
    if (auto* s = slider.getComponent())
        return s->getLookAndFeel().getSliderPopupFont(*s);
    return getLookAndFeel().getPopupMenuFont();
}

void ValueBubble::paintContent(juce::Graphics& g, int width, int height)
{
    g.setFont(font());
    g.setColour(findColour(juce::TooltipWindow::textColourId, true));
    g.drawFittedText(text, juce::Rectangle<int>(width, height), juce::Justification::centred, 1);
}

void ValueBubble::getContentSize(int& width, int& height)
{
    const auto f = font();
    width = f.getStringWidth(text) + 18;
    height = (int) (f.getHeight() * 1.6f);
}
