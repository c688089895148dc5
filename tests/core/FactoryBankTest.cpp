/*
 * Checks the factory bank embedded through BinaryData in two ways: by raw byte offsets in the
 * first records, then record by record through ProgramRecord. Records 0 to 15 are the named
 * programs. Their slots must hold the steps in listedSteps or, where none is listed, the parameter
 * table's default. Records from 16 up to kNumPrograms must be init programs that hold only
 * defaults. factoryRecord copies the bank once into a static ProgramBank, so every test reads that
 * one copy, and zeroFrom checks that each record's bytes after its 39 slots are zero.
 */
#include "ProgramRecord.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace
{
// One expected value that is not the default: the record it belongs to, the parameter id as
// parameterInfo and the slot spell it, and the step the slot's value must equal.
struct ListedStep
{
    // Record index, from 1 to 15 in the table below. Record 0 has no entry, so every one of its
    // slots must hold the default.
    int record;
    const char* id;
    int step;
};

// Every step other than the default that the named factory programs hold,
// as (record, parameter id, step).
const ListedStep listedSteps[] = {
    { 1, "rpt_rate", 27 },   { 1, "intensity", 76 },    { 1, "echo_vol", 127 },   { 1, "eq_bass", 78 },
    { 1, "eq_treb", 90 },    { 1, "rev_vol", 0 },       { 1, "motor_flut", 39 },  { 1, "tape_qual", 80 },
    { 1, "tape_jun", 39 },   { 1, "47_chor", 1 },       { 1, "st_wide", 6 },      { 2, "input_r", 63 },
    { 2, "rpt_rate", 65 },   { 2, "intensity", 49 },    { 2, "rev_vol", 0 },      { 2, "sync_sw", 1 },
    { 2, "hiss_lev", 0 },    { 2, "hum_lev", 0 },       { 2, "circ_wear", 0 },    { 2, "motor_flut", 0 },
    { 2, "motor_lag", 0 },   { 2, "tape_len", 0 },      { 2, "tape_qual", 127 },  { 2, "tape_jun", 0 },
    { 2, "eh_qual", 127 },   { 3, "mode_sel", 11 },     { 3, "rev_vol", 27 },     { 3, "st_wide", 16 },
    { 4, "mode_sel", 8 },    { 4, "rpt_rate", 0 },      { 4, "intensity", 0 },    { 4, "echo_vol", 127 },
    { 4, "rev_vol", 0 },     { 4, "tape_len", 0 },      { 4, "eh_qual", 32 },     { 4, "h2_azim", 104 },
    { 4, "h3_azim", 28 },    { 4, "47_sos", 1 },        { 4, "47_ssl", 24 },      { 4, "st_wide", 127 },
    { 5, "mode_sel", 10 },   { 5, "rpt_rate", 32 },     { 5, "intensity", 74 },   { 5, "eq_bass", 80 },
    { 5, "eq_treb", 45 },    { 5, "rev_vol", 9 },       { 5, "hiss_lev", 47 },    { 5, "hum_lev", 58 },
    { 5, "hum_freq", 1 },    { 5, "circ_wear", 106 },   { 5, "motor_flut", 127 }, { 5, "tape_len", 0 },
    { 5, "tape_qual", 0 },   { 5, "tape_jun", 114 },    { 5, "eh_qual", 32 },     { 5, "eh_azim", 81 },
    { 5, "wh_qual", 26 },    { 5, "wh_azim", 54 },      { 5, "h1_azim", 79 },     { 5, "h2_azim", 49 },
    { 5, "h3_azim", 81 },    { 6, "mode_sel", 11 },     { 6, "rpt_rate", 0 },     { 6, "intensity", 101 },
    { 6, "echo_vol", 127 },  { 6, "eq_bass", 99 },      { 6, "rev_vol", 0 },      { 6, "hiss_lev", 0 },
    { 6, "hum_lev", 0 },     { 6, "circ_wear", 127 },   { 6, "motor_flut", 0 },   { 6, "motor_lag", 0 },
    { 6, "tape_len", 0 },    { 6, "tape_qual", 127 },   { 6, "tape_jun", 0 },     { 6, "eh_qual", 127 },
    { 6, "47_sos", 1 },      { 6, "47_ssl", 127 },      { 6, "47_H4q", 127 },     { 6, "47_H4a", 76 },
    { 7, "mode_sel", 4 },    { 7, "rpt_rate", 0 },      { 7, "intensity", 40 },   { 7, "echo_vol", 102 },
    { 7, "eq_bass", 43 },    { 7, "eq_treb", 77 },      { 7, "rev_vol", 0 },      { 7, "hiss_lev", 127 },
    { 7, "hum_lev", 102 },   { 7, "circ_wear", 127 },   { 7, "tape_len", 0 },     { 7, "tape_qual", 36 },
    { 7, "tape_jun", 100 },  { 7, "eh_qual", 36 },      { 7, "h1_qual", 21 },     { 7, "h1_azim", 87 },
    { 7, "h2_azim", 80 },    { 7, "h3_azim", 76 },      { 7, "st_wide", 6 },      { 8, "intensity", 127 },
    { 9, "mode_sel", 11 },   { 9, "echo_vol", 0 },      { 9, "rev_vol", 0 },      { 9, "47_chor", 1 },
    { 9, "st_wide", 12 },    { 10, "mode_sel", 4 },     { 10, "rpt_rate", 127 },  { 10, "intensity", 0 },
    { 10, "echo_vol", 127 }, { 10, "rev_vol", 0 },      { 10, "hiss_lev", 31 },   { 10, "hum_lev", 31 },
    { 10, "circ_wear", 90 }, { 10, "motor_flut", 127 }, { 10, "tape_len", 0 },    { 10, "tape_qual", 30 },
    { 10, "tape_jun", 127 }, { 10, "eh_qual", 127 },    { 10, "h1_qual", 26 },    { 10, "st_wide", 11 },
    { 11, "rpt_rate", 91 },  { 11, "intensity", 32 },   { 11, "rev_vol", 0 },     { 11, "eh_azim", 0 },
    { 11, "wh_azim", 127 },  { 11, "h3_qual", 0 },      { 12, "mode_sel", 10 },   { 12, "rpt_rate", 127 },
    { 12, "intensity", 89 }, { 12, "eq_bass", 94 },     { 12, "eq_treb", 24 },    { 12, "rev_vol", 0 },
    { 12, "hiss_lev", 0 },   { 12, "hum_lev", 0 },      { 12, "tape_jun", 0 },    { 12, "eh_qual", 110 },
    { 12, "wh_qual", 48 },   { 12, "h1_qual", 84 },     { 12, "h2_qual", 47 },    { 12, "h3_qual", 85 },
    { 12, "47_sos", 1 },     { 12, "47_ssl", 40 },      { 12, "st_wide", 127 },   { 13, "mode_sel", 9 },
    { 13, "rpt_rate", 40 },  { 13, "intensity", 97 },   { 13, "echo_vol", 39 },   { 13, "rev_vol", 0 },
    { 14, "mode_sel", 10 },  { 14, "rpt_rate", 127 },   { 14, "intensity", 127 }, { 14, "echo_vol", 26 },
    { 14, "eq_treb", 3 },    { 14, "rev_vol", 0 },      { 14, "hiss_lev", 127 },  { 14, "motor_flut", 127 },
    { 14, "tape_jun", 80 },  { 14, "h1_azim", 127 },    { 14, "h2_azim", 127 },   { 14, "h3_azim", 20 },
    { 15, "mode_sel", 4 },   { 15, "rpt_rate", 127 },   { 15, "intensity", 0 },   { 15, "rev_vol", 0 },
    { 15, "tape_len", 0 },   { 15, "eh_qual", 0 },      { 15, "eh_azim", 89 },    { 15, "wh_qual", 80 },
};

// Expected names of records 0 to 15, in record order. Both name fields of a record are checked
// against the same entry, and SCOPED_TRACE prints it when a check in that record fails.
const char* const namedProgramNames[16] = {
    "Zelvinomk2 Tape Echo",
    "EchoGamma",
    "Practically digital",
    "Just springs",
    "Tedious blues",
    "Needs service",
    "Dirty Sound on Sound",
    "Noise from space",
    "Self-oscillation (LOUD!)",
    "Stereo BBD Chorus",
    "Bad junction",
    "Wrong azimuth",
    "Raindrops",
    "The essence of echo",
    "Morphing whistle",
    "Permanent tape",
};

// Raw view of the embedded bank as unsigned bytes, so the offset checks can index it directly.
const unsigned char* factoryBytes()
{
    return reinterpret_cast<const unsigned char*>(BinaryData::Zelvinomk2_Factory_ZelvinoBank);
}

// Returns record n of a bank that is copied from the embedded data on the first call only, when
// the static's initializer lambda runs. It copies sizeof(ProgramBank) bytes, so the embedded data
// must be at least that long, which the first test asserts. Copying into a typed object means each
// record is read from a properly aligned ProgramBank rather than through a cast byte pointer. n is
// used as an index as it stands, so it must lie inside the bank.
const ProgramRecord& factoryRecord(int n)
{
    static ProgramBank bank = [] {
        ProgramBank b;
        std::memcpy(b.data(), BinaryData::Zelvinomk2_Factory_ZelvinoBank, sizeof(b));
        return b;
    }();
    return bank[size_t(n)];
}

// True when every byte of the record from offset to its end is zero. An offset at or past
// sizeof(record) gives true with nothing checked.
bool zeroFrom(const ProgramRecord& record, size_t offset)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (size_t i = offset; i < sizeof(record); ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}
} // namespace

