/*
 * Checks how bank and program files are read, written, kept aside and named, each case on files in
 * a fresh temporary folder. A bank or program file is taken only when its size is exactly one bank
 * or one record and record 0 begins with the magic. A refused bank read leaves the bank as it was.
 * writeFileReplacing must create missing folders, leave nothing but the target behind, and return
 * false for a path it cannot make.
 */
#include "CoreFixtures.h"
#include "ProgramFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Builds a file image of the given size filled with 'g', with "7VRQ" written at the start of
// record 0 and/or of each later record.
std::vector<char> bankBytesWithMagicIn(bool firstRecord, bool otherRecords, size_t size)
{
    std::vector<char> bytes(size, 'g');
    // A record gets the magic only if all four of its bytes fit: a file of kProgramRecordBytes
    // bytes holds record 0's magic and no other.
    for (size_t r = 0; r * kProgramRecordBytes + 4 <= size; ++r)
        if (r == 0 ? firstRecord : otherRecords)
            std::memcpy(bytes.data() + r * kProgramRecordBytes, "7VRQ", 4);
    return bytes;
}

void writeBytes(const juce::File& file, const std::vector<char>& bytes)
{
    // appendData adds to what is there, so the old file is deleted first; otherwise each case
    // would grow the previous one. A failed ASSERT here leaves only this helper, not the calling
    // test.
    file.deleteFile();
    ASSERT_TRUE(file.appendData(bytes.data(), bytes.size()));
}
} // namespace

TEST(ProgramFiles, BankFilesAreTakenOnlyWithTheBankSizeAndMagicInRecordZero)
{
    TempFolder temp;
    const auto file = temp.file("bank.ZelvinoBank");
    struct Case
    {
        size_t size;
        bool magic0, magicRest, accepted;
    };
    // The first case has magic in record 0 alone and is taken. A single record, or one byte too
    // few or too many, is refused even with the magic. An empty file is refused.
    const Case cases[] = {
        { kBankBytes, true, false, true }, // other records are taken as they are
        { kBankBytes, true, true, true },           { kBankBytes, false, true, false }, // record 0 alone decides
        { kBankBytes - 1, true, true, false },      { kBankBytes + 1, true, true, false },
        { kProgramRecordBytes, true, true, false }, { 0, false, false, false },
    };
    for (const auto& c : cases)
    {
        writeBytes(file, bankBytesWithMagicIn(c.magic0, c.magicRest, c.size));
        auto bank = std::make_unique<ProgramBank>();
        (*bank)[5].name[0] = 'k';
        EXPECT_EQ(readBankFile(file, *bank), c.accepted) << c.size;
        // Accepted banks are filled with 'g', so record 5's first name byte turns from 'k' to 'g';
        // on refusal it must stay 'k'.
        EXPECT_EQ((*bank)[5].name[0], c.accepted ? 'g' : 'k') << "refused banks leave the bank untouched";
    }
    auto bank = std::make_unique<ProgramBank>();
    EXPECT_FALSE(readBankFile(temp.file("missing.ZelvinoBank"), *bank));
}

TEST(ProgramFiles, ProgramFilesNeedTheRecordSizeAndTheMagicOnly)
{
    TempFolder temp;
    const auto file = temp.file("p.ZelvinoProgram");

    // Version 0 and an empty name are fine.
    ProgramRecord written = makeEmptyRecord();
    written.magic = kProgramMagic;
    written.slots[3].value = 42;
    ASSERT_TRUE(writeFileReplacing(file, &written, sizeof(written)));
    ProgramRecord read = makeEmptyRecord();
    ASSERT_TRUE(readProgramFile(file, read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof(read)), 0);

    // Off-by-one sizes are refused, and so is a whole bank even though it begins with the magic.
    for (const size_t size : { kProgramRecordBytes - 1, kProgramRecordBytes + 1, kBankBytes })
    {
        writeBytes(file, bankBytesWithMagicIn(true, true, size));
        EXPECT_FALSE(readProgramFile(file, read)) << size;
    }
    // The right size with no magic (every byte 'g') is still refused.
    writeBytes(file, bankBytesWithMagicIn(false, false, kProgramRecordBytes));
    EXPECT_FALSE(readProgramFile(file, read));
}

// The fixture was made from the file layout by another tool, byte by byte.
TEST(ProgramFiles, AnExportedInitProgramMatchesTheFixtureByteForByte)
{
    TempFolder temp;
    const auto file = temp.file("Init Program 5.ZelvinoProgram");
    const ProgramRecord record = makeInitProgram(5);
    ASSERT_TRUE(writeFileReplacing(file, &record, sizeof(record)));
    juce::MemoryBlock written;
    ASSERT_TRUE(file.loadFileAsData(written));
    EXPECT_EQ(written, fixture("InitProgram5.ZelvinoProgram"));
}

