#include "EasterEggWindow.h"

#include "ui/game/GameWindowOwner.h"

EasterEggWindow::EasterEggWindow(LCD_Simulator::KeyState keyState)
    : juce::DialogWindow("Zelvino Mk2", juce::Colours::black, true, true, 1.0f),
      simulator(new LCD_Simulator(std::move(keyState)))
{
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

void EasterEggWindow::bringToFront()
{
    toFront(true);
    simulator->grabKeyboardFocus();
}
