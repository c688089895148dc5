/*
 * Moves and clicks the display's pointer through XTEST and lists the root window's mapped
 * children, each call opening its own Xlib connection through Connection and closing it before
 * returning. No connection or state outlives a call, so the functions can be called in any order.
 * When no display can be opened, each one does nothing, returns false or returns an empty list.
 */
#include "RealPointer.h"

// Xlib's macros clash with JUCE's names; this file includes no JUCE.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
// One connection per call, closed after the request reached the server.
class Connection
{
public:
    Connection() : display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
        {
            // Waits until the server has handled every request sent on this connection before
            // closing it.
            XSync(display, False);
            XCloseDisplay(display);
        }
    }
    Display* const display;
};
} // namespace

bool realPointerAvailable()
{
    Connection c;
    if (c.display == nullptr)
        return false;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XTestQueryExtension(c.display, &eventBase, &errorBase, &major, &minor) == True;
}

void realPointerMoveTo(int x, int y)
{
    Connection c;
    if (c.display != nullptr)
        XTestFakeMotionEvent(c.display, -1, x, y, CurrentTime);
}

void realPointerButton(int button, bool down)
{
    Connection c;
    if (c.display != nullptr)
        XTestFakeButtonEvent(c.display, (unsigned) button, down ? True : False, CurrentTime);
}

std::vector<ScreenWindow> mappedScreenWindows()
{
    std::vector<ScreenWindow> windows;
    Connection c;
    if (c.display == nullptr)
        return windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A zero return means the tree could not be read, and the empty list is returned.
    if (XQueryTree(c.display, DefaultRootWindow(c.display), &root, &parent, &children, &count) == 0)
        return windows;
    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(c.display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            windows.push_back({ children[i], attributes.x, attributes.y, attributes.width, attributes.height });
    }
    if (children != nullptr)
        XFree(children);
    return windows;
}
