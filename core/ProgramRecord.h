// One program as it stands in memory, in a program file and in a bank file:
// a fixed 6696-byte record of little-endian integers, and the bank of 128 of
// them. Plain C++, shared by the plug-in and the factory-bank generator.
#pragma once

#include "ParameterInfo.h"
#include "ParameterLookup.h"
#include "TextField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "program records are stored as they lie in memory: little-endian only");

struct ProgramSlot
{
    char id[16];      // parameter id, zero-terminated; empty: no parameter
    int32_t value;    // the parameter's step
    float normalised; // written for people and other tools, never read
};

struct ProgramRecord
{
    uint32_t magic;    // kProgramMagic
    uint32_t version;  // never read
    char name[128];    // UTF-8, zero-terminated
    char name2[128];   // copy of name, never read
    char category[32]; // never read
    ProgramSlot slots[256];
    uint8_t reserved[256];
};

static_assert(sizeof(ProgramSlot) == 24, "slot layout");
static_assert(offsetof(ProgramSlot, value) == 16 && offsetof(ProgramSlot, normalised) == 20, "slot layout");
static_assert(sizeof(ProgramRecord) == 6696, "record layout");
static_assert(offsetof(ProgramRecord, version) == 4 && offsetof(ProgramRecord, name) == 8
                  && offsetof(ProgramRecord, name2) == 136 && offsetof(ProgramRecord, category) == 264
                  && offsetof(ProgramRecord, slots) == 296 && offsetof(ProgramRecord, reserved) == 6440,
              "record layout");
static_assert(std::is_trivially_copyable_v<ProgramRecord> && std::is_standard_layout_v<ProgramRecord>,
              "records are copied as bytes");

constexpr int kNumPrograms = 128;
constexpr int kNumSlots = 256;
using ProgramBank = std::array<ProgramRecord, kNumPrograms>;

constexpr std::size_t kProgramRecordBytes = sizeof(ProgramRecord);
constexpr std::size_t kBankBytes = sizeof(ProgramBank);
static_assert(kBankBytes == 857088, "a bank is 128 records back to back");

// The bytes "7VRQ" read as a little-endian integer: the plug-in code "QRV7".
constexpr uint32_t kProgramMagic = 0x51525637u;
constexpr uint32_t kStoredProgramVersion = 0x00010002u;  // records this program builds
constexpr uint32_t kFactoryProgramVersion = 0x00010000u; // records of the factory bank
constexpr const char* kProgramCategory = "Fx|Delay|Reverb|Stereo";

inline ProgramRecord makeEmptyRecord()
{
    ProgramRecord record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

// Magic, version, name (also in name2), category, and the ids of parameters
// 0 to 38 in slots 0 to 38. Bytes behind the texts keep what they held.
inline void writeRecordHeader(ProgramRecord& record, uint32_t version, std::string_view name, std::string_view category)
{
    record.magic = kProgramMagic;
    record.version = version;
    writeTextField(record.name, name);
    writeTextField(record.name2, name);
    writeTextField(record.category, category);
    for (int i = 0; i < kNumParameters; ++i)
        writeTextField(record.slots[i].id, parameterInfo[i].id);
}

// A record holding parameter i in slot i for i = 0 to 38 with the given steps
// and normalised values; every other byte is zero.
inline ProgramRecord makeProgramRecord(std::string_view name, std::string_view category, uint32_t version,
                                       const int32_t* steps, const float* normalised)
{
    ProgramRecord record = makeEmptyRecord();
    writeRecordHeader(record, version, name, category);
    for (int i = 0; i < kNumParameters; ++i)
    {
        record.slots[i].value = steps[i];
        record.slots[i].normalised = normalised[i];
    }
    return record;
}

// The default steps, and the normalised values that init records carry for
// them: the default divided by 127 whatever the parameter's max.
inline void getInitSteps(int32_t* steps, float* normalised)
{
    for (int i = 0; i < kNumParameters; ++i)
    {
        steps[i] = parameterInfo[i].defaultValue;
        normalised[i] = float(parameterInfo[i].defaultValue) / 127.0f;
    }
}

// The record of the given number with every parameter at its default step.
inline ProgramRecord makeInitProgram(int number)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Init Program %d", number);
    int32_t steps[kNumParameters];
    float normalised[kNumParameters];
    getInitSteps(steps, normalised);
    return makeProgramRecord(name, kProgramCategory, kStoredProgramVersion, steps, normalised);
}

