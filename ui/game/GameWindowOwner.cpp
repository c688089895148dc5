/*
 * Keeps one lazily made owner for the game window. Only showGameWindow creates the owner; closing
 * and querying look for an existing one and do nothing, or return nullptr, when there is none.
 */
#include "GameWindowOwner.h"

JUCE_IMPLEMENT_SINGLETON(GameWindowOwner)

GameWindowOwner::~GameWindowOwner()
{
    window.reset();
    clearSingletonInstance();
}

void GameWindowOwner::showGameWindow(LCD_Simulator::KeyState keyState)
{
    auto& owner = *getInstance();
    if (owner.window != nullptr)
        owner.window->bringToFront();
    else
        owner.window.reset(new EasterEggWindow(std::move(keyState)));
}

void GameWindowOwner::closeGameWindow()
{
    if (auto* owner = getInstanceWithoutCreating())
        owner->window.reset();
}

EasterEggWindow* GameWindowOwner::getGameWindow()
{
    auto* owner = getInstanceWithoutCreating();
    return owner != nullptr ? owner->window.get() : nullptr;
}
