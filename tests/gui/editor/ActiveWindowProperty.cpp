/*
 * Wraps one Xlib connection to the default display and rewrites the root window's
 * _NET_ACTIVE_WINDOW, making throwaway windows whose _NET_WM_PID it sets or leaves out. The
 * private Display struct holds the connection, the root, both atoms and the latest test window;
 * freshWindow destroys that window before making the next. Each change is followed by XSync, so
 * other connections see it at once.
 */
#include "ActiveWindowProperty.h"

// Xlib's macros clash with JUCE's names; this file includes no JUCE.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

struct ActiveWindowProperty::Display
{
    ::Display* x = nullptr;
    Window root = 0;
    Window window = 0;
    Atom activeWindow = 0;
    Atom processId = 0;

    void setActive(Window w)
    {
        XChangeProperty(x, root, activeWindow, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&w), 1);
        XSync(x, False);
    }

    Window freshWindow()
    {
        if (window != 0)
            XDestroyWindow(x, window);
        window = XCreateSimpleWindow(x, root, 0, 0, 10, 10, 0, 0, 0);
        return window;
    }
};

ActiveWindowProperty::ActiveWindowProperty() : display(std::make_unique<Display>())
{
    display->x = XOpenDisplay(nullptr);
    // Without a display the atoms stay 0, isAvailable reports false, and the destructor does
    // nothing.
    if (display->x == nullptr)
        return;
    display->root = DefaultRootWindow(display->x);
    display->activeWindow = XInternAtom(display->x, "_NET_ACTIVE_WINDOW", False);
    display->processId = XInternAtom(display->x, "_NET_WM_PID", False);
}

ActiveWindowProperty::~ActiveWindowProperty()
{
    if (display->x == nullptr)
        return;
    setAbsent();
    if (display->window != 0)
        XDestroyWindow(display->x, display->window);
    XCloseDisplay(display->x);
}

bool ActiveWindowProperty::isAvailable() const noexcept
{
    return display->x != nullptr;
}

void ActiveWindowProperty::setAbsent()
{
    XDeleteProperty(display->x, display->root, display->activeWindow);
    XSync(display->x, False);
}

void ActiveWindowProperty::setNoWindow()
{
    display->setActive(0);
}

void ActiveWindowProperty::setWindowOfProcess(uint32_t pid)
{
    const Window w = display->freshWindow();
    const unsigned long value = pid; // format 32 items are longs in Xlib
    XChangeProperty(display->x, w, display->processId, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    display->setActive(w);
}

void ActiveWindowProperty::setWindowWithoutProcess()
{
    display->setActive(display->freshWindow());
}

void ActiveWindowProperty::setWindowThatIsGone()
{
    const Window w = display->freshWindow();
    XDestroyWindow(display->x, w);
    // The id is still written as active, but it is cleared here so that freshWindow and the
    // destructor do not destroy it a second time.
    display->window = 0;
    display->setActive(w);
}
