// The game's rules, stepped tick by tick with a fixed seed and read back from
// its state and from the LCD it draws on.
#include "GameTestSupport.h"

#include <algorithm>
#include <random>
#include <vector>

namespace
{
// Bounds the loops that wait for a game to end, so a game that never ends fails the test instead
// of hanging it.
constexpr int kMany = 100000; // a bound for loops that must end long before

// A reference picture of the score line, drawn by the LCD on its own.
bool showsScore(const LcdSurface& lcd, const char* text)
{
    // Draws the expected score text on a fresh frame with the same size, colour and place. It then
    // compares x 122 to 319 and y 200 to 239 pixel by pixel, so other digits or any stray pixel
    // fail.
    LcdSurface reference;
    reference.createFrame();
    reference.lcdSetTextSize(24);
    reference.lcdSetTextColour565(0xffff);
    reference.lcdPrint(text, 130, 206);
    for (int y = 200; y < 240; ++y)
        for (int x = 122; x < 320; ++x)
            if (lcd.getFrame().getPixelAt(x, y) != reference.getFrame().getPixelAt(x, y))
                return false;
    return true;
}

bool showsRedText(const LcdSurface& lcd)
{
    // Looks for any pure red pixel (565 value 0xf800) in this band. It tells only that some red
    // text shows, not which text.
    for (int y = 14; y < 56; ++y)
        for (int x = 70; x < 300; ++x)
            if (lcd.getFrame().getPixelAt(x, y).getARGB() == colour565ToArgb(0xf800))
                return true;
    return false;
}

TEST_F(GameTest, NewGameDrawsTheFieldAndTheFirstStepMarchesAtOnce)
{
    const auto& s = game.getState();
    EXPECT_TRUE(s.running);
    EXPECT_EQ(s.lives, 3);
    EXPECT_EQ(s.score, 0);
    // Four shields stand 60 px apart from x 60 at y 140. The cannon is at (152, 160), and the
    // ground is a solid 320 x 16 band from y 170.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(showsSprite(lcd, sprites.spriteShield, 60 + 60 * k, 140, 20, 16)) << "shield " << k;
    EXPECT_TRUE(showsSprite(lcd, sprites.spritePlayer, 152, 160, 13, 8));
    EXPECT_EQ(countLit(lcd, { 0, 170, 320, 16 }), 320 * 16); // the ground
    // Three life icons are drawn from x 10, 16 px apart. The area from x 58 onwards is dark.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(showsSprite(lcd, sprites.spritePlayer, 10 + 16 * i, 190, 13, 8)) << "life " << i;
    EXPECT_EQ(countLit(lcd, { 58, 190, 60, 8 }), 0);
    EXPECT_TRUE(showsScore(lcd, "Score: 0000"));
    EXPECT_EQ(countLit(lcd, { 0, 0, 320, 100 }), 0); // no invader drawn before the first step

    // The first step marches at once. Invader 0 lands at x 56 and the counter reloads to 20.
    // Columns are 20 px apart and rows 16 px apart from y 10, so row 4 is at 10 + 4 * 16 = 74.
    stepWithoutBombs();
    EXPECT_EQ(alien(0, 0).x, 56);
    EXPECT_EQ(s.marchCounter, 20);
    EXPECT_EQ(s.animFrame, 0);
    EXPECT_TRUE(showsSprite(lcd, sprites.spriteAlienTop1, 56, 10, 12, 8));
    EXPECT_TRUE(showsSprite(lcd, sprites.spriteAlienMid1, 56 + 20 * 5, 26, 12, 8));
    EXPECT_TRUE(showsSprite(lcd, sprites.spriteAlienLow1, 56 + 20 * 10, 74, 12, 8));

    // The next march moves the formation 6 px to x 62 and shows the second animation frame. The 6
    // px strip it left behind is erased.
    stepToNextMarch();
    EXPECT_TRUE(showsSprite(lcd, sprites.spriteAlienTop2, 62, 10, 12, 8));
    EXPECT_EQ(countLit(lcd, { 56, 10, 6, 8 }), 0); // the old place is erased
}

// The path of invader 0 over many marches, and the steps between marches.
struct MarchPath
{
    // The x and y of invader 0 after each march.
    std::vector<std::pair<int, int>> places;
    // The steps taken since the previous march. The first entry counts from the start.
    std::vector<int> stepsBetween;
};

// A march is predicted before each step from marchCounter - 1 <= 0. Unlike countedStep, this has
// no dying check, so it suits only runs where the cannon is never hit.
MarchPath followMarches(const std::function<void()>& step, const std::function<const InvadersState&()>& state,
                        int numMarches)
{
    MarchPath path;
    int steps = 0;
    while ((int) path.places.size() < numMarches)
    {
        const bool marches = state().marchCounter - 1 <= 0;
        step();
        ++steps;
        if (marches)
        {
            path.places.emplace_back(state().aliens[0].x, state().aliens[0].y);
            path.stepsBetween.push_back(steps);
            steps = 0;
        }
    }
    return path;
}

TEST_F(GameTest, FormationSwingsBetween8And104AndStepsDownAtEachTurn)
{
    auto path = followMarches([this] { stepWithoutBombs(); }, [this]() -> const InvadersState& { return state(); }, 60);

    // The first march leaves invader 0 at (56, 10).
    EXPECT_EQ(path.places.front(), std::make_pair(56, 10));
    int turns = 0;
    for (size_t i = 1; i < path.places.size(); ++i)
    {
        const auto [x, y] = path.places[i];
        const auto [lastX, lastY] = path.places[i - 1];
        EXPECT_GE(x, 8);
        EXPECT_LE(x, 104);
        // A march that starts at x >= 100 or x <= 10 is a turn. The next march moves down 8 px as
        // well as 6 px sideways: from (104, 10) the formation goes to (98, 18), and from (8, 18)
        // to (14, 26).
        const bool turnedLast = lastX >= 100 || lastX <= 10;
        EXPECT_EQ(y - lastY, turnedLast ? 8 : 0) << "march " << i;
        EXPECT_EQ(std::abs(x - lastX), 6);
        turns += turnedLast ? 1 : 0;
    }
    // At least three turns in 60 marches. The four places below pin both edges, 104 and 8, and the
    // rows reached after them.
    EXPECT_GE(turns, 3);
    EXPECT_NE(std::find(path.places.begin(), path.places.end(), std::make_pair(104, 10)), path.places.end());
    EXPECT_NE(std::find(path.places.begin(), path.places.end(), std::make_pair(98, 18)), path.places.end());
    EXPECT_NE(std::find(path.places.begin(), path.places.end(), std::make_pair(8, 18)), path.places.end());
    EXPECT_NE(std::find(path.places.begin(), path.places.end(), std::make_pair(14, 26)), path.places.end());
    // From the second march on, marches are 20 steps apart. The first entry is skipped, since that
    // march came on the very first step.
    for (size_t i = 1; i < path.stepsBetween.size(); ++i)
        EXPECT_EQ(path.stepsBetween[i], 20);

    // Without the outer columns the formation turns at the same places: the
    // turn follows invader 0 whether it lives or not.
    game.startGame(kSeed);
    // Clears columns 0 and 10 in all five rows. An equal path shows the turns do not depend on
    // which outer columns still live.
    for (int row = 0; row < 5; ++row)
        alien(row, 0).active = alien(row, 10).active = false;
    const auto withoutOuterColumns = followMarches([this] { stepWithoutBombs(); },
                                                   [this]() -> const InvadersState& { return state(); }, 60);
    EXPECT_EQ(withoutOuterColumns.places, path.places);
}

TEST_F(GameTest, AnInvaderReachingY162EndsTheGameOnItsEleventhStepDown)
{
    // Only the bottom left invader lives: it never meets the player at 152,
    // and the one shield in its way is gone.
    for (auto& a : state().aliens)
        a.active = false;
    alien(4, 0).active = true;
    state().shields[0].active = false;

    int stepsDown = 0;
    // kMany only guards against a game that never ends. The game should end long before.
    for (int i = 0; i < kMany && game.getState().running; ++i)
    {
        const int y = alien(4, 0).y;
        stepWithoutBombs();
        // Counts the steps that moved the invader down. From y 74, eleven steps of 8 px reach 162,
        // where the game ends with all 3 lives left.
        stepsDown += alien(4, 0).y > y ? 1 : 0;
    }
    EXPECT_FALSE(game.getState().running);
    EXPECT_EQ(alien(4, 0).y, 162);
    EXPECT_EQ(stepsDown, 11);
    EXPECT_EQ(game.getState().lives, 3);
    EXPECT_TRUE(showsRedText(lcd)); // GAME OVER
}

TEST_F(GameTest, ShotKillsSpeedTheMarchUpEveryThirdKillAndShieldKillsNever)
{
    stepWithoutBombs(); // the first march
    // Aims the shot, steps once so the hit makes that invader pending, then waits for the march
    // that retires it.
    auto shootNext = [this](int row, int column) {
        aimShotAt(alien(row, column));
        stepWithoutBombs();
        ASSERT_EQ(state().pendingAlien, row * 11 + column);
        stepToNextMarch();
    };
    auto stepsToNextMarch = [this] {
        int steps = 0;
        const int before = marches;
        while (marches == before)
        {
            countedStep();
            ++steps;
        }
        return steps;
    };
    // The next march drives the invader into a shield.
    auto intoShield = [this](int row, int column, int k) {
        auto& a = alien(row, column);
        a.x = state().shields[(size_t) k].x + 4 - state().marchDx;
        a.y = 140 - state().marchDy;
    };

    shootNext(0, 1);
    shootNext(0, 2);
    // Two kills leave the march reload at 20.
    EXPECT_EQ(state().marchReload, 20);
    intoShield(4, 4, 1); // kills 3, by a shield
    stepToNextMarch();
    EXPECT_EQ(state().kills, 3);
    // Kill 3 is a multiple of three, but it came by a shield, so the reload stays 20. The next
    // march comes 20 steps later.
    EXPECT_EQ(state().marchReload, 20);
    EXPECT_EQ(stepsToNextMarch(), 20);

    shootNext(0, 3); // 4
    shootNext(0, 4); // 5
    shootNext(0, 5); // 6: by the shot
    // Kill 6 came by the shot and lowers the reload by one, to 19. The next march comes 19 steps
    // later, and ufoPeriod reads 26 at this point.
    EXPECT_EQ(state().marchReload, 19);
    EXPECT_EQ(state().ufoPeriod, 26);
    EXPECT_EQ(stepsToNextMarch(), 19);

    shootNext(0, 6);
    shootNext(0, 7);
    shootNext(0, 8);
    // Kill 9 lowers the reload again, to 18.
    EXPECT_EQ(state().marchReload, 18);
    EXPECT_EQ(stepsToNextMarch(), 18);
    expectKillsAccountedFor();
}

TEST_F(GameTest, EachRowScoresItsPointsAndTheUfoAHundred)
{
    // Points by row, from top to bottom. Each row is tried in a new game, so scores do not add up.
    const int points[] = { 30, 20, 20, 10, 10 };
    for (int row = 0; row < 5; ++row)
    {
        game.startGame(kSeed);
        stepWithoutBombs();
        aimShotAt(alien(row, 3));
        stepWithoutBombs();
        EXPECT_EQ(game.getState().score, points[row]) << "row " << row;
        EXPECT_EQ(game.getState().kills, 1);
    }
    game.startGame(kSeed);
    stepWithoutBombs();
    aimShotAt(alien(0, 3));
    stepWithoutBombs();
    // The score is drawn with four digits and leading zeros, so 30 shows as "Score: 0030".
    EXPECT_TRUE(showsScore(lcd, "Score: 0030"));

    // The UFO: a hundred, once.
    auto& s = state();
    s.ufoActive = true;
    s.ufo.x = s.ufo.oldX = 200;
    // Puts the shot at y 4, 8 px into the UFO's 16 px width, and steps once. pendingAlien is
    // cleared first, because a shot waits while an invader is pending.
    auto shootAtUfo = [&] {
        s.shotActive = true;
        s.shot.x = s.shot.oldX = s.ufo.x + 8;
        s.shot.y = s.shot.oldY = 4;
        s.pendingAlien = -1;
        stepWithoutBombs();
    };
    shootAtUfo();
    EXPECT_FALSE(s.ufoActive);
    // 30 for the row 0 invader plus 100 for the UFO.
    EXPECT_EQ(s.score, 130);
    EXPECT_TRUE(showsScore(lcd, "Score: 0130"));
    // The UFO is no longer active, so this shot meets nothing and the score stays 130.
    shootAtUfo(); // where the UFO was
    EXPECT_EQ(s.score, 130);
}

TEST_F(GameTest, AShotFiredWhileAnInvaderIsPendingWaitsUnseenForTheNextMarch)
{
    stepWithoutBombs();
    aimShotAt(alien(1, 4));
    stepWithoutBombs();
    // Invader (1, 4) is index 1 * 11 + 4 = 15.
    ASSERT_EQ(state().pendingAlien, 15);

    game.fireShot(); // from the cannon at 152: x 158, y 154
    stepWithoutBombs(3);
    // Three steps later the shot is still at y 154. Nothing is drawn in its column above the
    // cannon.
    EXPECT_EQ(state().shot.y, 154);
    EXPECT_EQ(countLit(lcd, { 158, 144, 1, 16 }), 0);

    stepToNextMarch();
    EXPECT_EQ(state().pendingAlien, -1);
    EXPECT_FALSE(alien(1, 4).active);
    // In the marching step, invader 15 is retired and pendingAlien cleared. The shot then moves 10
    // px up to y 144, where it shows white.
    EXPECT_EQ(state().shot.y, 144);
    EXPECT_TRUE(isWhite(lcd, 158, 144));
}

// Mended: one invader waits for removal at a time, and a second hit retires
// the first at once; the waiting one is never hit again.
TEST_F(GameTest, ASecondHitRetiresThePendingInvaderAtOnce)
{
    stepWithoutBombs();
    struct Case
    {
        const char* what;
        bool secondByShield; // otherwise by the shot, after the march of the first
    };
    for (const Case c : { Case { "two shields in one march", true }, Case { "shield, then shot", false } })
    {
        SCOPED_TRACE(c.what);
        game.startGame(kSeed);
        stepWithoutBombs();
        // Steps until the counter is 1, so the very next step marches.
        while (state().marchCounter > 1)
            stepWithoutBombs();
        // The next march drives invader (4, 0) into shield 0 ...
        alien(4, 0).x = 64 - state().marchDx;
        // Shield 0 starts at x 60, so x 64 is 4 px inside it. Subtracting marchDx and marchDy
        // leaves the move to the march.
        alien(4, 0).y = 140 - state().marchDy;
        if (c.secondByShield)
        {
            // Shield 1 starts at x 120, so x 124 puts invader (4, 2) 4 px inside it in the same
            // march.
            alien(4, 2).x = 124 - state().marchDx;
            alien(4, 2).y = 140 - state().marchDy;
        }
        else
        {
            // ... and the shot meets invader (2, 5) where the march takes it.
            state().shotActive = true;
            // The shot is aimed where invader (2, 5) will be after the march.
            state().shot.x = state().shot.oldX = alien(2, 5).x + state().marchDx + 5;
            state().shot.y = state().shot.oldY = alien(2, 5).y + state().marchDy + 1;
        }
        stepWithoutBombs(); // the march (and the shot)

        // Two kills in one step. Invader (4, 0), hit first, is already retired. The pending one is
        // index 4 * 11 + 2 = 46 or 2 * 11 + 5 = 27.
        EXPECT_EQ(state().kills, 2);
        EXPECT_FALSE(alien(4, 0).active);
        EXPECT_EQ(state().pendingAlien, c.secondByShield ? 4 * 11 + 2 : 2 * 11 + 5);
        expectKillsAccountedFor();
    }

    // A shot on the pending invader passes through it.
    const int pending = state().pendingAlien;
    // Uses the pending invader left by the last case, index 27.
    aimShotAt(state().aliens[(size_t) pending]);
    stepWithoutBombs();
    EXPECT_EQ(state().kills, 2);
    EXPECT_EQ(state().pendingAlien, pending);
}

TEST_F(GameTest, FiftyFiveKillsWin)
{
    stepWithoutBombs();
    for (int kill = 0; kill < 55; ++kill)
    {
        // Picks the first invader that is active and not pending, since a shot passes through the
        // pending one.
        int target = 0;
        while (! state().aliens[(size_t) target].active || target == state().pendingAlien)
            ++target;
        // Waits while a march is due next step, so the target is still where the shot is aimed
        // when the step runs.
        while (state().marchCounter <= 1)
            stepWithoutBombs();
        aimShotAt(state().aliens[(size_t) target]);
        stepWithoutBombs();
        ASSERT_EQ(state().kills, kill + 1);
        expectKillsAccountedFor();
        // The game runs through kill 54. The 55th kill ends it.
        if (kill < 54)
        {
            ASSERT_TRUE(state().running);
        }
    }
    EXPECT_FALSE(state().running);
    EXPECT_EQ(retired(), 54);       // the last one waits for a march that does not come
    EXPECT_TRUE(showsRedText(lcd)); // " YOU WIN! "
}

// Puts a bomb where the next step takes it into the cannon.
void dropBombOnPlayer(InvadersState& s)
{
    // Bomb 0 starts 2 px above the cannon at the cannon's x + 5. oldY is set too, so nothing is
    // erased from the bomb's previous place.
    s.bombs[0].active = true;
    s.bombs[0].x = s.player.x + 5;
    s.bombs[0].y = s.bombs[0].oldY = s.player.y - 2;
}

TEST_F(GameTest, EachDeathTakesTwentyStepsAndTheThirdEndsTheGame)
{
    stepWithoutBombs();
    aimShotAt(alien(0, 0));
    stepWithoutBombs();
    // A row 0 kill gives 30, so the restart at the end has a score to clear.
    ASSERT_EQ(state().score, 30);

    for (int life = 3; life >= 1; --life)
    {
        SCOPED_TRACE(life);
        // Waits while a march is due, so the hit step does not also march.
        while (state().marchCounter <= 1)
            stepWithoutBombs();
        dropBombOnPlayer(state());
        // Copies of the invaders and the counter, to show that nothing marches while the cannon is
        // dying.
        const auto invadersBefore = state().aliens;
        const int counterBefore = state().marchCounter;
        game.gameStep(); // the hit
        EXPECT_TRUE(state().dying);
        // Steps 2 to 19 of the dying.
        for (int step = 2; step < 20; ++step)
        {
            game.gameStep();
            EXPECT_TRUE(state().dying);
            EXPECT_TRUE(state().frozen); // the cannon does not move meanwhile
        }
        // Only the hit step decremented the counter. The eighteen dying steps after it left it
        // alone.
        EXPECT_EQ(state().marchCounter, counterBefore - 1); // nothing else moved
        EXPECT_EQ(state().aliens[3].x, invadersBefore[3].x);
        EXPECT_EQ(state().lives, life);
        // The twentieth step ends the dying, takes a life and puts the cannon back at x 152.
        game.gameStep(); // the twentieth
        EXPECT_FALSE(state().dying);
        EXPECT_EQ(state().lives, life - 1);
        EXPECT_EQ(state().player.x, 152);
        // Clears any bomb launched by the twentieth step, so it cannot hit the new cannon.
        for (auto& bomb : state().bombs)
            bomb.active = false;
        if (life > 1)
        {
            // While lives remain, the game runs and the cannon is redrawn at (152, 160).
            EXPECT_TRUE(state().running);
            EXPECT_TRUE(showsSprite(lcd, sprites.spritePlayer, 152, 160, 13, 8));
        }
    }
    EXPECT_FALSE(state().running);
    EXPECT_TRUE(showsRedText(lcd));                  // GAME OVER
    EXPECT_EQ(countLit(lcd, { 0, 190, 320, 8 }), 0); // no lives left

    // A restart resets lives, score and deathFrame.
    game.startGame(kSeed);
    EXPECT_EQ(state().lives, 3);
    EXPECT_EQ(state().score, 0);
    EXPECT_EQ(state().deathFrame, 0);
}

TEST_F(GameTest, AShieldTakesTwentyHitsEachPunchingTheExplosionIntoItsTop)
{
    stepWithoutBombs();
    auto& s = state();
    const auto& shield = s.shields[0];
    for (int hit = 1; hit <= 20; ++hit)
    {
        // hit % 5 * 3 spreads the hits 0, 3, 6, 9 and 12 px from the shield's left edge. On shield
        // 0 at x 60, hit 1 lands at x 63.
        const int x = shield.x + (hit % 5) * 3;
        while (s.marchCounter <= 1)
            stepWithoutBombs();
        // Even hits are a bomb falling from y 138 onto the top at y 140. Odd hits are a shot
        // rising into it from y 150. Both count alike.
        if (hit % 2 == 0)
        {
            s.bombs[0].active = true;
            s.bombs[0].x = x;
            s.bombs[0].y = s.bombs[0].oldY = 138;
        }
        else
        {
            s.shotActive = true;
            s.shot.x = s.shot.oldX = x;
            s.shot.y = s.shot.oldY = 150;
        }
        game.gameStep();
        EXPECT_EQ(s.shieldHits[0], hit);
        EXPECT_FALSE(s.shotActive);
        if (hit % 2 == 0)
        {
            EXPECT_FALSE(s.bombs[0].active);
        }
        for (auto& bomb : s.bombs)
            bomb.active = false; // any launched this step
        // After the first hit, every white pixel of the 12 x 10 explosion mask, placed at the
        // hit's x and the shield's top y 140, is black.
        if (hit == 1)
        {
            for (int row = 0; row < 10; ++row)
                for (int column = 0; column < 12; ++column)
                {
                    const auto* rgb = sprites.spriteExplosion + 3 * (row * 12 + column);
                    if (packColour565(rgb[0], rgb[1], rgb[2]) == 0xffff)
                    {
                        EXPECT_TRUE(isBlack(lcd, x + column, 140 + row)) << column << ", " << row;
                    }
                }
        }
        EXPECT_EQ(shield.active, hit < 20);
    }
    EXPECT_EQ(countLit(lcd, { 60, 140, 20, 16 }), 0);
}

TEST_F(GameTest, BombAndShotWithinThreePixelsDestroyEachOther)
{
    struct Case
    {
        int dx, dy;
        bool meet;
    };
    // The three pixels hold on each axis. Offsets of 3 or -3 on both axes meet, while 4 on one
    // axis alone does not.
    for (const Case c : { Case { 3, 3, true }, Case { -3, -3, true }, Case { 4, 0, false }, Case { 0, 4, false } })
    {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        game.startGame(kSeed);
        stepWithoutBombs();
        auto& s = state();
        s.bombs[0].active = true;
        s.bombs[0].x = 300;
        s.bombs[0].y = s.bombs[0].oldY = 110;
        s.shotActive = true;
        s.shot.x = s.shot.oldX = 300 + c.dx;
        s.shot.y = s.shot.oldY = 110 + c.dy;
        game.gameStep();
        EXPECT_EQ(s.bombs[0].active, ! c.meet);
        EXPECT_EQ(s.shotActive, ! c.meet);
        // When they meet, both vanish and an explosion shows 4 px left of the shot (296 + dx is
        // the shot's x - 4), at the shot's y.
        const bool exploded = std::any_of(s.explosions.begin(), s.explosions.end(), [&](const GameObject& e) {
            return e.active && e.x == 296 + c.dx && e.y == 110 + c.dy;
        });
        EXPECT_EQ(exploded, c.meet);
    }
}

TEST_F(GameTest, ABombReachingTheGroundLeavesACrater)
{
    stepWithoutBombs();
    auto& s = state();
    s.bombs[0].active = true;
    s.bombs[0].x = 250;
    // A bomb at the top of the ground, y 170.
    s.bombs[0].y = s.bombs[0].oldY = 170;
    game.gameStep();
    EXPECT_FALSE(s.bombs[0].active);
    int crater = 0;
    // The crater is the explosion mask placed 4 px left of the bomb, at x 246 and y 170. White
    // mask pixels turn the ground black and the rest stay lit. Columns 4 and 5 of rows 0 to 3,
    // under the bomb, are not checked.
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 12; ++column)
        {
            const auto* rgb = sprites.spriteExplosion + 3 * (row * 12 + column);
            const bool masked = packColour565(rgb[0], rgb[1], rgb[2]) == 0xffff;
            const bool underBomb = column >= 4 && column < 6 && row < 4;
            if (! underBomb)
            {
                EXPECT_EQ(isBlack(lcd, 246 + column, 170 + row), masked) << column << ", " << row;
            }
            crater += masked ? 1 : 0;
        }
    // The mask must hold at least one white pixel, or the loop would check no crater at all.
    EXPECT_GT(crater, 0);
}

