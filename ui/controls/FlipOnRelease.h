#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mouse-release rule of the two-state switches: every release of the left
// or middle button flips the switch and notifies its listeners (click and
// state change), even when the pointer has left the switch since the press.
// Right-button releases are left to the MIDI-learn menu, which listens to the
// same component. Call it from mouseUp instead of Button::mouseUp.
void flipOnRelease(juce::Button& button, const juce::MouseEvent& release);
