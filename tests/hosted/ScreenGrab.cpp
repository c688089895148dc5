/*
 * Reads a window's pixels and raises a window, each call on a connection of its own that is closed
 * before it returns.
 */
#include "ScreenGrab.h"

// Xlib's macros clash with JUCE's names; this file includes no JUCE.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<uint32_t> grabWindowPixels(unsigned long window, int width, int height)
{
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return pixels;
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
    if (image != nullptr)
    {
        pixels.reserve(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(0xff000000u | (uint32_t(XGetPixel(image, x, y)) & 0xffffffu));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

void raiseWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    XRaiseWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
}
