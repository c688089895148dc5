// Keeps the one game window of the process. A second call to showGameWindow
// brings the open window to the front instead of opening another, and the
// window is closed at JUCE's shutdown, which comes when the last plug-in
// instance goes (or the standalone program ends), so that it never outlives
// the code that draws it.
#pragma once

#include "ui/game/EasterEggWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class GameWindowOwner : private juce::DeletedAtShutdown
{
public:
    ~GameWindowOwner() override;

    // Opens the game window, or brings the open one to the front. Message thread.
    static void showGameWindow(LCD_Simulator::KeyState keyState = platform::heldArrowKeys);
    static void closeGameWindow();
    // The open game window, or nullptr.
    static EasterEggWindow* getGameWindow();

    JUCE_DECLARE_SINGLETON_SINGLETHREADED(GameWindowOwner, false)

private:
    GameWindowOwner() = default;

    std::unique_ptr<EasterEggWindow> window;
};
