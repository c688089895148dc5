// How the held arrow keys set the player's velocity, in LCD pixels a frame.
#pragma once

#include "platform/KeyState.h"

// After a key went down: -2 while Left is held, then +2 while Right is held
// (Right wins). After a key went up: 0 once neither is held, otherwise as it
// was; so releasing Right while Left is still held keeps moving right.
inline int playerVelocityAfterKeyChange(int velocity, bool keyWentDown, platform::ArrowKeys held) noexcept
{
    if (keyWentDown)
    {
        if (held.left)
            velocity = -2;
        if (held.right)
            velocity = 2;
        return velocity;
    }
    return (held.left || held.right) ? velocity : 0;
}
