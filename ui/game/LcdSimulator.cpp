/*
 * Runs the invaders game on a component drawn at twice the LCD's size. Construction makes the
 * frame and shows the title picture before any game starts. Each animation frame moves the player
 * by the velocity that the held arrow keys last gave, then steps the game only while one runs.
 * Space starts a game, or fires while one runs, and paint scales the frame up to the component's
 * size.
 */
#include "LcdSimulator.h"

namespace
{
constexpr int kFramesPerSecond = 30;
}

LCD_Simulator::LCD_Simulator(KeyState keyStateToUse) : keyState(std::move(keyStateToUse))
{
    setSize(2 * kLcdWidth, 2 * kLcdHeight);
    lcd.createFrame();
    lcd.lcdDrawRgbBitmap(sprites.lcdSplash, 0, 0, kLcdWidth, kLcdHeight);
    setWantsKeyboardFocus(true);
    addKeyListener(this);
    setFramesPerSecond(kFramesPerSecond);
}

LCD_Simulator::~LCD_Simulator()
{
    removeKeyListener(this);
    lcd.releaseFrame();
}

void LCD_Simulator::mouseDown(const juce::MouseEvent&)
{
    grabKeyboardFocus();
}

void LCD_Simulator::paint(juce::Graphics& g)
{
    // Low resampling keeps each LCD pixel a hard-edged 2 x 2 block instead of a blur.
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImage(lcd.getFrame(), 0, 0, getWidth(), getHeight(), 0, 0, kLcdWidth, kLcdHeight);
}

void LCD_Simulator::resized() {}

void LCD_Simulator::update()
{
    // The player is moved on every frame, before the step and whether or not a game runs.
    game.movePlayer(playerVelocity);
    if (game.getState().running)
        game.gameStep();
}

void LCD_Simulator::focusLost(FocusChangeType)
{
    // The key releases go to whoever has the focus now.
    playerVelocity = 0;
}

bool LCD_Simulator::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    const auto modifiers = key.getModifiers();
    const bool plainSpace = key.getKeyCode() == juce::KeyPress::spaceKey && ! modifiers.isShiftDown()
                            && ! modifiers.isCtrlDown() && ! modifiers.isAltDown();
    if (plainSpace)
    {
        if (! game.getState().running)
            game.startGame((std::uint32_t)(juce::Time::currentTimeMillis() / 1000));
        else
            game.fireShot();
    }
    // Returning true consumes every key, so none reaches another listener.
    return true; // every key is the game's
}

bool LCD_Simulator::keyStateChanged(bool isKeyDown, juce::Component*)
{
    // The velocity comes from the keys held at this moment, read through keyState, not from the
    // single key that changed.
    playerVelocity = playerVelocityAfterKeyChange(playerVelocity, isKeyDown, keyState());
    return true;
}