// Writes the live parameter values into a bank record under a new name, as the
// store button does. `values` are the 39 normalised values in parameter order.
// Bytes behind the texts and the unused slots keep what they held.
inline void fillStoredProgram(ProgramRecord& record, std::string_view nameUtf8, const float* values)
{
    writeRecordHeader(record, kStoredProgramVersion, nameUtf8, kProgramCategory);
    for (int i = 0; i < kNumParameters; ++i)
    {
        const float product = float(parameterInfo[i].max) * values[i];
        // A value far outside 0..1 must not make the conversion undefined.
        record.slots[i].value = product >= 2147483648.0f   ? INT32_MAX
                                : product < -2147483648.0f ? INT32_MIN
                                : product != product       ? 0
                                                           : int32_t(product);
        record.slots[i].normalised = values[i];
    }
}

// Zeroes what a saved bank never carries: slots 39 to 255 and the reserved
// bytes. Names and the bytes behind them stay.
inline void clearUnusedRecordBytes(ProgramRecord& record)
{
    std::memset(&record.slots[kNumParameters], 0, sizeof(ProgramSlot) * (kNumSlots - kNumParameters));
    std::memset(record.reserved, 0, sizeof(record.reserved));
}

inline void clearUnusedBankBytes(ProgramBank& bank)
{
    for (auto& record : bank)
        clearUnusedRecordBytes(record);
}

// Calls fn(parameterIndex, step) for every slot that names a parameter, in slot
// order; slots whose id names no parameter (the empty one included) are
// skipped. Applying a record is: every parameter to its default, then this.
template <typename Fn>
void forEachSlotAssignment(const ProgramRecord& record, Fn&& fn)
{
    for (const auto& slot : record.slots)
    {
        if (slot.id[0] == 0)
            continue;
        const int index = findParameterIndexById(readTextField(slot.id));
        if (index >= 0)
            fn(index, slot.value);
    }
}

// Whether bytes read from a program or bank file begin with the magic; fewer
// than four bytes count as zero-filled and so fail.
inline bool startsWithProgramMagic(const void* data, std::size_t size)
{
    uint32_t magic = 0;
    if (size > 0)
        std::memcpy(&magic, data, size < sizeof(magic) ? size : sizeof(magic));
    return magic == kProgramMagic;
}

// Copies bytes read from a file into a record or a bank: never more than the
// destination holds, whatever was read, and zeros where fewer bytes came.
inline void copyImage(const void* data, std::size_t size, void* destination, std::size_t capacity)
{
    const std::size_t n = size < capacity ? size : capacity;
    if (n > 0)
        std::memcpy(destination, data, n);
    std::memset(static_cast<char*>(destination) + n, 0, capacity - n);
}

// A program image is taken when the record it fills carries the magic. On
// false `out` is left untouched.
inline bool readProgramImage(const void* data, std::size_t size, ProgramRecord& out)
{
    if (! startsWithProgramMagic(data, size))
        return false;
    copyImage(data, size, &out, sizeof(out));
    return true;
}

// A bank image is taken when its first record carries the magic; the other
// records are taken as they are. On false `out` is left untouched.
inline bool readBankImage(const void* data, std::size_t size, ProgramBank& out)
{
    if (! startsWithProgramMagic(data, size))
        return false;
    copyImage(data, size, out.data(), sizeof(out));
    return true;
}
