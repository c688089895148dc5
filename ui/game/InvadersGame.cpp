/*
 * Runs the invaders game on a 565-colour LCD, drawing only what changes in each frame: old
 * pictures are filled black and new ones drawn on top. startGame or newGame builds the state and
 * the first screen, and the caller then calls gameStep once a frame. gameStep plays a death
 * animation if one is running; otherwise it marches the formation every marchReload frames and
 * then steps the player, bombs, shot and UFO. An invader that is hit is counted at once but taken
 * off the screen only at the next march. While it waits, the shot does not climb.
 */
#include "InvadersGame.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Colours are RGB565: white has every bit set, and red has only the top five bits, which hold the
// red channel.
constexpr juce::uint16 kBlack = 0x0000, kWhite = 0xffff, kRed = 0xf800;

// Sprites are 8 rows tall. The 10-row box is used for erasing and for hits against the player and
// shields, while the shot is tested against the 8-row sprite.
constexpr int kAlienWidth = 12, kAlienHeight = 8, kAlienBoxHeight = 10;
constexpr int kPlayerWidth = 13, kPlayerHeight = 8;
constexpr int kShotWidth = 1, kShotHeight = 6;
constexpr int kUfoWidth = 16, kUfoHeight = 8, kUfoY = 2;
constexpr int kShieldWidth = 20, kShieldHeight = 16;
constexpr int kBombWidth = 2, kBombHeight = 4;
constexpr int kExplosionWidth = 12, kExplosionHeight = 10;
constexpr int kPlayerStartX = 152, kPlayerY = 160;
constexpr int kShieldY = 140, kShieldHitsToBreak = 20;
// The ground is a white band 16 rows deep starting at y 170; a bomb that reaches it bursts.
constexpr int kGroundY = 170;
constexpr int kInvasionY = 162; // an invader this low ends the game
constexpr int kDeathSteps = 20;
constexpr int kMinPlayerX = 17, kMaxPlayerX = 289;

// A half-open box test, so boxes that only touch do not overlap: with x1 0 and w1 12, a box at x2
// 12 misses while one at x2 11 hits. The same holds on y.
bool overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2)
{
    return x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1;
}

// Row 0, the top row, is worth 30 points, rows 1 and 2 are worth 20, and every lower row is worth
// 10.
int pointsForRow(int row)
{
    return row == 0 ? 30 : (row <= 2 ? 20 : 10);
}
} // namespace

InvadersGame::InvadersGame(LcdSurface& lcdToUse, const GameSprites& spritesToUse) : lcd(lcdToUse), sprites(spritesToUse)
{
}

void InvadersGame::startGame(std::uint32_t seed)
{
    // running is set before newGame, because newGame leaves it alone.
    state.running = true;
    newGame(seed);
}

