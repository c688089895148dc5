// Everything the invaders game knows: plain values, copied and compared by
// tests. Positions are LCD pixels, (0, 0) at the top left.
#pragma once

#include <array>

struct GameObject
{
    int x = 0, y = 0;       // top-left corner
    int oldX = 0, oldY = 0; // where it was last drawn, for the objects erased there
    bool active = false;    // alive, or in flight
};

struct InvadersState
{
    static constexpr int numAliens = 55, numColumns = 11, numRows = 5;
    static constexpr int numShields = 4, numBombs = 2, numExplosions = 10;

    bool running = false; // a game is in progress
    bool frozen = false;  // inside a step, or a step that only advanced the death animation
    bool dying = false;   // the player's death animation runs
    int deathFrame = 0;
    int score = 0;
    int lives = 3;
    int kills = 0;        // invaders counted as destroyed
    int marchCounter = 0; // steps until the next march
    int marchReload = 20; // steps between marches
    int marchesSinceUfo = 0;
    int marchDx = 6, marchDy = 0;
    int animFrame = 1;     // pose of the invaders, 1 or 0
    int pendingAlien = -1; // the invader hit last, removed at the next march; -1 for none
    int ufoPeriod = 25;    // marches between UFOs
    bool ufoActive = false;
    bool shotActive = false;
    std::array<int, numShields> shieldHits {};

    GameObject player;                                   // 13 x 8
    GameObject shot;                                     // 1 x 6
    GameObject ufo;                                      // 16 x 8, y always 2
    std::array<GameObject, numShields> shields {};       // 20 x 16
    std::array<GameObject, numBombs> bombs {};           // 2 x 4
    std::array<GameObject, numExplosions> explosions {}; // 12 x 10
    std::array<GameObject, numAliens> aliens {};         // index = row x 11 + column, row 0 at the top
};
