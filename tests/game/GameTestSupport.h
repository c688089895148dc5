// The game headless: an LCD surface with a frame, the embedded sprites and a
// game started with a fixed seed, with helpers to arrange situations and read
// the LCD.
#pragma once

#include "ui/game/InvadersGame.h"

#include <gtest/gtest.h>

#include <functional>

struct InvadersGameTestAccess
{
    static InvadersState& state(InvadersGame& game) { return game.state; }
};

inline bool isWhite(const LcdSurface& lcd, int x, int y)
{
    return lcd.getFrame().getPixelAt(x, y).getARGB() == colour565ToArgb(0xffff);
}

inline bool isBlack(const LcdSurface& lcd, int x, int y)
{
    return lcd.getFrame().getPixelAt(x, y).getARGB() == 0xff000000u;
}

inline int countLit(const LcdSurface& lcd, juce::Rectangle<int> area)
{
    int lit = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            lit += isBlack(lcd, x, y) ? 0 : 1;
    return lit;
}

// Whether the w x h RGB888 sprite shows exactly at (x, y), black pixels included.
inline bool showsSprite(const LcdSurface& lcd, const juce::uint8* sprite, int x, int y, int w, int h)
{
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
        {
            const auto* rgb = sprite + 3 * (row * w + column);
            const auto expected = juce::Colour(rgb[0], rgb[1], rgb[2]).getARGB();
            if (lcd.getFrame().getPixelAt(x + column, y + row).getARGB() != expected)
                return false;
        }
    return true;
}

class GameTest : public ::testing::Test
{
protected:
    static constexpr std::uint32_t kSeed = 1234;

    GameTest()
    {
        lcd.createFrame();
        game.startGame(kSeed);
    }

    InvadersState& state() { return InvadersGameTestAccess::state(game); }
    GameObject& alien(int row, int column) { return state().aliens[(size_t) (row * 11 + column)]; }

    // Steps with the bombs held back: each launch is undone, so no bomb falls.
    void stepWithoutBombs(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            game.gameStep();
            for (auto& bomb : state().bombs)
                bomb.active = false;
        }
    }

    // Steps (without bombs) until the next march has happened.
    void stepToNextMarch()
    {
        const int before = marches;
        while (marches == before)
            countedStep();
    }

    void countedStep()
    {
        const bool marchDue = state().marchCounter - 1 <= 0 && ! state().dying;
        stepWithoutBombs();
        marches += marchDue ? 1 : 0;
    }

    // Puts a shot in flight whose box lies on the given invader.
    void aimShotAt(const GameObject& target)
    {
        auto& s = state();
        s.shotActive = true;
        s.shot.x = s.shot.oldX = target.x + 5;
        s.shot.y = s.shot.oldY = target.y + 1;
    }

    int retired() const
    {
        int count = 0;
        for (const auto& a : game.getState().aliens)
            count += a.active ? 0 : 1;
        return count;
    }

    // Every invader counted as destroyed is retired or the one pending.
    void expectKillsAccountedFor() const
    {
        const auto& s = game.getState();
        EXPECT_EQ(s.kills, retired() + (s.pendingAlien >= 0 ? 1 : 0));
    }

    GameSprites sprites = GameSprites::fromResources();
    LcdSurface lcd;
    InvadersGame game { lcd, sprites };
    int marches = 0;
};