void InvadersGame::newGame(std::uint32_t seed)
{
    // The whole screen is cleared first, so everything drawn afterwards lands on black. Reseeding
    // makes the same seed give the same choice of bomb columns.
    lcd.lcdFillRect565(0, 0, kLcdWidth, kLcdHeight, kBlack);
    random.seed(seed);

    for (int row = 0; row < InvadersState::numRows; ++row)
        for (int column = 0; column < InvadersState::numColumns; ++column)
        {
            auto& alien = state.aliens[(size_t) (row * InvadersState::numColumns + column)];
            // Column c starts at x 50+20c and row r at y 10+16r; row 2, column 3 starts at (110,
            // 42). oldX and oldY match, so the first march erases an empty spot.
            alien.x = alien.oldX = 50 + 20 * column;
            alien.y = alien.oldY = 10 + 16 * row;
            alien.active = true;
        }

    state.player = {};
    state.player.x = state.player.oldX = kPlayerStartX;
    state.player.y = kPlayerY;
    state.ufo = {};
    state.ufo.y = kUfoY;
    for (auto& bomb : state.bombs)
        bomb.active = false;
    for (auto& explosion : state.explosions)
        explosion.active = false;

    lcd.lcdFillRect565(0, kGroundY, kLcdWidth, 16, kWhite);

    state.marchReload = 20;
    state.marchesSinceUfo = 0;
    // The formation first moves right, 6 pixels a march.
    state.marchDx = 6;
    state.marchDy = 0;
    state.score = 0;
    state.lives = 3;
    state.frozen = false;
    state.shotActive = false;
    state.kills = 0;
    // With the counter at 0, the first gameStep takes it to -1 and marches at once. That march is
    // what first draws the invaders, since newGame draws none.
    state.marchCounter = 0;
    state.animFrame = 1;
    // -1 means no hit invader is waiting to be removed.
    state.pendingAlien = -1;
    state.ufoPeriod = 25;
    state.ufoActive = false;
    // A game that ended during a death animation must not shorten the next one's.
    state.deathFrame = 0;

    for (int k = 0; k < InvadersState::numShields; ++k)
    {
        auto& shield = state.shields[(size_t) k];
        // Shield k sits at x 60+60k, giving 60, 120, 180 and so on.
        shield.x = 60 + 60 * k;
        shield.y = kShieldY;
        shield.active = true;
        state.shieldHits[(size_t) k] = 0;
        lcd.lcdDrawRgbBitmap(sprites.spriteShield, shield.x, shield.y, kShieldWidth, kShieldHeight);
    }

    lcd.lcdDrawRgbBitmap(sprites.spritePlayer, state.player.x, state.player.y, kPlayerWidth, kPlayerHeight);
    drawScore();
    drawLives();
    state.dying = false;
}

void InvadersGame::movePlayer(int velocity)
{
    // frozen stays set during gameStep, and stays set while a death animation runs because
    // gameStep returns before clearing it; moves made then are dropped.
    if (state.frozen)
        return;
    const int x = state.player.x + velocity;
    // A move that would leave the range is dropped whole, not clamped: at x 288 a velocity of +2
    // gives 290, which is over 289, so x stays 288.
    if (x >= kMinPlayerX && x <= kMaxPlayerX)
        state.player.x = x;
}

void InvadersGame::fireShot()
{
    if (state.shotActive)
        return;
    state.shotActive = true;
    // x+6 is the middle of the 13-pixel cannon, and the 6-row shot starts just above it.
    state.shot.x = state.shot.oldX = state.player.x + 6;
    state.shot.y = state.shot.oldY = state.player.y - 6;
}

void InvadersGame::drawScore()
{
    // Only the score strip is cleared, from x 122 to the right edge and 40 rows down from y 200.
    lcd.lcdFillRect565(122, 200, 198, 40, kBlack);
    lcd.lcdSetTextSize(24);
    lcd.lcdSetTextColour565(kWhite);
    char text[32];
    // %04d pads to four digits, so 30 shows as "Score: 0030"; higher scores widen the text.
    std::snprintf(text, sizeof(text), "Score: %04d", state.score);
    lcd.lcdPrint(text, 130, 206);
}

void InvadersGame::drawLives()
{
    // One icon is drawn per life, 16 pixels apart, at x 10, 26 and 42 for three lives.
    lcd.lcdFillRect565(0, 190, kLcdWidth, 8, kBlack);
    for (int i = 0; i < state.lives; ++i)
        lcd.lcdDrawRgbBitmap(sprites.spritePlayer, 10 + 16 * i, 190, kPlayerWidth, kPlayerHeight);
}

void InvadersGame::spawnExplosion(int x, int y)
{
    // When every slot is busy, the new explosion is neither stored nor drawn.
    for (auto& explosion : state.explosions)
    {
        if (explosion.active)
            continue;
        explosion.active = true;
        explosion.x = x;
        explosion.y = y;
        lcd.lcdDrawRgbBitmap(sprites.spriteExplosion, x, y, kExplosionWidth, kExplosionHeight);
        return;
    }
}

void InvadersGame::checkWin()
{
    // kills counts hits from shots and from shields. Once it reaches numAliens, the game stops.
    if (state.kills < InvadersState::numAliens)
        return;
    lcd.lcdSetTextSize(32);
    lcd.lcdSetTextColour565(kRed);
    // The text is drawn in red and then in white one pixel to the right, which leaves a red edge
    // on the left of each letter.
    lcd.lcdPrint(" YOU WIN! ", 80, 16);
    lcd.lcdSetTextColour565(kWhite);
    lcd.lcdPrint(" YOU WIN! ", 81, 16);
    state.running = false;
}

