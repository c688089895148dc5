#include "ProgramRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
const unsigned char* bytesOf(const ProgramRecord& record)
{
    return reinterpret_cast<const unsigned char*>(&record);
}

uint32_t u32At(const ProgramRecord& record, size_t offset)
{
    const auto* b = bytesOf(record) + offset;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

std::string textAt(const ProgramRecord& record, size_t offset)
{
    return reinterpret_cast<const char*>(bytesOf(record) + offset);
}

bool allZero(const ProgramRecord& record, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (bytesOf(record)[i] != 0)
            return false;
    return true;
}

float floatOf(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}
} // namespace

// Reads the record's bytes at the offsets of the file format, not through the
// struct's fields.
TEST(ProgramRecord, InitProgramBytesFollowTheFileLayout)
{
    const ProgramRecord record = makeInitProgram(5);
    EXPECT_EQ(std::memcmp(bytesOf(record), "7VRQ", 4), 0);
    EXPECT_EQ(u32At(record, 4), 0x00010002u);
    EXPECT_EQ(textAt(record, 8), "Init Program 5");
    EXPECT_EQ(textAt(record, 136), "Init Program 5");
    EXPECT_EQ(textAt(record, 264), "Fx|Delay|Reverb|Stereo");

    // Slot 4 at 296 + 4 * 24: mode_sel, step 6, normalised 6/127.
    const size_t slot4 = 296 + 4 * 24;
    EXPECT_EQ(textAt(record, slot4), "mode_sel");
    EXPECT_EQ(u32At(record, slot4 + 16), 6u);
    EXPECT_EQ(floatOf(u32At(record, slot4 + 20)), 6.0f / 127.0f);
    // Slot 38 is the last parameter; everything from slot 39 on is zero.
    EXPECT_EQ(textAt(record, 296 + 38 * 24), "st_wide");
    EXPECT_TRUE(allZero(record, 296 + 39 * 24, 6696));
    // Behind each text the field is zero.
    EXPECT_TRUE(allZero(record, 8 + 14, 136));
    EXPECT_TRUE(allZero(record, 264 + 22, 296));

    for (int i = 0; i < kNumParameters; ++i)
    {
        EXPECT_STREQ(record.slots[i].id, parameterInfo[i].id);
        EXPECT_EQ(record.slots[i].value, parameterInfo[i].defaultValue);
        // Divided by 127 whatever the parameter's max (a switch at 1 gives 1/127).
        EXPECT_EQ(record.slots[i].normalised, float(parameterInfo[i].defaultValue) / 127.0f);
    }
}

TEST(ProgramRecord, StoringWritesNameCategoryAndTruncatedStepsAndKeepsOtherBytes)
{
    ProgramRecord record = makeEmptyRecord();
    std::memset(record.name, 'o', sizeof(record.name)); // an old, longer name with no zero
    record.slots[100].value = 77;                       // an unused slot keeps its bytes
    record.reserved[3] = 9;

    float values[kNumParameters];
    for (int i = 0; i < kNumParameters; ++i)
        values[i] = 0.5f;
    values[kModeSelect] = 6.0f / 11.0f;
    values[kSyncSwitch] = 0.999f;
    values[kRepeatRate] = -0.1f;  // -12.7 truncates toward zero
    values[kIntensity] = 1.0e30f; // far outside: held at the largest step, not undefined
    values[kEchoVolume] = -1.0e30f;
    values[kBass] = std::nanf("");

    const std::string longName(200, 'x');
    fillStoredProgram(record, longName, values);

    EXPECT_EQ(record.magic, kProgramMagic);
    EXPECT_EQ(record.version, kStoredProgramVersion);
    EXPECT_EQ(readTextField(record.name), std::string(127, 'x'));
    EXPECT_EQ(readTextField(record.name2), std::string(127, 'x'));
    EXPECT_EQ(readTextField(record.category), "Fx|Delay|Reverb|Stereo");

    const std::pair<int, int32_t> steps[] = {
        { kInputLeft, 63 },        { kModeSelect, 6 },         { kSyncSwitch, 0 }, { kRepeatRate, -12 },
        { kIntensity, INT32_MAX }, { kEchoVolume, INT32_MIN }, { kBass, 0 }
    };
    for (const auto& [index, step] : steps)
        EXPECT_EQ(record.slots[index].value, step) << parameterInfo[index].id;
    EXPECT_EQ(record.slots[kSyncSwitch].normalised, 0.999f);
    EXPECT_EQ(record.slots[100].value, 77);
    EXPECT_EQ(record.reserved[3], 9);

    // A shorter name leaves the old bytes behind its zero.
    fillStoredProgram(record, "Short", values);
    EXPECT_EQ(readTextField(record.name), "Short");
    EXPECT_EQ(record.name[6], 'x');
}

