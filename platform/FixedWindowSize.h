// Tells the window manager that a top-level window keeps its size: the size
// hints give it one minimum and maximum, so the user cannot stretch it.
//
// JUCE writes the hints itself whenever it moves or sizes a window, and when
// it makes a window's picture anew before a paint, and leaves the limits out
// of them for a window without a native title bar, so the owner calls this
// again after each of those.
#pragma once

namespace juce
{
class Component;
}

namespace platform
{
// Fixes the window manager's size limits of the desktop window 'window' at
// its present size; does nothing for a component that is not on the desktop.
void keepWindowAtItsSize(juce::Component& window);
} // namespace platform