void InvadersGame::showGameOver()
{
    state.running = false;
    lcd.lcdSetTextSize(32);
    lcd.lcdSetTextColour565(kWhite);
    // White copies two pixels off on four sides, with red drawn last in the centre, give red
    // letters with a white outline.
    lcd.lcdPrint("GAME OVER", 78, 16);
    lcd.lcdPrint("GAME OVER", 82, 16);
    lcd.lcdPrint("GAME OVER", 80, 14);
    lcd.lcdPrint("GAME OVER", 80, 18);
    lcd.lcdSetTextColour565(kRed);
    lcd.lcdPrint("GAME OVER", 80, 16);
}

void InvadersGame::hitPlayer()
{
    lcd.lcdEraseWithMask(sprites.spriteExplosion, state.player.x, state.player.y);
    playerDeathStep();
}

// hitPlayer makes step 1 and each later gameStep adds one more. Steps 1 to 19 shake the explosion,
// and step 20 costs the life.
void InvadersGame::playerDeathStep()
{
    auto& player = state.player;
    state.deathFrame += 1;
    state.dying = true;

    if (state.deathFrame < kDeathSteps)
    {
        // With the explosion at x-2 or x+2 and 12 wide, the two positions span x-2 to x+14, which
        // this 16-wide fill covers.
        lcd.lcdFillRect565(player.x - 2, player.y, 16, 10, kBlack);
        const int dx = (state.deathFrame % 2 != 0) ? 2 : -2;
        lcd.lcdDrawRgbBitmap(sprites.spriteExplosion, player.x + dx, player.y, kExplosionWidth, kExplosionHeight);
        return;
    }

    state.lives -= 1;
    state.dying = false;
    state.deathFrame = 0;
    drawLives();
    // With no lives left, the game ends without bringing the cannon back.
    if (state.lives < 1)
    {
        showGameOver();
        return;
    }
    // This clears rows 158 to 169, the whole lane above the ground, before the cannon is drawn
    // again at 152.
    lcd.lcdFillRect565(0, 158, kLcdWidth, 12, kBlack);
    player.x = player.oldX = kPlayerStartX;
    player.y = kPlayerY;
    lcd.lcdDrawRgbBitmap(sprites.spritePlayer, player.x, player.y, kPlayerWidth, kPlayerHeight);
    state.running = true;
}

void InvadersGame::gameStep()
{
    state.frozen = true;
    if (state.dying)
    {
        playerDeathStep();
        return;
    }

    // The counter runs down one per frame, so the formation moves every marchReload frames: 20 at
    // the start, 19 after three kills.
    state.marchCounter -= 1;
    if (state.marchCounter <= 0)
        march();

    auto& player = state.player;
    // The cannon is redrawn only when movePlayer changed its x since the last frame.
    if (player.oldX != player.x)
    {
        lcd.lcdFillRect565(player.oldX, player.y, kPlayerWidth, kPlayerHeight, kBlack);
        lcd.lcdDrawRgbBitmap(sprites.spritePlayer, player.x, player.y, kPlayerWidth, kPlayerHeight);
        player.oldX = player.x;
    }

    // An inactive slot relaunches from its step, so each free slot gets a new bomb on the next
    // frame while any invader lives.
    for (auto& bomb : state.bombs)
        stepBomb(bomb);

    if (state.shotActive)
        stepShot();

    if (state.ufoActive)
        stepUfo();

    state.frozen = false;
}