TEST(ProgramFiles, WritingReplacesTheTargetAndCreatesMissingFolders)
{
    TempFolder temp;
    const auto target = temp.file("new/folder/bank.ZelvinoBank");
    const ProgramRecord record = makeInitProgram(3);
    ASSERT_TRUE(writeFileReplacing(target, &record, sizeof(record)));
    EXPECT_EQ(target.getSize(), juce::int64(kProgramRecordBytes));

    const ProgramRecord other = makeInitProgram(4);
    ASSERT_TRUE(writeFileReplacing(target, &other, sizeof(other)));
    ProgramRecord read = makeEmptyRecord();
    ASSERT_TRUE(readProgramFile(target, read));
    EXPECT_EQ(readTextField(read.name), "Init Program 4");
    // No temporary file is left beside the target.
    EXPECT_EQ(target.getParentDirectory().getNumberOfChildFiles(
                  juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
              1);
    // findFiles without ignoreHiddenFiles also counts hidden files, so a hidden temporary file
    // left behind would make this 2.
    EXPECT_EQ(target.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles, "*"), 1);

    // A target below a plain file cannot be made: false, nothing written.
    ASSERT_TRUE(temp.file("plain").replaceWithText("x"));
    EXPECT_FALSE(writeFileReplacing(temp.file("plain/bank.ZelvinoBank"), &record, sizeof(record)));
    EXPECT_EQ(temp.file("plain").loadFileAsString(), "x");
    // A default juce::File has an empty path, which must be refused.
    EXPECT_FALSE(writeFileReplacing(juce::File(), &record, sizeof(record)));
}

TEST(ProgramFiles, ADamagedFileIsKeptAsideAndEarlierCopiesSurvive)
{
    TempFolder temp;
    const auto bank = temp.file("Zelvino_DefaultBank.ZelvinoBank");
    // A missing file needs no keeping aside and still counts as success.
    EXPECT_TRUE(keepFileAside(bank)); // nothing to keep

    ASSERT_TRUE(bank.replaceWithText("first damage"));
    ASSERT_TRUE(keepFileAside(bank));
    EXPECT_FALSE(bank.exists());
    EXPECT_EQ(temp.file("Zelvino_DefaultBank.ZelvinoBank.bak").loadFileAsString(), "first damage");

    ASSERT_TRUE(bank.replaceWithText("second damage"));
    ASSERT_TRUE(keepFileAside(bank));
    // The first .bak keeps its content; the second damaged file goes to another name that also
    // ends in .bak, so there are two.
    EXPECT_EQ(temp.file("Zelvino_DefaultBank.ZelvinoBank.bak").loadFileAsString(), "first damage");
    EXPECT_EQ(temp.get().getNumberOfChildFiles(juce::File::findFiles, "*.bak"), 2);
}

TEST(ProgramFiles, NamesRoundTripAsUtf8AndBrokenBytesDecodeSafely)
{
    ProgramRecord record = makeEmptyRecord();
    const juce::String name = juce::String::fromUTF8("Bänd Écho \xE2\x82\xAC \xF0\x9F\x8E\xB8");
    storeTextField(record.name, name);
    EXPECT_EQ(textFieldToString(record.name), name);

    // 200 bytes of two-byte letters: 63 letters fit into 127 bytes.
    juce::String longName;
    // 100 letters of two bytes are 200 bytes. The 128-byte field takes at most 127 bytes of text,
    // and the writer won't split a letter, so 126 bytes (63 letters) are kept.
    for (int i = 0; i < 100; ++i)
        longName << juce::String::fromUTF8("\xC3\xA9");
    storeTextField(record.name, longName);
    EXPECT_EQ(readTextField(record.name).size(), 126u);
    EXPECT_EQ(textFieldToString(record.name), longName.substring(0, 63));

    // A field full of lead bytes with no zero: read within the field only.
    std::memset(record.name, 0xF0, sizeof(record.name));
    // name2 lies right behind name; its continuation bytes would pair with name's lead bytes if
    // the reader went past the field, and the count of 128 replacement characters would change.
    std::memset(record.name2, 0x80, sizeof(record.name2));
    const juce::String broken = textFieldToString(record.name);
    EXPECT_EQ(broken.length(), 128);
    EXPECT_TRUE(broken.containsOnly(juce::String::fromUTF8("\xEF\xBF\xBD")));
}
