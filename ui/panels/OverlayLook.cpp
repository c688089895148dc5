/*
 * Gives the editor's overlay boxes a shared look and motion. Buttons get black, grey and white
 * colours, a pointing-hand cursor and the given listener. A box fades in over 150 ms and is
 * brought to the front.
 */
#include "OverlayLook.h"

namespace overlay
{
namespace
{
constexpr int kFadeMs = 150;
}

void setUpButton(juce::TextButton& button, const juce::String& componentName, const juce::String& text,
                 juce::Button::Listener& listener)
{
    button.setName(componentName);
    button.setButtonText(text);
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff000000));
    button.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xff5b5b5b));
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(0xffffffff));
    button.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    button.addListener(&listener);
}

void fadeInInFront(juce::ComponentAnimator& animator, juce::Component& overlay)
{
    animator.fadeIn(&overlay, kFadeMs);
    // False brings the box forward without giving it the keyboard focus.
    overlay.toFront(false);
}

void fadeOutAndHide(juce::ComponentAnimator& animator, juce::Component& overlay)
{
    animator.fadeOut(&overlay, kFadeMs);
    // The fade runs on the animator's proxy image, so the box itself is hidden at once.
    overlay.setVisible(false);
}

void paintBackground(juce::Graphics& g)
{
    // Alpha 0xf0 leaves what lies behind faintly visible.
    g.fillAll(juce::Colour(0xf0101010));
}
} // namespace overlay
