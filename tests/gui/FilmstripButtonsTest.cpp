/*
 * Tests the filmstrip buttons: a toggle button draws frame 0 or 1 of its strip from its toggle
 * state, and a momentary button draws frame 1 only while it is held down over itself. Each check
 * paints the component and reads which frame of a two-frame colour-coded strip was drawn. Mouse
 * tests use the ButtonInWindow fixture, which places the button in a test window and drives it
 * with a synthetic mouse. A ClickCounter listener counts clicks and toggle flips. The right button
 * never changes the state but still reaches other mouse listeners.
 */
#include "support/ComponentSnapshot.h"
#include "support/FrameColours.h"
#include "support/SyntheticMouse.h"
#include "ui/controls/FilmstripButton.h"
#include "ui/controls/FilmstripToggleButton.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kFrameWidth = 30;
constexpr int kFrameHeight = 20;

// Where each button sits in the test window; larger than one frame, so that
// drawing beyond the frame's natural size would show.
const juce::Rectangle<int> kButtonBounds { 50, 40, kFrameWidth + 10, kFrameHeight + 10 };
// (55, 45) lies inside the bounds, which span x 50..90 and y 40..70; kOutside at (200, 150) lies
// past both far edges.
const juce::Point<int> kInside = kButtonBounds.getPosition() + juce::Point<int>(5, 5);
const juce::Point<int> kOutside { 200, 150 };

// Paints the button and reads the frame index from a region one frame's natural 30 x 20 size.
int shownFrame(juce::Component& button)
{
    return frameAtNaturalSize(paintComponent(button), kFrameWidth, kFrameHeight);
}

// Counts buttonClicked calls and real flips of the toggle state; lastToggleState starts false to
// match a new button, which is off.
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++clicks; }
    void buttonStateChanged(juce::Button* button) override
    {
        // State-change callbacks also fire for hover and press changes, so only a difference from
        // the last seen toggle state counts as a flip.
        if (button->getToggleState() != lastToggleState)
            ++toggleChanges;
        lastToggleState = button->getToggleState();
    }

    int clicks = 0;
    int toggleChanges = 0;
    bool lastToggleState = false;
};

// ---------------------------------------------------------------------------
// FilmstripToggleButton

TEST(FilmstripToggleButton, ToggleStateChoosesTheFrame)
{
    FilmstripToggleButton toggle("dry_sw");
    toggle.setImage(makeColourStrip(kFrameWidth, kFrameHeight, 2));
    toggle.setSize(kButtonBounds.getWidth(), kButtonBounds.getHeight());
    EXPECT_EQ(shownFrame(toggle), 0);
    // dontSendNotification keeps listeners out of it, so only the picture is checked.
    toggle.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(shownFrame(toggle), 1);
    toggle.setToggleState(false, juce::dontSendNotification);
    EXPECT_EQ(shownFrame(toggle), 0);
}

TEST(FilmstripToggleButton, WithoutImageDrawsNothing)
{
    // Not even the look-and-feel's tick box.
    FilmstripToggleButton toggle("dry_sw");
    // Text and an on state give a default look-and-feel something it would draw, so a count of
    // zero shows none of it is drawn.
    toggle.setButtonText("dry");
    toggle.setToggleState(true, juce::dontSendNotification);
    toggle.setSize(60, 30);
    EXPECT_EQ(countDrawnPixels(paintComponent(toggle)), 0);
}

// A button on a colour-coded strip in a test window, with a listener and a
// mouse.
template <typename ButtonType>
class ButtonInWindow : public testing::Test
{
protected:
    // The window is declared before the mouse because the mouse is built from it.
    ButtonInWindow()
    {
        button.setImage(makeColourStrip(kFrameWidth, kFrameHeight, 2));
        button.addListener(&listener);
        window.place(button, kButtonBounds);
    }

    TestWindow window;
    ButtonType button { "button" };
    ClickCounter listener;
    SyntheticMouse mouse { window };
};

using FilmstripToggleMouse = ButtonInWindow<FilmstripToggleButton>;

// The flip happens on release even though the pointer has left the bounds.
TEST_F(FilmstripToggleMouse, LeftPressDraggedOffFlipsOnceOnRelease)
{
    mouse.press(kInside);
    mouse.dragTo(kOutside);
    EXPECT_FALSE(button.getToggleState()) << "nothing happens before the release";
    EXPECT_EQ(shownFrame(button), 0) << "pressing does not change the picture";

    mouse.release(kOutside);
    EXPECT_TRUE(button.getToggleState());
    EXPECT_EQ(listener.clicks, 1);
    EXPECT_EQ(listener.toggleChanges, 1);
    EXPECT_EQ(shownFrame(button), 1);
}

