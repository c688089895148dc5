#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A borderless top-level window for GUI tests. Components under test are
// placed in it so that mouse events reach them through a real window peer.
class TestWindow : public juce::Component
{
public:
    explicit TestWindow(juce::Rectangle<int> screenBounds = { 40, 40, 320, 240 });
    ~TestWindow() override;

    // Places 'child' at 'bounds' (window coordinates) and shows it.
    void place(juce::Component& child, juce::Rectangle<int> bounds);

    void paint(juce::Graphics& g) override;
};

// Sends mouse events into a TestWindow the way the windowing system does:
// through the window's peer into JUCE's main mouse input source, so drag
// capture, enter and exit, and button state are JUCE's own. Positions are in
// the window's coordinates.
//
// JUCE asks the system where the pointer is when it decides whether the
// mouse is over a component, so the system pointer is warped along with every
// event. While a SyntheticMouse exists it grabs the pointer on an X
// connection of its own: the window then gets no real pointer events, which
// carry no buttons and would end a synthetic drag when the message loop runs.
// The pointer is shared by everything on the display, so tests that use this
// class must not run in parallel with each other.
class SyntheticMouse
{
public:
    explicit SyntheticMouse(TestWindow& window);
    ~SyntheticMouse();

    void moveTo(juce::Point<int> position);
    void press(juce::Point<int> position, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier);
    void dragTo(juce::Point<int> position);
    void release(juce::Point<int> position);
    void click(juce::Point<int> position, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier);
    // Two left clicks 20 ms apart: a double-click.
    void doubleClick(juce::Point<int> position);

private:
    void send(juce::Point<int> position, juce::ModifierKeys buttons, int millisecondsLater);

    struct PointerGrab;

    TestWindow& window;
    std::unique_ptr<PointerGrab> grab;
    juce::ModifierKeys heldButtons;
    juce::Point<int> lastPosition;
    juce::int64 eventTime;
};
