/*
 * Fills a GameSprites with pointers straight into the pictures embedded in the program at build
 * time. Each field points at the embedded bytes themselves, so nothing is copied or decoded here.
 */
#include "GameSprites.h"

#include <BinaryData.h>

namespace
{
// The embedded resources are char arrays, while the pixels are read as unsigned bytes, so only the
// pointer type changes.
const juce::uint8* picture(const char* data)
{
    return reinterpret_cast<const juce::uint8*>(data);
}
} // namespace

GameSprites GameSprites::fromResources()
{
    GameSprites sprites;
    sprites.lcdSplash = picture(BinaryData::lcdSplash);
    sprites.spriteAlienTop1 = picture(BinaryData::spriteAlienTop1);
    sprites.spriteAlienTop2 = picture(BinaryData::spriteAlienTop2);
    sprites.spriteAlienMid1 = picture(BinaryData::spriteAlienMid1);
    sprites.spriteAlienMid2 = picture(BinaryData::spriteAlienMid2);
    sprites.spriteAlienLow1 = picture(BinaryData::spriteAlienLow1);
    sprites.spriteAlienLow2 = picture(BinaryData::spriteAlienLow2);
    sprites.spritePlayer = picture(BinaryData::spritePlayer);
    sprites.spriteUfo = picture(BinaryData::spriteUfo);
    sprites.spriteExplosion = picture(BinaryData::spriteExplosion);
    sprites.spriteShield = picture(BinaryData::spriteShield);
    return sprites;
}
