// Sets what the window manager would say about the foreground window: the
// root window's _NET_ACTIVE_WINDOW and the active window's _NET_WM_PID, on
// the test's display. Everything set is removed again on destruction.
#pragma once

#include <cstdint>
#include <memory>

class ActiveWindowProperty
{
public:
    ActiveWindowProperty();
    ~ActiveWindowProperty();

    void setAbsent();                      // no _NET_ACTIVE_WINDOW on the root window
    void setNoWindow();                    // _NET_ACTIVE_WINDOW = None
    void setWindowOfProcess(uint32_t pid); // a window whose _NET_WM_PID is pid
    void setWindowWithoutProcess();        // a window without _NET_WM_PID
    void setWindowThatIsGone();            // a window that no longer exists

    bool isAvailable() const noexcept; // false without a display

private:
    struct Display;
    std::unique_ptr<Display> display;
};
