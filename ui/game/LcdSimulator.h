// The game window's content: the simulated LCD shown at twice its size
// (640 x 480), 30 frames a second, with the keys that play the game. The
// title picture shows until Space starts a game.
//
// Keyboard focus is taken when the component is clicked (and by the window
// when it opens), never while painting: other programs keep their focus
// while the game runs. Held arrow keys are let go when the focus goes.
#pragma once

#include "platform/KeyState.h"
#include "ui/game/ArrowKeyRule.h"
#include "ui/game/GameSprites.h"
#include "ui/game/InvadersGame.h"
#include "ui/game/LcdSurface.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>

class LCD_Simulator : public juce::AnimatedAppComponent, public juce::KeyListener
{
public:
    using KeyState = std::function<platform::ArrowKeys()>;

    // keyState: which arrow keys are held now; tests give their own.
    explicit LCD_Simulator(KeyState keyState = platform::heldArrowKeys);
    ~LCD_Simulator() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void update() override;
    void focusLost(FocusChangeType cause) override;

    using juce::Component::keyPressed;
    using juce::Component::keyStateChanged;
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* originatingComponent) override;

    int getPlayerVelocity() const noexcept { return playerVelocity; }
    const InvadersGame& getGame() const noexcept { return game; }
    const LcdSurface& getLcd() const noexcept { return lcd; }

private:
    const KeyState keyState;
    const GameSprites sprites = GameSprites::fromResources();
    LcdSurface lcd;
    InvadersGame game { lcd, sprites };
    int playerVelocity = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LCD_Simulator)
};
