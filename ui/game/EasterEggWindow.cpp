#include "EasterEggWindow.h"

#include "ui/game/GameWindowOwner.h"

EasterEggWindow::EasterEggWindow(LCD_Simulator::KeyState keyState)
    : juce::DialogWindow("Zelvino Mk2", juce::Colours::black, true, true, 1.0f),
      simulator(new LCD_Simulator(std::move(keyState)))
{
    // When the window manager activates the window, JUCE gives the keyboard
    // to the window itself if it wants it; it passes to the LCD only if not.
    setWantsKeyboardFocus(false);
    setBounds(getX(), getY(), simulator->getWidth(), simulator->getHeight());
    setContentOwned(simulator, false);
    setUsingNativeTitleBar(true);
    centreWithSize(getWidth(), getHeight());
    setVisible(true);
    setAlwaysOnTop(true);
    addToDesktop();
    bringToFront();
}

EasterEggWindow::~EasterEggWindow()
{
    clearContentComponent();
}

void EasterEggWindow::closeButtonPressed()
{
    GameWindowOwner::closeGameWindow(); // deletes this window
}

// JUCE's dialog only hides itself on Escape; the one game window must close,
// or the owner keeps a hidden window whose game goes on running.
bool EasterEggWindow::escapeKeyPressed()
{
    closeButtonPressed();
    return true;
}

void EasterEggWindow::bringToFront()
{
    toFront(true);
    simulator->grabKeyboardFocus();
}
