// The game window: one per process, the title picture, focus taken when the
// window opens or the LCD is clicked and never while it paints, the keys with
// their state given by the test, and a screenshot of a game in progress.
#include "support/ComponentSnapshot.h"
#include "support/SyntheticMouse.h"
#include "ui/game/GameWindowOwner.h"

#include "MessageLoop.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
bool showsTitlePicture(const LcdSurface& lcd)
{
    const auto* splash = reinterpret_cast<const juce::uint8*>(BinaryData::lcdSplash);
    for (int y = 0; y < kLcdHeight; ++y)
        for (int x = 0; x < kLcdWidth; ++x)
        {
            const auto* rgb = splash + 3 * (y * kLcdWidth + x);
            if (lcd.getFrame().getPixelAt(x, y) != juce::Colour(rgb[0], rgb[1], rgb[2]))
                return false;
        }
    return true;
}

// Arrow keys as a test holds them.
struct FakeKeys
{
    platform::ArrowKeys held;
    LCD_Simulator::KeyState reader()
    {
        return [this] { return held; };
    }
};

class GameWindowTest : public ::testing::Test
{
protected:
    ~GameWindowTest() override { GameWindowOwner::closeGameWindow(); }

    EasterEggWindow& open()
    {
        GameWindowOwner::showGameWindow(keys.reader());
        auto* window = GameWindowOwner::getGameWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    FakeKeys keys;
};

TEST_F(GameWindowTest, OpensOnceWithTheTitlePictureAndTheKeyboard)
{
    auto& window = open();
    EXPECT_EQ(window.getName(), "Zelvino Mk2");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isAlwaysOnTop());
    EXPECT_TRUE(window.isUsingNativeTitleBar());
    auto& simulator = window.getSimulator();
    EXPECT_EQ(window.getContentComponent(), &simulator);
    EXPECT_EQ(simulator.getWidth(), 640);
    EXPECT_EQ(simulator.getHeight(), 480);
    EXPECT_TRUE(showsTitlePicture(simulator.getLcd()));
    EXPECT_TRUE(runMessagesUntil([&] { return simulator.hasKeyboardFocus(false); }));

    GameWindowOwner::showGameWindow(keys.reader());
    EXPECT_EQ(GameWindowOwner::getGameWindow(), &window);

    window.closeButtonPressed();
    EXPECT_EQ(GameWindowOwner::getGameWindow(), nullptr);

    // Opened again: the title picture, no game.
    auto& again = open();
    EXPECT_TRUE(showsTitlePicture(again.getSimulator().getLcd()));
    EXPECT_FALSE(again.getSimulator().getGame().getState().running);
}

// A window manager activates the window after it was mapped: the keyboard
// must then go to the LCD, not to the window around it.
TEST_F(GameWindowTest, ActivationByTheWindowManagerGivesTheLcdTheKeyboard)
{
    auto& window = open();
    auto& simulator = window.getSimulator();
    ASSERT_TRUE(runMessagesUntil([&] { return simulator.hasKeyboardFocus(false); }));
    simulator.giveAwayKeyboardFocus();
    ASSERT_FALSE(window.hasKeyboardFocus(true));

    window.getPeer()->handleFocusGain();
    EXPECT_TRUE(simulator.hasKeyboardFocus(false));
}

// Escape reaching the window (nothing inside it has the keyboard) closes it
// instead of only hiding it.
TEST_F(GameWindowTest, EscapeClosesTheWindow)
{
    auto& window = open();
    ASSERT_TRUE(runMessagesUntil([&] { return window.getSimulator().hasKeyboardFocus(false); }));
    window.getSimulator().giveAwayKeyboardFocus();
    EXPECT_TRUE(window.getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_EQ(GameWindowOwner::getGameWindow(), nullptr);
}

TEST_F(GameWindowTest, ClosesWhenItsOwnerGoesAtShutdown)
{
    open();
    GameWindowOwner::deleteInstance(); // what JUCE's shutdown does
    int gameWindows = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        gameWindows += dynamic_cast<EasterEggWindow*>(juce::Desktop::getInstance().getComponent(i)) != nullptr;
    EXPECT_EQ(gameWindows, 0);
}

// Another program's window (here another top-level window of this one)
// keeps the keyboard while the game runs and repaints 30 times a second.
TEST_F(GameWindowTest, AnotherWindowKeepsItsFocusWhileTheGameRuns)
{
    auto& simulator = open().getSimulator();
    simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), &simulator); // a game runs
    ASSERT_TRUE(simulator.getGame().getState().running);

    TestWindow other({ 0, 0, 200, 100 });
    juce::TextEditor editor;
    other.place(editor, { 10, 10, 180, 24 });
    other.toFront(true);
    editor.grabKeyboardFocus();
    ASSERT_TRUE(runMessagesUntil([&] { return editor.hasKeyboardFocus(false); }));

    const int framesBefore = simulator.getFrameCounter();
    runMessagesUntil([&] { return simulator.getFrameCounter() >= framesBefore + 30; });
    EXPECT_GE(simulator.getFrameCounter(), framesBefore + 30);
    EXPECT_TRUE(editor.hasKeyboardFocus(false));
    EXPECT_FALSE(simulator.hasKeyboardFocus(false));
}