// Reads raw bytes, independent of ProgramRecord's layout. In record 0 the name starts at 8, name2
// at 136 and the category at 264, so each name field spans 128 bytes and the category 32 before
// the slots begin at 296. Each slot is 24 bytes: a 16-byte id, a 4-byte little-endian step and the
// 4-byte normalised value.
TEST(FactoryBank, IsEmbeddedWholeAndItsFirstRecordsHaveTheirBytesInPlace)
{
    // 857088 is 128 records of 6696 bytes, the stride used below. The ASSERT ends the test on a
    // different size, so no later check reads past the data.
    ASSERT_EQ(BinaryData::Zelvinomk2_Factory_ZelvinoBankSize, 857088);
    const unsigned char* b = factoryBytes();
    // Record 0: magic, version 0x00010000 little-endian, name, name2, category.
    EXPECT_EQ(std::memcmp(b, "7VRQ\x00\x00\x01\x00Zelvinomk2 Tape Echo\0", 29), 0);
    EXPECT_EQ(std::memcmp(b + 136, "Zelvinomk2 Tape Echo\0", 21), 0);
    EXPECT_EQ(std::memcmp(b + 264, "Fx|Delay|Reverb|Stereo\0", 23), 0);
    // Record 0 slot 0: input_l, step 64, normalised 64/127 = 0x3F010204.
    EXPECT_EQ(std::memcmp(b + 296, "input_l\0\0\0\0\0\0\0\0\0\x40\0\0\0\x04\x02\x01\x3F", 24), 0);
    // Record 1 at 6696: EchoGamma with rpt_rate (slot 5) at 27.
    EXPECT_EQ(std::memcmp(b + 6696,
                          "7VRQ\x00\x00\x01\x00"
                          "EchoGamma\0",
                          18),
              0);
    // Slot 5 starts at 296 + 5 × 24 = 416 into the record. Only the id and the step 0x1B = 27 are
    // compared, matching listedSteps' entry { 1, "rpt_rate", 27 }.
    EXPECT_EQ(std::memcmp(b + 6696 + 296 + 5 * 24, "rpt_rate\0\0\0\0\0\0\0\0\x1B\0\0\0", 20), 0);
    // Record 16, the first init program, with the mono category.
    const size_t r16 = 16 * 6696;
    // 16 × 6696 = 107136. The 24 bytes compared are the 8 header bytes and 16 name bytes, so the
    // name's terminating zero is checked too.
    EXPECT_EQ(std::memcmp(b + r16, "7VRQ\x00\x00\x01\x00Init Program 16\0", 24), 0);
    EXPECT_EQ(std::memcmp(b + r16 + 264, "Fx|Delay|Mono|Reverb\0", 21), 0);
}