void InvadersGame::march()
{
    // The reload is read now, so a speed change from a kill takes effect on the next march.
    state.marchCounter = state.marchReload;

    if (! state.ufoActive)
    {
        // The count runs only while no UFO is flying. With ufoPeriod 25, a UFO starts on the 25th
        // march after the last one left or was hit.
        state.marchesSinceUfo += 1;
        if (state.marchesSinceUfo % state.ufoPeriod == 0)
        {
            state.ufo.x = 0;
            state.ufoActive = true;
            state.marchesSinceUfo = 0;
        }
    }

    // The waiting invader is removed before anything moves, while oldX and oldY still give where
    // it was drawn.
    if (state.pendingAlien >= 0)
        retireInvader(state.pendingAlien);

    // Explosions last until the next march and are then erased.
    for (auto& explosion : state.explosions)
    {
        if (! explosion.active)
            continue;
        lcd.lcdFillRect565(explosion.x, explosion.y, kExplosionWidth, kExplosionHeight, kBlack);
        explosion.active = false;
    }

    marchInvaders();

    // The pose flips after drawing, so the next march draws the other pose.
    state.animFrame = 1 - state.animFrame;

    // The turn follows invader 0, alive or not, so the formation keeps its
    // swing however many columns are gone.
    const int leadX = state.aliens[0].x;
    // Invader 0 starts at 50 and its first march takes it to 56, so after 9 marches it reaches 104
    // and turns. The drop of 8 is applied with the next step, at 98, where marchDy goes back to 0;
    // so each turn drops the formation once.
    if (leadX >= 100)
    {
        state.marchDx = -6;
        state.marchDy = 8;
    }
    else if (leadX <= 10)
    {
        state.marchDx = 6;
        state.marchDy = 8;
    }
    else
    {
        state.marchDy = 0;
    }
}

void InvadersGame::marchInvaders()
{
    auto& player = state.player;
    for (int row = 0; row < InvadersState::numRows; ++row)
    {
        for (int column = 0; column < InvadersState::numColumns; ++column)
        {
            const int index = row * InvadersState::numColumns + column;
            auto& alien = state.aliens[(size_t) index];
            // Every invader moves, inactive ones too, so the grid stays rigid and invader 0 stays
            // a fair guide.
            alien.x += state.marchDx;
            alien.y += state.marchDy;

            if (! alien.active)
            {
                alien.oldX = alien.x;
                alien.oldY = alien.y;
                continue;
            }

            // The invader that touches the cannon is skipped for this march, so its picture and
            // oldX stay where it was last drawn.
            if (overlap(alien.x, alien.y, kAlienWidth, kAlienBoxHeight, player.x, player.y, kPlayerWidth,
                        kPlayerHeight))
            {
                hitPlayer();
                continue;
            }

            for (int k = 0; k < InvadersState::numShields; ++k)
            {
                auto& shield = state.shields[(size_t) k];
                if (! shield.active
                    || ! overlap(shield.x, shield.y, kShieldWidth, kShieldHeight, alien.x, alien.y, kAlienWidth,
                                 kAlienBoxHeight))
                    continue;
                // An invader that touches a shield destroys the whole shield and itself. This
                // counts as a kill but gives no score.
                lcd.lcdFillRect565(shield.x, shield.y, kShieldWidth, kShieldHeight, kBlack);
                shield.active = false;
                lcd.lcdFillRect565(alien.x, alien.y, kAlienWidth, kAlienBoxHeight, kBlack);
                spawnExplosion(alien.x, alien.y);
                state.kills += 1;
                makePending(index);
                checkWin();
                break;
            }

            // Starting rows are at y 10 to 10+16r, and each turn drops the formation by 8, so this
            // limit is reached after a number of turns that depends on the row.
            if (alien.y >= kInvasionY)
            {
                showGameOver();
                break; // the rest of this row stays where it was
            }

            // The 10-row box is cleared at the old place and the 8-row sprite drawn at the new
            // one.
            lcd.lcdFillRect565(alien.oldX, alien.oldY, kAlienWidth, kAlienBoxHeight, kBlack);
            lcd.lcdDrawRgbBitmap(alienSprite(row), alien.x, alien.y, kAlienWidth, kAlienHeight);
            alien.oldX = alien.x;
            alien.oldY = alien.y;
        }
    }
}

// One invader waits for removal at a time. A second hit before the next march
// retires the waiting one at once: it has been counted already, and must not
// stay in play.
void InvadersGame::makePending(int index)
{
    if (state.pendingAlien >= 0 && state.pendingAlien != index)
        retireInvader(state.pendingAlien);
    state.pendingAlien = index;
}

