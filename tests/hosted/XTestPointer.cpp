/*
 * Sends synthetic pointer and key events through XTEST; each function opens its own display
 * connection, which Connection closes when the function returns.
 */
#include "XTestPointer.h"

// Xlib's macros clash with JUCE's names; this file includes no JUCE.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
struct Connection
{
    // XOpenDisplay(nullptr) uses the DISPLAY environment variable; display stays null when no
    // server is reachable.
    Connection() : display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    Display* display;
};
} // namespace

bool canSendRealClicks()
{
    Connection x;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return x.display != nullptr && XTestQueryExtension(x.display, &eventBase, &errorBase, &major, &minor);
}

void sendRealClick(int screenX, int screenY, unsigned int button)
{
    Connection x;
    if (x.display == nullptr)
        return;
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent(x.display, -1, screenX, screenY, CurrentTime);
    XTestFakeButtonEvent(x.display, button, True, CurrentTime);
    XTestFakeButtonEvent(x.display, button, False, CurrentTime);
    // XSync waits until the server has handled the events, so they are not lost when the
    // connection closes.
    XSync(x.display, False);
}

void sendRealKey(const char* keysymName)
{
    Connection x;
    if (x.display == nullptr)
        return;
    const auto code = XKeysymToKeycode(x.display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(x.display, code, True, CurrentTime);
    XTestFakeKeyEvent(x.display, code, False, CurrentTime);
    XSync(x.display, False);
}