// Left, middle, left from off gives on, off, on, so the expected frames are 1, 0, 1; onClick and
// the listener must each fire once per click.
TEST_F(FilmstripToggleMouse, EveryLeftOrMiddleClickFlipsOnce)
{
    int onClickCalls = 0;
    button.onClick = [&onClickCalls] { ++onClickCalls; };

    const juce::ModifierKeys::Flags mouseButtons[] = { juce::ModifierKeys::leftButtonModifier,
                                                       juce::ModifierKeys::middleButtonModifier,
                                                       juce::ModifierKeys::leftButtonModifier };
    bool expectedState = false;
    int expectedClicks = 0;
    for (const auto mouseButton : mouseButtons)
    {
        mouse.click(kInside, mouseButton);
        expectedState = ! expectedState;
        ++expectedClicks;
        EXPECT_EQ(button.getToggleState(), expectedState) << "after click " << expectedClicks;
        EXPECT_EQ(listener.clicks, expectedClicks);
        EXPECT_EQ(onClickCalls, expectedClicks);
        EXPECT_EQ(shownFrame(button), expectedState ? 1 : 0);
    }
}

// Covers both a plain right click and a right press dragged off before release.
TEST_F(FilmstripToggleMouse, RightReleaseChangesNothing)
{
    mouse.click(kInside, juce::ModifierKeys::rightButtonModifier);
    mouse.press(kInside, juce::ModifierKeys::rightButtonModifier);
    mouse.dragTo(kOutside);
    mouse.release(kOutside);

    EXPECT_FALSE(button.getToggleState());
    EXPECT_EQ(listener.clicks, 0);
    EXPECT_EQ(shownFrame(button), 0);
}

// The watcher counts mouseUp events whose modifiers still hold the right button.
TEST_F(FilmstripToggleMouse, RightReleaseStillReachesMouseListeners)
{
    // The MIDI-learn menu listens to the switch for right-button releases.
    struct ReleaseWatcher : juce::MouseListener
    {
        void mouseUp(const juce::MouseEvent& e) override { rightReleases += e.mods.isRightButtonDown() ? 1 : 0; }
        int rightReleases = 0;
    } watcher;
    button.addMouseListener(&watcher, false);

    mouse.click(kInside, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(watcher.rightReleases, 1);
    EXPECT_FALSE(button.getToggleState());
    // The watcher is local, so it is removed before the button, which outlives it, could call it.
    button.removeMouseListener(&watcher);
}

// ---------------------------------------------------------------------------
// FilmstripButton

TEST(FilmstripButton, WithoutImageDrawsNothing)
{
    // No image has been set.
    FilmstripButton button("file");
    button.setSize(60, 30);
    EXPECT_EQ(countDrawnPixels(paintComponent(button)), 0);
}

using FilmstripButtonMouse = ButtonInWindow<FilmstripButton>;

// Hover leaves frame 0; only the press shows frame 1, and release returns to frame 0 with one
// click and no toggle.
TEST_F(FilmstripButtonMouse, DrawsFrameOneWhileDown)
{
    mouse.moveTo(kInside);
    EXPECT_EQ(shownFrame(button), 0) << "hovering changes nothing";

    mouse.press(kInside);
    EXPECT_EQ(shownFrame(button), 1);

    mouse.release(kInside);
    EXPECT_EQ(shownFrame(button), 0);
    EXPECT_EQ(listener.clicks, 1);
    EXPECT_FALSE(button.getToggleState());
}

// Frame 1 follows the pointer back over the button while held; releasing outside gives no click.
TEST_F(FilmstripButtonMouse, DraggedOffShowsUpAndDoesNotClick)
{
    mouse.press(kInside);
    mouse.dragTo(kOutside);
    EXPECT_EQ(shownFrame(button), 0);
    mouse.dragTo(kInside);
    EXPECT_EQ(shownFrame(button), 1) << "back over the button while held";
    mouse.dragTo(kOutside);
    mouse.release(kOutside);
    EXPECT_EQ(shownFrame(button), 0);
    EXPECT_EQ(listener.clicks, 0);
}
} // namespace
