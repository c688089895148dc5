// The hidden game's window: "Zelvino Mk2", always on top, holding one
// LCD_Simulator. There is at most one in the process; GameWindowOwner opens
// it, brings it to the front and closes it.
#pragma once

#include "ui/game/LcdSimulator.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EasterEggWindow : public juce::DialogWindow
{
public:
    ~EasterEggWindow() override;

    void closeButtonPressed() override;
    bool escapeKeyPressed() override;

    // Brings the window to the front and gives the game the keyboard.
    void bringToFront();

    LCD_Simulator& getSimulator() noexcept { return *simulator; }

private:
    friend class GameWindowOwner; // the only one that makes game windows

    explicit EasterEggWindow(LCD_Simulator::KeyState keyState);

    LCD_Simulator* simulator; // owned as the window's content

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EasterEggWindow)
};
