// Each engine's own random generator: the C library's sequence for the same
// seed, and engines that no longer disturb one another.
#include "EngineTestSupport.h"
#include "GlibcRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
std::vector<int> cLibrarySequence(unsigned seed, size_t count)
{
    std::srand(seed);
    std::vector<int> values(count);
    for (auto& v : values)
        v = std::rand();
    return values;
}

std::vector<int> privateSequence(uint32_t seed, size_t count)
{
    GlibcRandom random(seed);
    std::vector<int> values(count);
    for (auto& v : values)
        v = random.next();
    return values;
}

TEST(GlibcRandom, GivesTheCLibrarySequenceForTheSameSeed)
{
    // 0 counts as 1; seeds above 2^31 are negative words in the seeding.
    for (const uint32_t seed : { 0u, 1u, 7u, 12345u, 1700000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu })
        EXPECT_EQ(privateSequence(seed, 5000), cLibrarySequence(seed, 5000)) << seed;

    // Longer than a dropout map at 48 kHz and the flutter draws after it.
    EXPECT_EQ(privateSequence(1733000000u, 1300000), cLibrarySequence(1733000000u, 1300000));
}

TEST(GlibcRandom, SeedingAgainStartsTheSequenceAgain)
{
    GlibcRandom random(99);
    const int first = random.next();
    random.next();
    random.setSeed(99);
    EXPECT_EQ(random.next(), first);
}

// The dropout map of an engine built with a seed is the one the C library's
// generator draws after srand(seed).
TEST(TapeEchoEngine, DropoutMapFromASeedIsTheCLibrarysMap)
{
    for (const float rate : enginetest::kRates)
    {
        const uint32_t seed = 1733000123u;
        const TapeEchoEngine engine(rate, seed);

        std::srand(seed);
        const int run = int(rate * 0.045f);
        int counter = run;
        std::vector<float> expected;
        for (int k = 0; k < engine.bufferLength; ++k)
        {
            if ((std::rand() & 0x7FFF) == 0)
                counter = 0;
            expected.push_back(counter < run ? 1.0f : 0.0f);
            if (counter < run)
                ++counter;
        }
        EXPECT_EQ(engine.dropoutMap, expected) << rate;
    }
}

// Flutter and dropouts at their strongest, so that every random draw is heard.
void makeRandomAudible(TapeEchoEngine& engine)
{
    engine.setParameter(kMotorFlutter, 127);
    engine.setParameter(kTapeQuality, 0);
    engine.setParameter(kTapeJunction, 127);
    engine.setParameter(kTapeLength, 0);
}

std::vector<float> play(TapeEchoEngine& engine, int samples, enginetest::Noise& noise)
{
    std::vector<float> out;
    out.reserve(size_t(samples) * 2);
    for (int i = 0; i < samples; ++i)
    {
        float l = noise.next(0.3f), r = noise.next(0.3f);
        engine.processSample(&l, &r);
        out.push_back(l);
        out.push_back(r);
    }
    return out;
}

// Building an engine, or any use of the C library's generator, while another
// plays changes nothing in what that one plays.
TEST(TapeEchoEngine, EnginesWithTheSameSeedPlayAlikeWhileAnotherIsBuilt)
{
    const uint32_t seed = 424242u;
    const int chunk = 22050;

    TapeEchoEngine undisturbed(44100.0f, seed);
    makeRandomAudible(undisturbed);
    enginetest::Noise input(3);
    const auto expected = play(undisturbed, 4 * chunk, input);

    TapeEchoEngine disturbed(44100.0f, seed);
    makeRandomAudible(disturbed);
    std::vector<float> actual;
    enginetest::Noise sameInput(3);
    for (int c = 0; c < 4; ++c)
    {
        const auto part = play(disturbed, chunk, sameInput);
        actual.insert(actual.end(), part.begin(), part.end());
        const TapeEchoEngine builtMeanwhile(48000.0f, seed + uint32_t(c));
        std::srand(1);
        for (int i = 0; i < 1000; ++i)
            std::rand();
    }
    EXPECT_EQ(actual, expected);

    TapeEchoEngine otherSeed(44100.0f, seed + 1);
    makeRandomAudible(otherSeed);
    enginetest::Noise inputAgain(3);
    EXPECT_NE(play(otherSeed, 4 * chunk, inputAgain), expected) << "the seed is heard";
}
} // namespace
