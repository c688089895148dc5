// The game's embedded pictures: raw RGB888 pixels, rows from the top, white
// on black for the sprites.
#pragma once

#include <juce_core/juce_core.h>

struct GameSprites
{
    const juce::uint8* lcdSplash = nullptr;       // 320 x 240, the title
    const juce::uint8* spriteAlienTop1 = nullptr; // 12 x 8 each: the invaders, two poses a row kind
    const juce::uint8* spriteAlienTop2 = nullptr;
    const juce::uint8* spriteAlienMid1 = nullptr;
    const juce::uint8* spriteAlienMid2 = nullptr;
    const juce::uint8* spriteAlienLow1 = nullptr;
    const juce::uint8* spriteAlienLow2 = nullptr;
    const juce::uint8* spritePlayer = nullptr;    // 13 x 8, also the lives icon
    const juce::uint8* spriteUfo = nullptr;       // 16 x 8
    const juce::uint8* spriteExplosion = nullptr; // 12 x 10, also the erasing mask
    const juce::uint8* spriteShield = nullptr;    // 20 x 16

    // The pictures embedded in the program.
    static GameSprites fromResources();
};
