// The engine's output, pinned: a checksum of a few seconds of output for a
// handful of settings at both rates, from a fixed seed, compared with the
// checksums committed in golden/EngineOutput.txt. Every other engine test
// compares the engine with code built from the same sources; this one fails
// when any operation of the per-sample processing changes its result.
//
// After a deliberate change of the engine's sound (or of the C library's
// maths), record the file again and commit it with the change:
//   ZELVINO_RECORD_GOLDEN=1 build/<dir>/tests/unit/zelvino_unit_tests --gtest_filter='GoldenOutput.*'
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32_t kSeed = 1733000000u;
constexpr int kSeconds = 4;

struct GoldenCase
{
    const char* name;
    std::vector<std::pair<int, int>> steps; // beyond the defaults
    float tempo;                            // 0: the engine's own
};

const GoldenCase goldenCases[] = {
    { "defaults", {}, 0.0f },
    // Three heads and the fourth, feedback, saturation, dropouts, the splice,
    // hiss, hum, flutter and motor lag, head tilt and azimuth, tone controls,
    // reverb, chorus and width all in the sound at once.
    { "every-stage",
      { { kModeSelect, 10 },
        { kIntensity, 100 },
        { kEchoVolume, 110 },
        { kReverbVolume, 90 },
        { kBass, 95 },
        { kTreble, 35 },
        { kHissLevel, 90 },
        { kHumLevel, 70 },
        { kHumFrequency, 1 },
        { kCircuitWear, 110 },
        { kMotorFlutter, 120 },
        { kMotorLag, 30 },
        { kTapeLength, 0 },
        { kTapeQuality, 10 },
        { kTapeJunction, 120 },
        { kEraseHeadQuality, 30 },
        { kEraseHeadAzimuth, 90 },
        { kWriteHeadQuality, 20 },
        { kWriteHeadAzimuth, 30 },
        { kHead1Quality, 40 },
        { kHead1Azimuth, 100 },
        { kHead2Quality, 90 },
        { kHead2Azimuth, 10 },
        { kHead3Quality, 5 },
        { kHead3Azimuth, 120 },
        { kChorus, 1 },
        { kChorusIntensity, 110 },
        { kSoundOnSound, 1 },
        { kSoundOnSoundLevel, 100 },
        { kHead4Quality, 30 },
        { kHead4Azimuth, 20 },
        { kStereoWidth, 110 } },
      0.0f },
    // Tempo sync at a tempo of the host's, one eighth triplet.
    { "sync", { { kSyncSwitch, 1 }, { kRepeatRate, 95 }, { kIntensity, 90 }, { kModeSelect, 9 } }, 97.0f },
};

// Noise with a click every 0.25 s, so that echoes and repeats show.
float inputSample(enginetest::Noise& noise, int i, float rate)
{
    const float click = i % int(rate * 0.25f) == 0 ? 0.8f : 0.0f;
    return noise.next(0.2f) + click;
}

// FNV-1a over the bits of every output sample, left then right.
uint64_t outputChecksum(const GoldenCase& c, float rate)
{
    TapeEchoEngine engine(rate, kSeed);
    for (const auto& [index, step] : c.steps)
        engine.setParameter(index, step);
    if (c.tempo > 0.0f)
        engine.setTempo(c.tempo);

    enginetest::Noise noise(11);
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](float sample) {
        uint32_t bits;
        std::memcpy(&bits, &sample, sizeof(bits));
        for (int byte = 0; byte < 4; ++byte)
        {
            hash ^= (bits >> (8 * byte)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (int i = 0; i < int(rate) * kSeconds; ++i)
    {
        float left = inputSample(noise, i, rate);
        float right = 0.5f * left - noise.next(0.05f);
        engine.processSample(&left, &right);
        mix(left);
        mix(right);
    }
    return hash;
}

std::string key(const GoldenCase& c, float rate)
{
    return std::string(c.name) + "@" + std::to_string(int(rate));
}

std::map<std::string, std::string> readGolden()
{
    std::map<std::string, std::string> golden;
    std::ifstream in(ZELVINO_GOLDEN_FILE);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, checksum;
        if (fields >> name >> checksum)
            golden[name] = checksum;
    }
    return golden;
}

std::string hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", (unsigned long long) value);
    return text;
}

bool recording()
{
    const char* flag = std::getenv("ZELVINO_RECORD_GOLDEN");
    return flag != nullptr && *flag != '\0' && std::strcmp(flag, "0") != 0;
}

TEST(GoldenOutput, TheEngineStillPlaysTheRecordedSamples)
{
    std::vector<std::pair<std::string, std::string>> computed;
    for (const auto& c : goldenCases)
        for (const float rate : enginetest::kRates)
            computed.emplace_back(key(c, rate), hex(outputChecksum(c, rate)));

    if (recording())
    {
        std::ofstream out(ZELVINO_GOLDEN_FILE, std::ios::trunc);
        out << "# Checksums of the engine's output; see tests/unit/GoldenOutputTest.cpp.\n";
        for (const auto& [name, checksum] : computed)
            out << name << ' ' << checksum << '\n';
        ASSERT_TRUE(out.good()) << "could not write " << ZELVINO_GOLDEN_FILE;
        GTEST_SKIP() << "recorded " << ZELVINO_GOLDEN_FILE;
    }

    const auto golden = readGolden();
    ASSERT_FALSE(golden.empty()) << "no checksums in " << ZELVINO_GOLDEN_FILE << "; record them first";
    for (const auto& [name, checksum] : computed)
    {
        const auto found = golden.find(name);
        ASSERT_NE(found, golden.end()) << name << " has no recorded checksum";
        EXPECT_EQ(checksum, found->second) << name;
    }
    EXPECT_EQ(golden.size(), computed.size()) << "recorded cases that no longer exist";
}
} // namespace
