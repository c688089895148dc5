// Minutes of full-scale noise, and noise 6 dB above full scale, with every
// parameter at 0, at its maximum, and stepped at random every few
// milliseconds: the output stays finite and the meter within its range.
// ZELVINO_ROBUSTNESS_SECONDS sets the seconds per run (default 10; twelve runs).
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace enginetest;

namespace
{
enum class Setting { AllZero, AllMax, Random };

int secondsPerRun()
{
    if (const char* text = std::getenv("ZELVINO_ROBUSTNESS_SECONDS"))
        if (const int seconds = std::atoi(text); seconds > 0)
            return seconds;
    return 10;
}

void expectFinite(float rate, Setting setting, float amplitude)
{
    SCOPED_TRACE(::testing::Message() << rate << " Hz, setting " << int(setting) << ", amplitude " << amplitude);
    TapeEchoEngine engine(rate);
    Noise noise(uint32_t(rate) + uint32_t(setting) * 7u + uint32_t(amplitude));
    if (setting != Setting::Random)
        for (int i = 0; i < kNumParameters; ++i)
            engine.setParameter(i, setting == Setting::AllMax ? parameterInfo[i].max : 0);

    const int samples = secondsPerRun() * int(rate);
    const int stepEvery = int(rate * 0.004f);
    float largest = 0.0f;
    for (int n = 0; n < samples; ++n)
    {
        if (setting == Setting::Random && n % stepEvery == 0)
        {
            // Mostly steps within the parameter's range; now and then any step
            // up to 127 as a direct caller may send, and a new tempo.
            const int index = int(noise.nextInt(kNumParameters));
            const uint32_t bound = noise.nextInt(8) == 0 ? 128u : uint32_t(parameterInfo[index].max) + 1u;
            engine.setParameter(index, int(noise.nextInt(bound)));
            if (noise.nextInt(16) == 0)
                engine.setTempo(float(noise.nextInt(400)));
        }
        float l = noise.next(amplitude), r = noise.next(amplitude);
        engine.processSample(&l, &r);
        if (! std::isfinite(l) || ! std::isfinite(r))
            FAIL() << "non-finite output at sample " << n;
        largest = std::max(largest, std::max(std::fabs(l), std::fabs(r)));
        if (n % 4096 == 0)
        {
            const float level = engine.getOutputLevel();
            ASSERT_GE(level, 0.0f);
            ASSERT_LE(level, 0.99f);
        }
    }
    static const char* const names[] = { "zero", "max", "random" };
    ::testing::Test::RecordProperty("largest_" + std::to_string(int(rate)) + "_" + names[int(setting)],
                                    std::to_string(largest));
}
} // namespace

TEST(Robustness, FullScaleNoiseStaysFinite)
{
    for (float rate : kRates)
        for (Setting setting : { Setting::AllZero, Setting::AllMax, Setting::Random })
            expectFinite(rate, setting, 1.0f);
}

TEST(Robustness, NoiseSixDecibelsAboveFullScaleStaysFinite)
{
    for (float rate : kRates)
        for (Setting setting : { Setting::AllZero, Setting::AllMax, Setting::Random })
            expectFinite(rate, setting, 2.0f);
}