void InvadersGame::retireInvader(int index)
{
    auto& alien = state.aliens[(size_t) index];
    alien.active = false;
    // The erase uses the last drawn position, which is why retiring happens before the next move.
    lcd.lcdFillRect565(alien.oldX, alien.oldY, kAlienWidth, kAlienBoxHeight, kBlack);
    if (state.pendingAlien == index)
        state.pendingAlien = -1;
}

// Alive and in play: active, and not the one waiting for removal.
bool InvadersGame::isLiving(int index) const
{
    return state.aliens[(size_t) index].active && index != state.pendingAlien;
}

const juce::uint8* InvadersGame::alienSprite(int row) const
{
    // animFrame 1 picks the first pose of the row's kind, and 0 picks the second.
    const bool firstPose = state.animFrame == 1;
    if (row == 0)
        return firstPose ? sprites.spriteAlienTop1 : sprites.spriteAlienTop2;
    if (row <= 2)
        return firstPose ? sprites.spriteAlienMid1 : sprites.spriteAlienMid2;
    return firstPose ? sprites.spriteAlienLow1 : sprites.spriteAlienLow2;
}

void InvadersGame::damageShield(int k, int x)
{
    auto& shield = state.shields[(size_t) k];
    // The mask is erased at the hit's x but always on the shield's top row, whatever height the
    // hit came at.
    lcd.lcdEraseWithMask(sprites.spriteExplosion, x, shield.y);
    state.shieldHits[(size_t) k] += 1;
    // The 20th hit on a shield clears it completely.
    if (state.shieldHits[(size_t) k] >= kShieldHitsToBreak)
    {
        lcd.lcdFillRect565(shield.x, shield.y, kShieldWidth, kShieldHeight, kBlack);
        shield.active = false;
    }
}

// A bomb falls from the lowest living invader of a column chosen among the
// columns that still have one.
void InvadersGame::launchBomb(GameObject& bomb)
{
    // Each column is scanned from the bottom up and its first living invader is kept, so lowest
    // holds at most one invader per column.
    std::vector<int> lowest;
    lowest.reserve(InvadersState::numColumns);
    for (int column = 0; column < InvadersState::numColumns; ++column)
        for (int row = InvadersState::numRows - 1; row >= 0; --row)
        {
            const int index = row * InvadersState::numColumns + column;
            if (isLiving(index))
            {
                lowest.push_back(index);
                break;
            }
        }
    if (lowest.empty())
        return;

    // Each column with a living invader has the same chance, up to the small bias of taking the
    // random number modulo the count.
    const auto& alien = state.aliens[(size_t) lowest[random() % lowest.size()]];
    // The bomb starts at the middle of the invader's 12-pixel width, just under its 8-row sprite.
    bomb.x = alien.x + 6;
    bomb.y = bomb.oldY = alien.y + 8;
    bomb.active = true;
}

void InvadersGame::stepBomb(GameObject& bomb)
{
    if (! bomb.active)
    {
        // A new bomb is neither moved nor drawn on the frame it launches.
        launchBomb(bomb);
        return;
    }

    for (int k = 0; k < InvadersState::numShields; ++k)
    {
        const auto& shield = state.shields[(size_t) k];
        if (shield.active
            && overlap(shield.x, shield.y, kShieldWidth, kShieldHeight, bomb.x, bomb.y, kBombWidth, kBombHeight))
        {
            // A bomb that hits a shield still goes through the tests below; it is then erased and
            // not drawn again.
            bomb.active = false;
            damageShield(k, bomb.x);
            break;
        }
    }

    const auto& player = state.player;
    if (overlap(bomb.x, bomb.y, kBombWidth, kBombHeight, player.x, player.y, kPlayerWidth, kPlayerHeight))
    {
        bomb.active = false;
        hitPlayer();
        return;
    }

    auto& shot = state.shot;
    // A bomb and the shot within 4 pixels of each other on both axes destroy each other.
    if (state.shotActive && std::abs(bomb.x - shot.x) < 4 && std::abs(bomb.y - shot.y) < 4)
    {
        spawnExplosion(shot.x - 4, shot.y);
        bomb.active = false;
        state.shotActive = false;
    }

    if (bomb.y >= kGroundY)
    {
        lcd.lcdEraseWithMask(sprites.spriteExplosion, bomb.x - 4, bomb.y);
        bomb.active = false;
    }

    // Every path that gets this far erases the old bomb and moves it down 2 pixels. It is drawn
    // again only while it is still active, so a bomb falls 2 pixels a frame.
    lcd.lcdFillRect565(bomb.x, bomb.oldY, kBombWidth, kBombHeight, kBlack);
    bomb.y += 2;
    bomb.oldY = bomb.y;
    if (bomb.active)
        lcd.lcdFillRect565(bomb.x, bomb.y, kBombWidth, kBombHeight, kWhite);
}

