// The premise of every comparison with the reference path: with flutter and
// dropouts off, an engine's output does not depend on the random numbers
// that each engine draws from its own time-seeded start. With the defaults
// it does, which shows that the comparison would notice.
#include "ReferencePath.h"
#include "TestSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace
{
std::vector<float> play(ReferencePath& path, const StereoSignal& input)
{
    auto signal = input;
    path.process(signal.left.data(), signal.right.data(), (int) signal.left.size());
    signal.left.insert(signal.left.end(), signal.right.begin(), signal.right.end());
    return signal.left;
}

TEST(ReferencePath, EnginesBuiltInDifferentSecondsPlayAlikeWithoutFlutterAndDropouts)
{
    const double rate = 44100.0;
    const auto input = makeTestSignal(rate, (int) rate * 3);

    ReferencePath early(rate, deterministicSteps());
    ReferencePath earlyDefaults(rate, defaultSteps());
    const auto second = std::time(nullptr);
    while (std::time(nullptr) == second)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ReferencePath late(rate, deterministicSteps());
    ReferencePath lateDefaults(rate, defaultSteps());

    EXPECT_TRUE(play(early, input) == play(late, input));
    EXPECT_FALSE(play(earlyDefaults, input) == play(lateDefaults, input));
}
} // namespace
