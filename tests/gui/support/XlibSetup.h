#pragma once

// JUCE sets up Xlib's thread support and a forgiving X error handler only in
// a standalone application. A test program has to do it before JUCE opens
// the display, or Xlib's default handler ends the program at the first
// harmless error (such as a window-manager hint on a display that runs no
// window manager, like Xvfb).
void prepareXlibForJuce();

// Gives the X window the keyboard, as a window manager does for the window
// the user clicks in (without a window manager nobody else does).
void giveKeyboardToWindow(void* nativeWindowHandle);