TEST_F(GameTest, WhenAllExplosionsShowAFurtherOneIsNotDrawn)
{
    stepWithoutBombs();
    // Fills all ten explosion slots, active, at x 0, 10, ... 90 and y 120.
    for (int i = 0; i < 10; ++i)
        state().explosions[(size_t) i] = { 10 * i, 120, 10 * i, 120, true };
    const auto& target = alien(2, 2);
    aimShotAt(target);
    const auto before = lcd.getFrame().createCopy();
    stepWithoutBombs();
    // The kill still counts with no slot free. Each slot keeps its x, so no slot was reused.
    EXPECT_EQ(state().kills, 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(state().explosions[(size_t) i].x, 10 * i);
    // The invader's picture is unchanged but for the shot's column.
    for (int y = target.y; y < target.y + 10; ++y)
        for (int x = target.x; x < target.x + 12; ++x)
            if (x != target.x + 5)
            {
                EXPECT_EQ(lcd.getFrame().getPixelAt(x, y), before.getPixelAt(x, y)) << x << ", " << y;
            }
}

// Mended: bombs come only from columns that still have a living invader
// (the one waiting for removal is not living).
TEST_F(GameTest, BombsFallOnlyFromColumnsWithLivingInvaders)
{
    stepWithoutBombs();
    for (auto& a : state().aliens)
        a.active = false;
    alien(1, 7).active = alien(3, 7).active = true; // column 7: the lowest is row 3
    alien(4, 2).active = true;                      // column 2, waiting for removal
    state().pendingAlien = 4 * 11 + 2;

    // For 200 launches: clear the bombs, take a step that does not march, and check every bomb
    // launched in it.
    for (int launch = 0; launch < 200; ++launch)
    {
        for (auto& bomb : state().bombs)
            bomb.active = false;
        while (state().marchCounter <= 1)
            stepWithoutBombs();
        // Set again before each step, since a march retires the pending invader.
        state().pendingAlien = 4 * 11 + 2;
        game.gameStep();
        for (const auto& bomb : state().bombs)
        {
            ASSERT_TRUE(bomb.active);
            // Every bomb starts 6 px right of and 8 px below invader (3, 7), the lowest living one
            // in column 7. None comes from (1, 7) or from the pending (4, 2).
            EXPECT_EQ(bomb.x, alien(3, 7).x + 6);
            EXPECT_EQ(bomb.y, alien(3, 7).y + 8);
        }
    }

    // No living invader: no bomb, and no endless search for one.
    alien(1, 7).active = alien(3, 7).active = false;
    for (auto& bomb : state().bombs)
        bomb.active = false;
    // Only the pending invader is still marked active, and it does not count. This one step must
    // return with no bomb.
    game.gameStep();
    for (const auto& bomb : state().bombs)
        EXPECT_FALSE(bomb.active);
}

TEST_F(GameTest, AShotThatReachesTheTopExplodesThere)
{
    stepWithoutBombs();
    state().player.x = 18; // under no invader and no shield: x 24
    stepWithoutBombs();
    game.fireShot();
    // From y 154, fifteen moves of 10 px bring the shot to y 4.
    for (int move = 0; move < 15; ++move)
        stepWithoutBombs();
    EXPECT_TRUE(state().shotActive);
    EXPECT_EQ(state().shot.y, 4);
    stepWithoutBombs();
    EXPECT_FALSE(state().shotActive);
    // The next step takes the shot over the top. It explodes at x 20, 4 px left of the shot's x
    // 24, at y 4.
    EXPECT_TRUE(std::any_of(state().explosions.begin(), state().explosions.end(),
                            [](const GameObject& e) { return e.active && e.x == 20 && e.y == 4; }));
}

TEST_F(GameTest, TheUfoSetsOutAfterTwentyFiveMarchesAndCrossesInOneHundredFiftySteps)
{
    int marchesWithoutUfo = 0;
    while (! state().ufoActive)
    {
        // A march is due when the counter is 1 or less before the step.
        const bool marchDue = state().marchCounter <= 1;
        stepWithoutBombs();
        marchesWithoutUfo += marchDue ? 1 : 0;
        ASSERT_LT(marchesWithoutUfo, 100);
    }
    // The UFO sets out in the step that makes the 26th march, after 25 marches without it.
    EXPECT_EQ(marchesWithoutUfo, 25);
    EXPECT_EQ(state().ufo.x, 2); // set out at 0 and moved in the same step
    EXPECT_TRUE(showsSprite(lcd, sprites.spriteUfo, 2, 2, 16, 8));

    // The step that set the UFO out counts as the first that shows it.
    int flying = 1; // steps that show it
    for (;;)
    {
        stepWithoutBombs();
        if (! state().ufoActive)
            break;
        ++flying;
        ASSERT_LT(flying, 1000);
    }
    // After 150 steps shown, the UFO is gone and its row from y 2 is blank.
    EXPECT_EQ(flying, 150);
    EXPECT_EQ(countLit(lcd, { 0, 2, 320, 8 }), 0);
}

TEST_F(GameTest, TheCannonStaysBetween18And288)
{
    struct Case
    {
        int from, velocity, to;
    };
    // The cannon's x moves by the velocity and is held within 18 to 288. From 286 by +2 it reaches
    // 288; at 288 by +2 it stays there.
    for (const Case c :
         { Case { 288, 2, 288 }, Case { 286, 2, 288 }, Case { 18, -2, 18 }, Case { 20, -2, 18 }, Case { 152, 0, 152 } })
    {
        state().player.x = c.from;
        game.movePlayer(c.velocity);
        EXPECT_EQ(state().player.x, c.to) << c.from << " by " << c.velocity;
    }
    // While frozen, movePlayer leaves x at 152, where the last case put it.
    state().frozen = true;
    game.movePlayer(2);
    EXPECT_EQ(state().player.x, 152);
}

// A long seeded run with a player that moves and fires at random: every
// invader counted as destroyed is gone or the one waiting, a win leaves no
// invader standing, and nothing is drawn outside the LCD's rules.
TEST_F(GameTest, LongSeededRunsKeepTheirAccounts)
{
    // A separate generator seeded 99 drives the player, so every run is repeatable.
    std::mt19937 player(99);
    int games = 0, wins = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        game.startGame(seed);
        ++games;
        int velocity = 0;
        for (int step = 0; step < 20000 && game.getState().running; ++step)
        {
            // Every 15 steps, the velocity is drawn from -2, 0 and 2. fireShot is called when the
            // generator's value is divisible by 4.
            if (step % 15 == 0)
                velocity = int(player() % 3) * 2 - 2;
            game.movePlayer(velocity);
            if (player() % 4 == 0)
                game.fireShot();
            game.gameStep();

            const auto& s = game.getState();
            // Checked after every step: kills equal retired invaders plus one if one is pending.
            // Lives never drop below 0, and the march reload never below 2.
            ASSERT_EQ(s.kills, retired() + (s.pendingAlien >= 0 ? 1 : 0)) << "seed " << seed << " step " << step;
            ASSERT_GE(s.lives, 0);
            ASSERT_GE(s.marchReload, 2);
        }
        const auto& s = game.getState();
        // A win leaves at least 54 retired, since the last may still be pending. Any other end
        // comes from lost lives or an invader at y 162 or lower.
        if (s.kills >= 55)
        {
            ++wins;
            EXPECT_GE(retired(), 54) << "seed " << seed;
        }
        else if (! s.running)
        {
            EXPECT_TRUE(s.lives < 1 || std::any_of(s.aliens.begin(), s.aliens.end(), [](const GameObject& a) {
                            return a.y >= 162;
                        }));
        }
    }
    EXPECT_EQ(games, 40);
    // The number of wins is recorded as a test property, not asserted.
    RecordProperty("wins", wins);
}
} // namespace