TEST(ProgramRecord, ClearingUnusedBytesTouchesOnlySlotsFrom39AndReserved)
{
    auto bank = std::make_unique<ProgramBank>();
    std::memset(bank->data(), 0x5A, sizeof(ProgramBank));
    clearUnusedBankBytes(*bank);
    for (const auto& record : *bank)
    {
        EXPECT_TRUE(allZero(record, 296 + 39 * 24, 6696));
        EXPECT_EQ(bytesOf(record)[296 + 39 * 24 - 1], 0x5A);
        EXPECT_EQ(record.name[127], 0x5A);
    }
}

TEST(ProgramRecord, SlotsActByIdInSlotOrder)
{
    ProgramRecord record = makeEmptyRecord();
    auto put = [&](int slot, const char* id, int32_t value) {
        std::strncpy(record.slots[slot].id, id, sizeof(record.slots[slot].id));
        record.slots[slot].value = value;
    };
    put(0, "mode_sel", 3);
    put(1, "nonexistent", 99);
    put(2, "INPUT_L", 5); // ids are case-sensitive
    put(7, "st_wide", 120);
    put(200, "mode_sel", 9);                                   // the later slot wins
    std::memcpy(record.slots[201].id, "input_r_and_more", 16); // 16 bytes, no zero: names nothing

    std::vector<std::pair<int, int32_t>> seen;
    forEachSlotAssignment(record, [&](int index, int32_t value) { seen.emplace_back(index, value); });
    const std::vector<std::pair<int, int32_t>> expected = { { kModeSelect, 3 },
                                                            { kStereoWidth, 120 },
                                                            { kModeSelect, 9 } };
    EXPECT_EQ(seen, expected);
}

TEST(ProgramRecord, ImagesAreCopiedUpToOneRecordOrBankAndZeroFilled)
{
    // A program image: the magic decides; the copy never exceeds the record.
    std::vector<unsigned char> bytes(kProgramRecordBytes + 100, 0xEE);
    std::memcpy(bytes.data(), "7VRQ", 4);
    ProgramRecord record = makeEmptyRecord();
    ASSERT_TRUE(readProgramImage(bytes.data(), bytes.size(), record));
    EXPECT_EQ(record.reserved[255], 0xEE);

    // Fewer bytes than a record: the rest reads as zeros.
    ASSERT_TRUE(readProgramImage(bytes.data(), 10, record));
    EXPECT_EQ(record.name[1], char(0xEE));
    EXPECT_EQ(record.name[2], 0);
    EXPECT_TRUE(allZero(record, 10, 6696));

    // No magic, or too few bytes to hold it: refused, the record untouched.
    const ProgramRecord before = record;
    bytes[0] = '8';
    EXPECT_FALSE(readProgramImage(bytes.data(), bytes.size(), record));
    EXPECT_FALSE(readProgramImage("7VR", 3, record));
    EXPECT_FALSE(readProgramImage(nullptr, 0, record));
    EXPECT_EQ(std::memcmp(&before, &record, sizeof(record)), 0);

    // A bank image is judged by record 0 alone.
    auto bank = std::make_unique<ProgramBank>();
    std::vector<unsigned char> bankBytes(kBankBytes, 0x11);
    std::memcpy(bankBytes.data(), "7VRQ", 4);
    ASSERT_TRUE(readBankImage(bankBytes.data(), bankBytes.size(), *bank));
    EXPECT_EQ((*bank)[127].reserved[255], 0x11);
    ASSERT_TRUE(readBankImage(bankBytes.data(), kProgramRecordBytes, *bank));
    EXPECT_EQ((*bank)[0].reserved[255], 0x11);
    EXPECT_TRUE(allZero((*bank)[1], 0, 6696));

    for (size_t r = 1; r < 128; ++r)
        std::memcpy(bankBytes.data() + r * kProgramRecordBytes, "7VRQ", 4);
    bankBytes[0] = 0;
    EXPECT_FALSE(readBankImage(bankBytes.data(), bankBytes.size(), *bank));
    EXPECT_EQ((*bank)[0].magic, kProgramMagic); // untouched
}
