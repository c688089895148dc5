// Which process owns the window in the foreground, for deciding whether this
// process may show tooltips. On Linux the window manager names the active
// window in the root window's _NET_ACTIVE_WINDOW property, and a client names
// its process in its window's _NET_WM_PID.
#pragma once

#include <memory>

namespace platform
{
class ForegroundWindow
{
public:
    ForegroundWindow();
    ~ForegroundWindow();

    ForegroundWindow(const ForegroundWindow&) = delete;
    ForegroundWindow& operator=(const ForegroundWindow&) = delete;

    // False only when a window is in the foreground and it names a process
    // other than this one. No display, no active window, or an active window
    // that names no process all answer true. Reads the display anew on every
    // call; message thread only.
    bool isThisProcessOrNone();

private:
    // A connection to the display of its own, opened on first use: errors on
    // it (a window that has just gone) come back as values, not through the
    // process-wide Xlib error handler that the host may own.
    struct Connection;
    std::unique_ptr<Connection> connection;
    bool connectionTried = false;
};
} // namespace platform
