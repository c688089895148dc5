// How held arrow keys set the cannon's velocity, with the key state given.
#include "ui/game/ArrowKeyRule.h"

#include <gtest/gtest.h>

namespace
{
// A key going down sets the velocity from the held arrows: -2 for Left, 2 for Right, and Right
// wins when both are held. A key going down with no arrow held leaves the velocity as it was. A
// key going up keeps the velocity while any arrow is still held, even one pointing the other way.
// Only when the last arrow goes up does the velocity drop to 0.
TEST(ArrowKeyRule, RightWinsAndTheLastKeyUpStops)
{
    struct Case
    {
        const char* what;
        int before;
        bool wentDown;
        bool left, right;
        int after;
    };
    const Case cases[] = {
        { "Left down", 0, true, true, false, -2 },
        { "Right down", 0, true, false, true, 2 },
        { "Right down while Left is held", -2, true, true, true, 2 },
        { "Left down while Right is held", 2, true, true, true, 2 },
        { "another key down, nothing held", 2, true, false, false, 2 },
        { "Right up while Left is held keeps moving right", 2, false, true, false, 2 },
        { "Left up while Right is held", -2, false, false, true, -2 },
        { "last arrow up", 2, false, false, false, 0 },
        { "last arrow up, moving left", -2, false, false, false, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(playerVelocityAfterKeyChange(c.before, c.wentDown, { c.left, c.right }), c.after) << c.what;
}
} // namespace
