// A popup menu, a file chooser or an alert is a window of its own. When JUCE
// destroys such a window on X11 it waits for the display (XSync), and that
// wait reads the display's request to repaint the uncovered panel into
// Xlib's queue. JUCE's event loop looks at the queue only when the display's
// connection brings new data, so the request can sit there until the mouse
// next moves, and the closed window's picture stays on the panel. The windows
// of this program therefore repaint themselves when one of these closes,
// without waiting for the display to ask.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Watches a window on the desktop: when it is hidden or deleted, every other
// window of this program that is on screen is painted again, whole (a
// window may have moved or grown while it was open). The watch ends with the
// window.
void repaintBehindWhenClosed(juce::Component& window);
