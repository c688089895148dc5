// The panel's controls are worked with the mouse: a click leaves the
// keyboard focus where it was, so Tab, Return and space never act on a
// control that nobody sees selected, and in a host they stay the host's.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

inline void takeNoKeyboardFocus(juce::Component& control)
{
    control.setWantsKeyboardFocus(false);
    control.setMouseClickGrabsKeyboardFocus(false);
}
