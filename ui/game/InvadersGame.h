// The rules of the hidden invaders-style game, stepped one frame at a time
// (30 a second in the game window) and drawn through the LCD's drawing API.
// Nothing here knows about windows, timers or keys: the game window moves
// the player, fires and calls gameStep; tests do the same tick by tick.
#pragma once

#include "ui/game/GameSprites.h"
#include "ui/game/InvadersState.h"
#include "ui/game/LcdSurface.h"

#include <cstdint>
#include <random>

class InvadersGame
{
public:
    InvadersGame(LcdSurface& lcd, const GameSprites& sprites);

    // Sets the running flag and starts a new game whose bombs follow seed.
    void startGame(std::uint32_t seed);
    // Sets up a new game and draws its first picture (running is the caller's).
    void newGame(std::uint32_t seed);
    // One frame of a running game.
    void gameStep();

    // The player's move of a frame: unless frozen, by velocity when that keeps
    // its x within 17 to 289.
    void movePlayer(int velocity);
    // Fires a shot from the cannon when none is in flight.
    void fireShot();

    const InvadersState& getState() const noexcept { return state; }

private:
    friend struct InvadersGameTestAccess;

    void drawScore();
    void drawLives();
    void spawnExplosion(int x, int y);
    void checkWin();
    void showGameOver();
    void playerDeathStep();
    void hitPlayer();
    void march();
    void marchInvaders();
    void makePending(int index);
    void retireInvader(int index);
    void stepBomb(GameObject& bomb);
    void launchBomb(GameObject& bomb);
    void stepShot();
    void stepUfo();
    void damageShield(int k, int x);
    const juce::uint8* alienSprite(int row) const;
    bool isLiving(int index) const;

    LcdSurface& lcd;
    const GameSprites sprites;
    InvadersState state;
    std::mt19937 random;
};
