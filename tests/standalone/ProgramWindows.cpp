/*
 * Finds a process's visible top-level windows on the X display and drives them with synthetic
 * pointer and key events through XTEST. One Display connection is opened in the constructor and
 * closed in the destructor, and every method uses it. The input methods end with XSync, so their
 * requests reach the server before the caller looks at the result. of() checks each top-level
 * window and the windows one level below it against _NET_WM_PID, and reports screen coordinates
 * that click() and pixels() take as they are.
 */
#include "ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// Keeps Xlib's Display out of the header, so code that includes ProgramWindows.h needs no X11
// headers.
struct ProgramWindows::Connection
{
    // Null when XOpenDisplay failed; methods other than available() and the destructor assume it
    // is open, so callers check available() first.
    Display* display = nullptr;
};

namespace
{
// The process id in the window's _NET_WM_PID, 0 when it has none.
long processOf(Display* display, Window window)
{
    // With only_if_exists False the atom is created if missing, so the lookup below simply finds
    // no property.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    // Asks for one 32-bit item at offset 0, typed CARDINAL; data stays null when the window has no
    // such property.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &remaining,
                           &data)
            == Success
        && data != nullptr)
    {
        // Xlib returns 32-bit format data as an array of longs, hence the read through unsigned
        // long; any other format or count leaves pid at 0.
        if (format == 32 && items == 1)
            pid = long(*reinterpret_cast<unsigned long*>(data));
        // Frees the buffer Xlib allocated, whether or not it held a usable pid.
        XFree(data);
    }
    return pid;
}

// The program's windows come and go while they are looked at (menus,
// boxes, the program itself ending): a request about a window that has just
// gone fails, and the caller sees the failure in the call's result. Xlib's
// default handler would end this test program instead.
int ignoreXError(Display*, XErrorEvent*)
{
    // Returning 0 lets the program go on; the failed call's own result, such as a zero from
    // XGetWindowAttributes, shows the failure.
    return 0;
}

std::vector<Window> childrenOf(Display* display, Window parent)
{
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    // Returns 0 when the window has gone, which leaves the list empty; children can be null when
    // there are none.
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) != 0)
    {
        list.assign(children, children + count);
        if (children != nullptr)
            XFree(children);
    }
    return list;
}
} // namespace

ProgramWindows::ProgramWindows() : connection(new Connection)
{
    connection->display = XOpenDisplay(nullptr);
    // The handler is process-wide and is installed even when no display opened.
    XSetErrorHandler(ignoreXError);
    // A window manager has made these atoms before any program starts; JUCE
    // looks them up only if they exist, and without them it ignores the
    // request to close.
    if (connection->display != nullptr)
    {
        XInternAtom(connection->display, "WM_PROTOCOLS", False);
        XInternAtom(connection->display, "WM_DELETE_WINDOW", False);
        // Waits until the server has made both atoms, so a program started afterwards finds them.
        XSync(connection->display, False);
    }
}

ProgramWindows::~ProgramWindows()
{
    if (connection->display != nullptr)
        XCloseDisplay(connection->display);
    delete connection;
}

bool ProgramWindows::available() const
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return connection->display != nullptr
           && XTestQueryExtension(connection->display, &eventBase, &errorBase, &major, &minor) == True;
}

std::vector<ProgramWindow> ProgramWindows::of(pid_t pid) const
{
    auto* display = connection->display;
    std::vector<ProgramWindow> found;
    const Window root = DefaultRootWindow(display);
    // A window manager's frame holds the client one level down.
    for (auto top : childrenOf(display, root))
    {
        XWindowAttributes frame {};
        // Skips top-level windows that are gone or not mapped.
        if (XGetWindowAttributes(display, top, &frame) == 0 || frame.map_state != IsViewable)
            continue;
        // The top-level window comes first, since without a window manager it is the client
        // itself; its children cover the framed case.
        std::vector<Window> candidates { top };
        for (auto child : childrenOf(display, top))
            candidates.push_back(child);
        for (auto window : candidates)
        {
            if (processOf(display, window) != long(pid))
                continue;
            XWindowAttributes attributes {};
            if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            int x = 0, y = 0;
            Window ignored = 0;
            // Translates the client's origin, not the frame's, so x and y give the window's inside
            // on the screen.
            XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &ignored);
            found.push_back({ window, x, y, attributes.width, attributes.height });
            // Stops at the first match, so each top-level window adds at most one entry.
            break;
        }
    }
    return found;
}

void ProgramWindows::click(int x, int y, unsigned int button) const
{
    auto* display = connection->display;
    // Screen -1 means the current screen; the motion is synced before the press, so the click
    // lands at the new position.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    if (button == 0)
        return;
    // The release has the longer delay, so it comes after the press.
    XTestFakeButtonEvent(display, button, True, 30);
    XTestFakeButtonEvent(display, button, False, 60);
    XSync(display, False);
}

void ProgramWindows::key(const char* keysymName, bool ctrl) const
{
    auto* display = connection->display;
    const auto code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    const auto control = XKeysymToKeycode(display, XK_Control_L);
    // Control goes down before the key and comes up after the key's release, with the later delay
    // of 30.
    if (ctrl)
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, 10);
    XTestFakeKeyEvent(display, code, False, 20);
    if (ctrl)
        XTestFakeKeyEvent(display, control, False, 30);
    XSync(display, False);
}

void ProgramWindows::focus(unsigned long window) const
{
    // If the window goes away, the focus falls back to its parent instead of nowhere.
    XSetInputFocus(connection->display, Window(window), RevertToParent, CurrentTime);
    XSync(connection->display, False);
}

void ProgramWindows::sendDeleteWindow(unsigned long window) const
{
    auto* display = connection->display;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW in its first data item, sent
    // straight to the window with no event mask, so only the client that owns it receives it.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, Window(window), False, NoEventMask, &event);
    XSync(display, False);
}

ProgramWindows::SizeLimits ProgramWindows::sizeLimitsOf(unsigned long window) const
{
    SizeLimits limits;
    XSizeHints hints {};
    long supplied = 0;
    // Limits count as present only when both the minimum and the maximum are given; either one
    // alone is reported as none.
    if (XGetWMNormalHints(connection->display, Window(window), &hints, &supplied) != 0 && (hints.flags & PMinSize) != 0
        && (hints.flags & PMaxSize) != 0)
    {
        limits.present = true;
        limits.minWidth = hints.min_width;
        limits.minHeight = hints.min_height;
        limits.maxWidth = hints.max_width;
        limits.maxHeight = hints.max_height;
    }
    return limits;
}

std::vector<std::uint32_t> ProgramWindows::pixels(int x, int y, int width, int height) const
{
    auto* display = connection->display;
    std::vector<std::uint32_t> result;
    // Read from the root window, so x and y are screen coordinates; a failed capture returns an
    // empty vector.
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height), AllPlanes,
                              ZPixmap);
    if (image == nullptr)
        return result;
    // Row-major: width × height values in the visual's pixel format, so a 300×40 area gives 12000
    // values.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            result.push_back(std::uint32_t(XGetPixel(image, column, row)));
    XDestroyImage(image);
    return result;
}