TEST(FactoryBank, NamedProgramsHoldTheListedStepsAndDefaultsElsewhere)
{
    std::map<std::pair<int, std::string>, int> listed;
    // Each (record, id) pair may appear only once. At a duplicate, the ASSERT on emplace's result
    // stops the test and names the id, because map would otherwise keep the first entry and drop
    // the second without notice.
    for (const auto& s : listedSteps)
        ASSERT_TRUE(listed.emplace(std::make_pair(s.record, std::string(s.id)), s.step).second) << s.id;

    for (int n = 0; n < 16; ++n)
    {
        const ProgramRecord& record = factoryRecord(n);
        SCOPED_TRACE(namedProgramNames[n]);
        EXPECT_EQ(record.magic, kProgramMagic);
        EXPECT_EQ(record.version, 0x00010000u);
        EXPECT_EQ(readTextField(record.name), namedProgramNames[n]);
        EXPECT_EQ(readTextField(record.name2), namedProgramNames[n]);
        EXPECT_EQ(readTextField(record.category), "Fx|Delay|Reverb|Stereo");
        for (int i = 0; i < kNumParameters; ++i)
        {
            const auto& slot = record.slots[i];
            const auto it = listed.find({ n, parameterInfo[i].id });
            // A listed step wins. Every other slot must hold the table default, so a record with a
            // stray change fails even though listedSteps does not name it.
            const int expected = it != listed.end() ? it->second : parameterInfo[i].defaultValue;
            EXPECT_EQ(readTextField(slot.id), parameterInfo[i].id);
            EXPECT_EQ(slot.value, expected) << parameterInfo[i].id;
            // The normalised value gives the step back as a stored value would.
            EXPECT_EQ(int(float(parameterInfo[i].max) * slot.normalised), expected) << parameterInfo[i].id;
        }
        // Past the 39 slots, every byte up to the record's end must be zero; at the offsets the
        // raw test uses, that is bytes 1232 to 6695.
        EXPECT_TRUE(zeroFrom(record, offsetof(ProgramRecord, slots) + 39 * sizeof(ProgramSlot)));
    }
}

