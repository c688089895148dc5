// The standalone program starts and keeps running on a machine without a
// sound card (as under Xvfb in CI), with a temporary home folder so that it
// never touches the real user's settings, and whose update day file names
// today so that it never asks the update service. ALSA sees one device of the
// test's own that discards what it plays, so that the machine's audio
// plug-ins stay out of it (see StandaloneProgram).
#include "StandaloneProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST(StandaloneProgram, StartsAndKeepsRunningWithoutASoundCard)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    StandaloneProgram program;
    EXPECT_FALSE(program.waitForExit(4000)) << "the program ended by itself, status " << program.status();
}
} // namespace
