#include "StateLoadWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

TEST(StateLoadWindow, ProgramsApplyExceptWithin200MsAfterAStateLoad)
{
    StateLoadWindow window;
    EXPECT_TRUE(window.programMayApply(0)); // nothing loaded yet, even at time 0
    EXPECT_TRUE(window.programMayApply(INT64_MIN + 1));

    window.stateLoaded(1000);
    const std::pair<int64_t, bool> cases[] = {
        { 1000, false }, { 1100, false }, { 1199, false }, { 1200, true }, { 1250, true }
    };
    for (const auto& [now, applies] : cases)
        EXPECT_EQ(window.programMayApply(now), applies) << now;

    // Every load opens a new window.
    window.stateLoaded(5000);
    EXPECT_FALSE(window.programMayApply(5100));

    // The real clock only runs forward.
    window.stateLoaded();
    EXPECT_FALSE(window.programMayApply());
    EXPECT_GE(StateLoadWindow::nowMs(), 0);
}
