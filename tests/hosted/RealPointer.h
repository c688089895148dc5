// The display's own pointer, moved and clicked through the X server's XTEST
// extension: every client (the host and the plug-in inside it, each with
// its own connection) gets the events just as from a mouse. And the windows
// that clients have put on the screen, for finding a plug-in's menus and
// dialogs, which are windows of their own.
#pragma once

#include <vector>

// Whether the display offers XTEST.
bool realPointerAvailable();

// Moves the pointer to a screen position.
void realPointerMoveTo(int x, int y);

// Presses or releases a button where the pointer is: 1 left, 3 right.
void realPointerButton(int button, bool down);

// A window on the screen: a child of the root window that is mapped.
struct ScreenWindow
{
    unsigned long id;
    int x, y, width, height;
};

// The mapped windows on the screen, bottom to top.
std::vector<ScreenWindow> mappedScreenWindows();
