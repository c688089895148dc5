// The standalone program's windows on the display, found by its process id
// (_NET_WM_PID), and real input to them through the X server's XTEST
// extension: the pointer moves and clicks, keys go down and up, as from a
// user. Works with and without a window manager (which puts each window in
// a frame of its own).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

struct ProgramWindow
{
    unsigned long id;
    int x, y, width, height; // screen coordinates of the window's inside
};

class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();

    // Whether there is a display with XTEST.
    bool available() const;

    // The program's mapped top-level windows, bottom to top.
    std::vector<ProgramWindow> of(pid_t pid) const;

    // Moves the pointer there and clicks the button (1 left, 3 right; 0
    // only moves).
    void click(int x, int y, unsigned int button = 1) const;
    // Presses and releases the key named as X names it ("Return", "Up",
    // "q"), with Control held when ctrl is true.
    void key(const char* keysymName, bool ctrl = false) const;
    // Gives the window the keyboard, as a window manager does for the
    // window the user works in.
    void focus(unsigned long window) const;
    // Asks the window to close as a window manager's close button does.
    void sendDeleteWindow(unsigned long window) const;

    // The window manager's size limits: min and max width and height, or
    // nothing when the window gives none.
    struct SizeLimits
    {
        bool present = false;
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    };
    SizeLimits sizeLimitsOf(unsigned long window) const;

    // The pixels of a screen area, row by row.
    std::vector<std::uint32_t> pixels(int x, int y, int width, int height) const;

private:
    struct Connection;
    Connection* connection;
};
