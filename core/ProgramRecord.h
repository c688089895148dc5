// One program: the unit held in memory, the whole of a program file and one
// 128th of a bank file. Integers are little-endian; the fields follow each
// other without gaps, so the bytes in memory are the bytes on disk.
#pragma once

#include <cstdint>

struct ProgramSlot
{
    char id[16];        // parameter id, zero-terminated; empty: no parameter
    int32_t value;      // the parameter's step
    float normalised;   // written, never read
};

struct ProgramRecord
{
    uint32_t magic;          // "7VRQ" in file order
    uint32_t version;
    char name[128];
    char name2[128];
    char category[32];
    ProgramSlot slots[256];
    uint8_t reserved[256];
};

constexpr int kNumPrograms = 128;

static_assert(sizeof(ProgramSlot) == 24, "program slot must stay 24 bytes");
static_assert(sizeof(ProgramRecord) == 6696, "program record must stay 6696 bytes");