TEST_F(GameWindowTest, AClickGivesTheGameTheKeyboardAndLosingItLetsGoOfTheArrows)
{
    TestWindow window({ 40, 40, 640, 480 });
    FakeKeys held;
    LCD_Simulator simulator(held.reader());
    window.place(simulator, { 0, 0, 640, 480 });
    juce::TextEditor editor;
    window.place(editor, { 0, 0, 10, 10 });
    editor.grabKeyboardFocus();
    ASSERT_FALSE(simulator.hasKeyboardFocus(false));

    {
        SyntheticMouse mouse(window);
        mouse.click({ 300, 300 });
    }
    EXPECT_TRUE(simulator.hasKeyboardFocus(false));

    held.held = { true, false };
    simulator.keyStateChanged(true, &simulator);
    EXPECT_EQ(simulator.getPlayerVelocity(), -2);
    editor.grabKeyboardFocus(); // the release of Left will not come here
    EXPECT_EQ(simulator.getPlayerVelocity(), 0);
}

TEST_F(GameWindowTest, KeysStartFireAndSteerWithTheKeyStateGiven)
{
    FakeKeys held;
    LCD_Simulator simulator(held.reader());
    const auto& game = simulator.getGame();

    // Arrow keys before a game change the velocity but draw nothing.
    held.held = { false, true };
    EXPECT_TRUE(simulator.keyStateChanged(true, &simulator));
    EXPECT_EQ(simulator.getPlayerVelocity(), 2);
    for (int i = 0; i < 5; ++i)
        simulator.update();
    EXPECT_TRUE(showsTitlePicture(simulator.getLcd()));
    held.held = {};
    simulator.keyStateChanged(false, &simulator);
    EXPECT_EQ(simulator.getPlayerVelocity(), 0);

    // Space with a modifier does nothing; any other key is taken and ignored.
    EXPECT_TRUE(simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, ' '),
                                     &simulator));
    EXPECT_TRUE(simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, ' '),
                                     &simulator));
    EXPECT_TRUE(simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey, juce::ModifierKeys::altModifier, ' '),
                                     &simulator));
    EXPECT_TRUE(simulator.keyPressed(juce::KeyPress('a'), &simulator));
    EXPECT_TRUE(simulator.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey), &simulator));
    EXPECT_FALSE(game.getState().running);

    // Space starts a game, then fires; a second Space while the shot flies does nothing.
    simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), &simulator);
    ASSERT_TRUE(game.getState().running);
    simulator.update(); // the first march
    simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), &simulator);
    EXPECT_TRUE(game.getState().shotActive);
    const auto shot = game.getState().shot;
    simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), &simulator);
    EXPECT_EQ(game.getState().shot.x, shot.x);
    EXPECT_EQ(game.getState().shot.y, shot.y);

    // Held Right moves the cannon 2 pixels a frame.
    held.held = { false, true };
    simulator.keyStateChanged(true, &simulator);
    const int x = game.getState().player.x;
    simulator.update();
    simulator.update();
    EXPECT_EQ(game.getState().player.x, x + 4);
}

TEST_F(GameWindowTest, ScreenshotsOfTheTitleAndOfAGame)
{
    auto& simulator = open().getSimulator();
    runMessagesFor(100);
    EXPECT_NE(saveScreenshot(paintComponent(simulator), "game-title"), juce::File());

    simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), &simulator);
    keys.held = { false, true };
    simulator.keyStateChanged(true, &simulator);
    // Play a little: fire whenever possible, so that invaders fall.
    runMessagesUntil(
        [&] {
            simulator.keyPressed(juce::KeyPress(juce::KeyPress::spaceKey), &simulator);
            return simulator.getGame().getState().kills >= 3 || ! simulator.getGame().getState().running;
        },
        60000);
    EXPECT_NE(saveScreenshot(paintComponent(simulator), "game-playing"), juce::File());
}
} // namespace