TEST(FactoryBank, Records16To127AreInitProgramsWithTheMonoCategory)
{
    for (int n = 16; n < kNumPrograms; ++n)
    {
        const ProgramRecord& record = factoryRecord(n);
        // Init names carry the record's own index, so record 16 is "Init Program 16".
        const std::string name = "Init Program " + std::to_string(n);
        EXPECT_EQ(record.magic, kProgramMagic);
        EXPECT_EQ(record.version, 0x00010000u);
        EXPECT_EQ(readTextField(record.name), name);
        EXPECT_EQ(readTextField(record.name2), name);
        EXPECT_EQ(readTextField(record.category), "Fx|Delay|Mono|Reverb");
        for (int i = 0; i < kNumParameters; ++i)
        {
            EXPECT_EQ(readTextField(record.slots[i].id), parameterInfo[i].id);
            EXPECT_EQ(record.slots[i].value, parameterInfo[i].defaultValue);
            // An exact float comparison against default / 127.0f, unlike the named programs, which
            // are checked by multiplying by max and truncating.
            EXPECT_EQ(record.slots[i].normalised, float(parameterInfo[i].defaultValue) / 127.0f);
        }
        // Streaming n names the failing record, since this loop has no SCOPED_TRACE.
        EXPECT_TRUE(zeroFrom(record, offsetof(ProgramRecord, slots) + 39 * sizeof(ProgramSlot))) << n;
    }
}
