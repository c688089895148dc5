// Whether keys are held at this moment, as the windowing system reports it.
#pragma once

namespace platform
{
struct ArrowKeys
{
    bool left = false;
    bool right = false;
};

// The left and right arrow keys as held now.
ArrowKeys heldArrowKeys();
} // namespace platform
