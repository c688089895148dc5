#include "XlibSetup.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace
{
int reportXError(Display* display, XErrorEvent* error)
{
    // Window-manager atoms do not exist on a display without a window
    // manager; JUCE asks for them all the same.
    if (error->error_code == BadAtom)
        return 0;

    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof(text));
    std::fprintf(stderr, "X error ignored: %s (request %d)\n", text, int(error->request_code));
    return 0;
}
} // namespace

void prepareXlibForJuce()
{
    XInitThreads();
    XSetErrorHandler(reportXError);
}

void giveKeyboardToWindow(void* nativeWindowHandle)
{
    if (auto* display = XOpenDisplay(nullptr))
    {
        XSetInputFocus(display, (Window) nativeWindowHandle, RevertToParent, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
    }
}