void InvadersGame::stepShot()
{
    auto& shot = state.shot;
    // The shot is erased first; every case below either redraws it or leaves it gone.
    lcd.lcdFillRect565(shot.oldX, shot.oldY, kShotWidth, kShotHeight, kBlack);

    for (int index = 0; index < InvadersState::numAliens; ++index)
    {
        const auto& alien = state.aliens[(size_t) index];
        if (! isLiving(index)
            || ! overlap(alien.x, alien.y, kAlienWidth, kAlienHeight, shot.x, shot.y, kShotWidth, kShotHeight))
            continue;
        spawnExplosion(alien.x, alien.y);
        state.kills += 1;
        state.shotActive = false;
        makePending(index);
        // Every third kill makes marches one frame faster and UFOs one march rarer: after 3 kills
        // marchReload becomes 19 and ufoPeriod 26.
        if (state.kills % 3 == 0)
        {
            state.marchReload -= 1;
            state.ufoPeriod += 1;
        }
        // The row is the index divided by numColumns, which sets the points the kill gives.
        state.score += pointsForRow(index / InvadersState::numColumns);
        drawScore();
        checkWin();
        break;
    }

    auto& ufo = state.ufo;
    if (state.ufoActive && overlap(ufo.x, kUfoY, kUfoWidth, kUfoHeight, shot.x, shot.y, kShotWidth, kShotHeight))
    {
        lcd.lcdFillRect565(ufo.oldX, kUfoY, kUfoWidth, kUfoHeight, kBlack);
        spawnExplosion(ufo.x, kUfoY);
        // A UFO is worth 100 points.
        state.score += 100;
        state.shotActive = false;
        state.ufoActive = false;
        drawScore();
    }

    for (int k = 0; k < InvadersState::numShields; ++k)
    {
        const auto& shield = state.shields[(size_t) k];
        if (shield.active
            && overlap(shield.x, shield.y, kShieldWidth, kShieldHeight, shot.x, shot.y, kShotWidth, kShotHeight))
        {
            state.shotActive = false;
            damageShield(k, shot.x);
        }
    }

    // A shot that reaches y 8 or above bursts at the top of the screen.
    if (shot.y <= 8)
    {
        lcd.lcdFillRect565(shot.x, shot.y, kShotWidth, kShotHeight, kBlack);
        spawnExplosion(shot.x - 4, shot.y);
        state.shotActive = false;
    }
    else if (state.shotActive && state.pendingAlien < 0)
    {
        // The shot climbs 10 pixels a frame, and only when no hit invader is waiting; a shot fired
        // in that time hangs in place until the next march.
        shot.y -= 10;
        lcd.lcdFillRect565(shot.x, shot.y, kShotWidth, kShotHeight, kWhite);
        shot.oldY = shot.y;
    }
}

void InvadersGame::stepUfo()
{
    auto& ufo = state.ufo;
    lcd.lcdFillRect565(ufo.oldX, kUfoY, kUfoWidth, kUfoHeight, kBlack);
    // The UFO starts at x 0 and moves 2 pixels a frame, so it passes 300 and disappears after 151
    // frames unless it is shot.
    ufo.x += 2;
    ufo.oldX = ufo.x;
    if (ufo.x > 300)
        state.ufoActive = false;
    else
        lcd.lcdDrawRgbBitmap(sprites.spriteUfo, ufo.x, kUfoY, kUfoWidth, kUfoHeight);
}
