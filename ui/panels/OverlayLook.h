// What the editor's overlays (the message box and the slot chooser) share:
// their buttons' look, their background and how they fade in and out.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace overlay
{
// Names the button, gives it its text, the overlays' look (black, grey when
// on, white text, a pointing hand) and the listener.
void setUpButton(juce::TextButton& button, const juce::String& componentName, const juce::String& text,
                 juce::Button::Listener& listener);

// Fades the overlay in and brings it in front of its siblings (an open panel
// may be opaque), leaving the keyboard focus where it is.
void fadeInInFront(juce::ComponentAnimator& animator, juce::Component& overlay);

// Fades the overlay out and hides it.
void fadeOutAndHide(juce::ComponentAnimator& animator, juce::Component& overlay);

// The overlays' near-black, nearly opaque background.
void paintBackground(juce::Graphics& g);
} // namespace overlay
