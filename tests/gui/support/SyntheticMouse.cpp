/*
 * Drives a real JUCE window with made-up mouse input. TestWindow puts an opaque black component on
 * the desktop so that it has a peer. Every SyntheticMouse action goes through send, which warps
 * the X pointer, records the held buttons and last position, updates JUCE's global modifier state,
 * advances a private event clock and hands the event to the peer. The pointer grab lasts as long
 * as the SyntheticMouse, whose destructor releases a button still held.
 */
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status, ...) clash with JUCE's names, so it is
// included after JUCE and used only below.
#include <X11/Xlib.h>

TestWindow::TestWindow(juce::Rectangle<int> screenBounds)
{
    setOpaque(true);
    setBounds(screenBounds);
    setVisible(true);
    // No style flags are given, so the window is borderless. Being on the desktop gives it the
    // peer that send needs.
    addToDesktop(0);
}

TestWindow::~TestWindow()
{
    removeFromDesktop();
}

void TestWindow::place(juce::Component& child, juce::Rectangle<int> bounds)
{
    child.setBounds(bounds);
    addAndMakeVisible(child);
}

void TestWindow::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

struct SyntheticMouse::PointerGrab
{
    PointerGrab() : display(XOpenDisplay(nullptr))
    {
        // Without a display the grab stays inert: warpTo and the destructor both check for it.
        if (display == nullptr)
        {
            ADD_FAILURE() << "no X display for synthetic mouse events";
            return;
        }
        root = DefaultRootWindow(display);
        // No event mask: while grabbed, pointer events go nowhere.
        const int result = XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        EXPECT_EQ(result, GrabSuccess) << "the X pointer is grabbed by another client";
    }

    ~PointerGrab()
    {
        if (display == nullptr)
            return;
        XUngrabPointer(display, CurrentTime);
        XCloseDisplay(display);
    }

    void warpTo(juce::Point<int> screenPosition)
    {
        if (display == nullptr)
            return;
        XWarpPointer(display, 0, root, 0, 0, 0, 0, screenPosition.x, screenPosition.y);
        // XSync finishes the warp before JUCE asks the system where the pointer is for the event
        // that follows.
        XSync(display, False);
    }

    Display* display;
    Window root = 0;
};

SyntheticMouse::SyntheticMouse(TestWindow& windowToDrive)
    : window(windowToDrive), grab(std::make_unique<PointerGrab>()), eventTime(juce::Time::currentTimeMillis())
{
}

SyntheticMouse::~SyntheticMouse()
{
    // An event with no buttons at the last position acts as a release.
    if (heldButtons.isAnyMouseButtonDown())
        send(lastPosition, {}, 20);
}

void SyntheticMouse::moveTo(juce::Point<int> position)
{
    send(position, heldButtons, 20);
}

void SyntheticMouse::press(juce::Point<int> position, juce::ModifierKeys::Flags button)
{
    // A second apart, so that presses never count as double clicks.
    send(position, juce::ModifierKeys(button), 1000);
}

void SyntheticMouse::dragTo(juce::Point<int> position)
{
    EXPECT_TRUE(heldButtons.isAnyMouseButtonDown()) << "dragTo needs a button pressed";
    moveTo(position);
}

void SyntheticMouse::release(juce::Point<int> position)
{
    send(position, {}, 20);
}

void SyntheticMouse::click(juce::Point<int> position, juce::ModifierKeys::Flags button)
{
    press(position, button);
    release(position);
}

void SyntheticMouse::doubleClick(juce::Point<int> position)
{
    click(position);
    // The second press goes through send rather than press, to skip press's 1000 ms gap. The
    // events land at +1000, +1020, +1040 and +1060 ms, close enough to count as a double-click.
    send(position, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 20);
    release(position);
}

void SyntheticMouse::send(juce::Point<int> position, juce::ModifierKeys buttons, int millisecondsLater)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
    {
        ADD_FAILURE() << "the test window is not on the desktop";
        return;
    }

    grab->warpTo(window.localPointToGlobal(position));

    // The platform layer keeps the global modifier state before it hands an
    // event on; buttons that change state do the same here.
    heldButtons = buttons;
    lastPosition = position;
    juce::ModifierKeys::currentModifiers =
        juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags(buttons.getRawFlags());

    // The clock starts at construction and moves only by these gaps. Event timing therefore does
    // not depend on how long the test takes.
    eventTime += millisecondsLater;
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           eventTime);
}
