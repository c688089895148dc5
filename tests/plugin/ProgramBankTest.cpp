// Programs and the bank in the processor: the bank file in the data folder at
// start (first start, damaged files, valid files), loading and saving banks,
// init records, storing, and program files.
#include "ProcessorFixture.h"
#include "core/ProgramFiles.h"

#include <BinaryData.h>

#include <cstring>
#include <vector>

namespace
{
// The bank file that the processor keeps in its data folder; a damaged one is moved aside under
// names that start with this name plus ".bak", which is why the tests count files with the
// "*.bak*" pattern.
const char* const kBankFileName = "Zelvino_DefaultBank.ZelvinoBank";

// Copies the embedded factory bank into a bank owned by the caller, so each test can change its
// copy and still compare files against it byte for byte.
std::unique_ptr<ProgramBank> factoryBank()
{
    auto bank = std::make_unique<ProgramBank>();
    // Assumes the embedded resource holds at least kBankBytes bytes.
    std::memcpy(bank->data(), BinaryData::Zelvinomk2_Factory_ZelvinoBank, kBankBytes);
    return bank;
}

// Bytes as a vector: JUCE's MemoryBlock compares empty blocks through a null
// pointer, which the sanitizer build rightly refuses.
std::vector<char> bytesOf(const void* data, size_t size)
{
    // Builds the vector from a begin and end pointer, so a size of 0 gives an empty vector without
    // reading through data.
    const auto* bytes = static_cast<const char*>(data);
    return std::vector<char>(bytes, bytes + size);
}

std::vector<char> bytesOf(const juce::File& file)
{
    // The result of loadFileAsData is not checked; the comparison that follows is what notices a
    // missing or unread file.
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return bytesOf(block.getData(), block.getSize());
}

void writeFile(const juce::File& file, const void* data, size_t size)
{
    // Deleting first makes the file hold exactly size bytes instead of appending to old content;
    // the ASSERTs end only this helper, not the calling test.
    file.deleteFile();
    ASSERT_TRUE(file.create());
    ASSERT_TRUE(file.appendData(data, size));
}

void setStep(ProgramRecord& record, int slot, const char* id, int32_t step)
{
    // Clears the whole id field first so no bytes of an earlier, longer id stay behind the
    // terminator; the id plus its zero must fit in the field.
    std::memset(record.slots[slot].id, 0, sizeof(record.slots[slot].id));
    std::strcpy(record.slots[slot].id, id);
    // The step goes in unchecked, so tests can store values outside a parameter's range, such as
    // 300.
    record.slots[slot].value = step;
}

std::string nameOf(const ProgramRecord& record)
{
    return std::string(readTextField(record.name));
}

using ProgramBankTest = ProcessorTest;

TEST_F(ProgramBankTest, FirstStartWritesTheFactoryBankAndAppliesItsFirstProgram)
{
    // A nested folder that does not exist yet, so the processor must create every level before it
    // can write the bank.
    const auto folder = dataFolder.file("not/yet/there");
    auto processor = newProcessor(folder);

    const auto bankFile = folder.getChildFile(kBankFileName);
    auto factory = factoryBank();
    EXPECT_EQ(bytesOf(bankFile), bytesOf(factory->data(), kBankBytes));
    EXPECT_EQ(processor->getBankFile(), bankFile.getFullPathName());
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    // Program 127 carries an init name, which is the form "Init Program n" that init records use.
    EXPECT_EQ(processor->getProgramName(0), "Zelvinomk2 Tape Echo");
    EXPECT_EQ(processor->getProgramName(3), "Just springs");
    EXPECT_EQ(processor->getProgramName(127), "Init Program 127");
    EXPECT_EQ(nameOf(processor->getCurrentProgramRecord()), "Zelvinomk2 Tape Echo");
    EXPECT_EQ(stepsOf(*processor), defaultSteps());
    // Nothing was there to keep, so no backup is made on a first start.
    EXPECT_FALSE(folder.getChildFile(juce::String(kBankFileName) + ".bak").exists());

    // Destruction writes the settings and the MIDI map, never the bank.
    EXPECT_FALSE(folder.getChildFile("Settings.xml").exists());
    EXPECT_FALSE(folder.getChildFile("MidiMap.xml").exists());
    (*factory)[0].name[0] = 'z';
    // The file on disk now differs from the factory bytes; if destruction wrote the bank, the
    // check below would see the factory name again.
    writeFile(bankFile, factory->data(), kBankBytes);
    processor.reset();
    EXPECT_TRUE(folder.getChildFile("Settings.xml").existsAsFile());
    EXPECT_TRUE(folder.getChildFile("MidiMap.xml").existsAsFile());
    EXPECT_EQ(bytesOf(bankFile), bytesOf(factory->data(), kBankBytes));
}

// A user's 128 programs are never destroyed silently: a bank file that is
// there but cannot be loaded is moved aside before the factory bank is
// written.
TEST_F(ProgramBankTest, ADamagedBankFileIsKeptAsideAndReplacedByTheFactoryBank)
{
    auto valid = factoryBank();
    // The name is copied with its terminating zero (5 bytes), which makes this bank differ from
    // the factory one so a backup of it can be told apart.
    std::memcpy((*valid)[0].name, "Mine", 5);
    // Record 0 is all 'x' while the four magic bytes sit at the start of record 1, so a check of
    // any record but 0 would wrongly accept the file.
    std::vector<char> noMagic(kBankBytes, 'x');
    std::memcpy(noMagic.data() + kProgramRecordBytes, "7VRQ", 4); // only a later record has it
    // The valid bank followed by one zero byte.
    std::vector<char> longer(kBankBytes + 1);
    std::memcpy(longer.data(), valid->data(), kBankBytes);

    const struct
    {
        const char* what;
        const void* data;
        size_t size;
    } cases[] = {
        { "one byte short", valid->data(), kBankBytes - 1 },
        { "one byte long", longer.data(), kBankBytes + 1 },
        { "no magic in record 0", noMagic.data(), kBankBytes },
        { "empty", valid->data(), 0 },
    };

    const auto factory = factoryBank();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh folder per case keeps the backups of one case out of the next case's count.
        TempFolder folder;
        const auto bankFile = folder.file(kBankFileName);
        writeFile(bankFile, c.data, c.size);

        auto processor = newProcessor(folder.get());
        EXPECT_EQ(bytesOf(bankFile), bytesOf(factory->data(), kBankBytes));
        // The refused bytes are kept whole in the backup, including the empty case.
        EXPECT_EQ(bytesOf(folder.file(juce::String(kBankFileName) + ".bak")), bytesOf(c.data, c.size));
        EXPECT_EQ(processor->getProgramName(0), "Zelvinomk2 Tape Echo");

        // Damaged again: the first backup stays, the second goes beside it.
        processor.reset();
        writeFile(bankFile, c.data, c.size);
        // The previous processor is gone before the file is damaged again, so this start sees the
        // same refused bytes a second time.
        processor = newProcessor(folder.get());
        // Exactly two files match: the second backup took a new name instead of overwriting the
        // first.
        EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFiles, "*.bak*"), 2);
        EXPECT_EQ(bytesOf(bankFile), bytesOf(factory->data(), kBankBytes));
    }
}

// Only record 0 is tested: the others are taken as they are, and the file
// is not rewritten.
TEST_F(ProgramBankTest, AValidBankFileIsLoadedAsItIs)
{
    auto mine = factoryBank();
    std::memcpy((*mine)[0].name, "Mine", 5);
    (*mine)[0].slots[kRepeatRate].value = 3;
    // Record 9 is filled with 'g' throughout, so its magic and name terminator are gone; it must
    // still be loaded as it is.
    std::memset(&(*mine)[9], 'g', kProgramRecordBytes);
    writeFile(dataFile(kBankFileName), mine->data(), kBankBytes);

    auto processor = makeProcessor();
    EXPECT_EQ(processor->getProgramName(0), "Mine");
    EXPECT_EQ(processor->getXvqParameter(kRepeatRate)->getStep(), 3);
    // With no terminating zero, the name is read to the end of its field, giving 128 characters.
    EXPECT_EQ(processor->getProgramName(9), juce::String::repeatedString("g", 128));
    EXPECT_EQ(bytesOf(dataFile(kBankFileName)), bytesOf(mine->data(), kBankBytes));
    // A valid file is neither rewritten nor backed up.
    EXPECT_EQ(dataFolder.get().getNumberOfChildFiles(juce::File::findFiles, "*.bak*"), 0);
}

TEST_F(ProgramBankTest, LoadBankTakesWholeBanksOnlyAndAppliesTheNewProgramZero)
{
    auto processor = makeProcessor();
    // This edit must survive every refused load below, which shows that a failed load applies
    // nothing.
    processor->getXvqParameter(kIntensity)->setValue(0.0f); // an edit of program 0, which stays current
    const auto file = dataFile("other.ZelvinoBank");

    auto other = factoryBank();
    // Swapping records 0 and 8 gives a program 0 that differs from the factory one, so a
    // successful load is visible.
    std::swap((*other)[0], (*other)[8]); // "Self-oscillation (LOUD!)" first
    std::vector<char> longer(kBankBytes + 1);
    std::memcpy(longer.data(), other->data(), kBankBytes);
    for (const size_t size : { kBankBytes - 1, kBankBytes + 1, kProgramRecordBytes, size_t(0) })
    {
        // Every size takes a prefix of longer, so kBankBytes + 1 ends in an extra byte, and the
        // smaller sizes cut the bank short.
        writeFile(file, longer.data(), size);
        EXPECT_FALSE(processor->loadBank(file.getFullPathName())) << size;
    }
    EXPECT_FALSE(processor->loadBank(dataFile("missing.ZelvinoBank").getFullPathName()));
    // A relative path is refused, as is an empty path below.
    EXPECT_FALSE(processor->loadBank("other.ZelvinoBank"));
    EXPECT_FALSE(processor->loadBank({}));
    EXPECT_EQ(processor->getProgramName(0), "Zelvinomk2 Tape Echo");
    EXPECT_EQ(processor->getXvqParameter(kIntensity)->getStep(), 0);

    // Kept to show that loading another bank does not copy it into the default bank file.
    const auto ownFile = bytesOf(dataFile(kBankFileName));
    writeFile(file, other->data(), kBankBytes);
    ASSERT_TRUE(processor->loadBank(file.getFullPathName()));
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    EXPECT_EQ(processor->getProgramName(0), "Self-oscillation (LOUD!)");
    EXPECT_EQ(nameOf(processor->getCurrentProgramRecord()), "Self-oscillation (LOUD!)");
    // Step 127 comes from the new program 0 and replaces the earlier edit of 0.
    EXPECT_EQ(processor->getXvqParameter(kIntensity)->getStep(), 127);
    EXPECT_EQ(bytesOf(dataFile(kBankFileName)), ownFile);
}

TEST_F(ProgramBankTest, SavingZeroesTheUnusedBytesInMemoryAndInTheFileOnly)
{
    auto processor = makeProcessor();
    auto untidy = factoryBank();
    for (auto& record : *untidy)
    {
        // Fills every slot from kNumParameters up to kNumSlots, the slots that no parameter uses.
        std::memset(&record.slots[kNumParameters], 'u', sizeof(ProgramSlot) * (kNumSlots - kNumParameters));
        std::memset(record.reserved, 'r', sizeof(record.reserved));
        // The byte after the name's terminator; clearUnusedBankBytes leaves it, as the checks at
        // the end show.
        record.name[120] = 'n'; // behind the terminating zero
    }
    const auto untidyFile = dataFile("untidy.ZelvinoBank");
    writeFile(untidyFile, untidy->data(), kBankBytes);
    ASSERT_TRUE(processor->loadBank(untidyFile.getFullPathName()));

    // A target that cannot be made leaves the bank in memory as it was.
    const auto blocker = dataFile("blocker");
    // The blocker is a plain file, so no folder can be made below it and the save must fail before
    // anything in memory is cleared.
    ASSERT_TRUE(blocker.create());
    EXPECT_FALSE(processor->saveBank(blocker.getChildFile("bank.ZelvinoBank").getFullPathName()));
    EXPECT_EQ(processor->getBankProgram(5).reserved[0], 'r');
    EXPECT_FALSE(processor->saveBank("relative.ZelvinoBank"));

    // The "saved" folder does not exist yet; saveBank creates it.
    const auto saved = dataFile("saved/tidy.ZelvinoBank");
    ASSERT_TRUE(processor->saveBank(saved.getFullPathName()));
    auto tidy = std::move(untidy);
    clearUnusedBankBytes(*tidy);
    EXPECT_EQ(bytesOf(saved), bytesOf(tidy->data(), kBankBytes));
    // The first, a middle and the last record stand for the whole bank.
    for (int n : { 0, 77, 127 })
    {
        const auto record = processor->getBankProgram(n);
        EXPECT_EQ(std::memcmp(&record, &(*tidy)[(size_t) n], sizeof(record)), 0) << n;
        EXPECT_EQ(record.name[120], 'n');
    }
}

TEST_F(ProgramBankTest, ResetBankToInitNamesEveryRecordAndKeepsTheEditBuffer)
{
    auto processor = makeProcessor();
    // Select program 4 and edit it, so the reset can be shown to leave both the selection and the
    // edit alone.
    processor->setCurrentProgram(4);
    processor->getXvqParameter(kTreble)->setValue(0.0f);
    const auto before = processor->getCurrentProgramRecord();

    ASSERT_TRUE(processor->resetBankToInit());
    for (int n = 0; n < kNumPrograms; ++n)
    {
        const auto record = processor->getBankProgram(n);
        const auto init = makeInitProgram(n);
        ASSERT_EQ(std::memcmp(&record, &init, sizeof(record)), 0) << n;
    }
    EXPECT_EQ(processor->getProgramName(5), "Init Program 5");
    EXPECT_EQ(std::string(processor->getBankProgram(5).category), "Fx|Delay|Reverb|Stereo");
    EXPECT_EQ(processor->getCurrentProgram(), 4);
    const auto after = processor->getCurrentProgramRecord();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof(after)), 0);
    EXPECT_EQ(processor->getXvqParameter(kTreble)->getStep(), 0);

    // The expected file is the 128 init records one after another: the reset also rewrites the
    // default bank file.
    std::vector<char> expected;
    for (int n = 0; n < kNumPrograms; ++n)
    {
        const auto init = makeInitProgram(n);
        const auto record = bytesOf(&init, sizeof(init));
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(bytesOf(dataFile(kBankFileName)), expected);

    ProgramRecord out;
    processor->makeInitProgram(out, 5);
    EXPECT_EQ(nameOf(out), "Init Program 5");
    EXPECT_EQ(out.slots[kModeSelect].value, 6);
    EXPECT_EQ(out.slots[kModeSelect].normalised, 6.0f / 127.0f);
}

TEST_F(ProgramBankTest, StoringTakesTheLiveValuesUnderANameCutAtACharacterBoundary)
{
    auto processor = makeProcessor();
    setSteps(*processor, deterministicSteps());
    // 11 x 0.7 = 7.7, stored below as step 7, so the step is taken downward rather than rounded.
    processor->getXvqParameter(kModeSelect)->setValue(0.7f); // between steps: 11 x 0.7 = 7.7
    const auto editBuffer = processor->getCurrentProgramRecord();

    const struct
    {
        juce::String name;
        std::string stored;
    } cases[] = {
        { juce::String::repeatedString("a", 200), std::string(127, 'a') },
        { juce::String::repeatedString("a", 126) + juce::String::fromUTF8("\xc3\xa9"), std::string(126, 'a') },
        { juce::String::fromUTF8("Echo \xe2\x86\x92 space"), "Echo \xe2\x86\x92 space" },
    };
    for (const auto& c : cases)
    {
        processor->storeProgramToSlot(7, c.name);
        const auto record = processor->getBankProgram(7);
        EXPECT_EQ(nameOf(record), c.stored);
        // The second name field holds the same text as the first.
        EXPECT_EQ(std::string(readTextField(record.name2)), c.stored);
        EXPECT_EQ(processor->getProgramName(7), juce::String::fromUTF8(c.stored.data(), (int) c.stored.size()));
    }

    const auto record = processor->getBankProgram(7);
    EXPECT_EQ(record.version, kStoredProgramVersion);
    EXPECT_EQ(std::string(record.category), "Fx|Delay|Reverb|Stereo");
    auto expected = deterministicSteps();
    expected[kModeSelect] = 7;
    for (int i = 0; i < kNumParameters; ++i)
    {
        EXPECT_EQ(std::string(record.slots[i].id), parameterInfo[i].id);
        EXPECT_EQ(record.slots[i].value, expected[(size_t) i]) << i;
        // The stored normalised value is the live parameter value, not one recomputed from the
        // step.
        EXPECT_EQ(record.slots[i].normalised, processor->getXvqParameter(i)->getValue()) << i;
    }
    EXPECT_EQ(processor->getCurrentProgram(), 7);
    const auto after = processor->getCurrentProgramRecord();
    // Storing selects slot 7 but leaves the edit buffer as it was.
    EXPECT_EQ(std::memcmp(&after, &editBuffer, sizeof(after)), 0);

    ProgramBank fromFile;
    // The store also reaches the bank file on disk.
    ASSERT_TRUE(readBankFile(dataFile(kBankFileName), fromFile));
    EXPECT_EQ(std::memcmp(&fromFile[7], &record, sizeof(record)), 0);

    // Slots outside the bank are ignored.
    const auto fileBefore = bytesOf(dataFile(kBankFileName));
    for (const int slot : { -1, 128, 1000 })
        processor->storeProgramToSlot(slot, "x");
    EXPECT_EQ(processor->getCurrentProgram(), 7);
    EXPECT_EQ(bytesOf(dataFile(kBankFileName)), fileBefore);
}

// An imported program lives in the edit buffer and the parameters; "Export
// Program" writes the bank's record of the current program.
TEST_F(ProgramBankTest, ImportAppliesAProgramFileAndExportWritesTheBankRecord)
{
    auto processor = makeProcessor();
    // Program 3 stays selected through the import, and its bank record is what the export writes.
    processor->setCurrentProgram(3);

    // Version 0, an empty name, slots out of order, an unknown id and two
    // slots for one parameter.
    ProgramRecord imported = makeEmptyRecord();
    imported.magic = kProgramMagic;
    setStep(imported, 200, "rpt_rate", 5);
    setStep(imported, 3, "intensity", 9);
    setStep(imported, 4, "no_such_id", 1);
    // A second slot for intensity at a higher index; its 99 wins over the 9 in slot 3, so the
    // later slot is applied last.
    setStep(imported, 250, "intensity", 99);
    // "Mode_sel" does not match the id used elsewhere, so this slot is ignored and mode select
    // keeps its default.
    setStep(imported, 0, "Mode_sel", 1);
    const auto file = dataFile("imported.ZelvinoProgram");
    writeFile(file, &imported, sizeof(imported));

    ASSERT_TRUE(processor->importProgramFile(file.getFullPathName()));
    auto expected = defaultSteps();
    expected[kRepeatRate] = 5;
    expected[kIntensity] = 99;
    EXPECT_EQ(stepsOf(*processor), expected);
    const auto editBuffer = processor->getCurrentProgramRecord();
    // The edit buffer holds the imported bytes exactly, not a tidied copy.
    EXPECT_EQ(std::memcmp(&editBuffer, &imported, sizeof(imported)), 0);
    EXPECT_EQ(processor->getCurrentProgram(), 3);
    // The bank record of program 3 is untouched by the import.
    EXPECT_EQ(processor->getProgramName(3), "Just springs");

    const auto exported = dataFile("out/exported.ZelvinoProgram");
    ASSERT_TRUE(processor->exportProgramFile(exported.getFullPathName()));
    const auto stored = processor->getBankProgram(3);
    // The export writes the bank's record of program 3, not the imported edit buffer.
    EXPECT_EQ(bytesOf(exported), bytesOf(&stored, sizeof(stored)));
    EXPECT_FALSE(processor->exportProgramFile("relative.ZelvinoProgram"));

    // Refused files change nothing.
    const auto wrong = dataFile("wrong.ZelvinoProgram");
    std::vector<char> bytes(kProgramRecordBytes + 1);
    std::memcpy(bytes.data(), &imported, sizeof(imported));
    for (const size_t size : { kProgramRecordBytes - 1, kProgramRecordBytes + 1 })
    {
        writeFile(wrong, bytes.data(), size);
        EXPECT_FALSE(processor->importProgramFile(wrong.getFullPathName())) << size;
    }
    // A valid size, but the first byte is changed, and the import refuses the file.
    bytes[0] = 'x';
    writeFile(wrong, bytes.data(), kProgramRecordBytes);
    EXPECT_FALSE(processor->importProgramFile(wrong.getFullPathName()));
    EXPECT_FALSE(processor->importProgramFile(dataFile("missing.ZelvinoProgram").getFullPathName()));
    // Every refused file left the parameters as the good import set them.
    EXPECT_EQ(stepsOf(*processor), expected);
}

// Every parameter first goes to its default, then to the record's value: the
// host hears both for the parameters that the record names.
TEST_F(ProgramBankTest, ApplyingARecordSetsDefaultsFirstAndTheHostHearsEveryStep)
{
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
        {
            // Each call is kept in order per parameter, so the default and then the record's value
            // can both be checked.
            heard[(size_t) index].push_back(value);
        }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
        std::array<std::vector<float>, kNumParameters> heard;
    };

    auto processor = makeProcessor();
    Listener listener;
    processor->addListener(&listener);

    // Only two parameters are named; every other one must end at its default.
    ProgramRecord record = makeEmptyRecord();
    setStep(record, 0, "rpt_rate", 100);
    setStep(record, 1, "mode_sel", 300); // held to the parameter's range
    processor->applyProgram(record);
    processor->removeListener(&listener);

    for (int i = 0; i < kNumParameters; ++i)
    {
        const float defaultValue = valueOfStep(parameterInfo[i].defaultValue, parameterInfo[i].max);
        ASSERT_FALSE(listener.heard[(size_t) i].empty());
        EXPECT_EQ(listener.heard[(size_t) i].front(), defaultValue) << i;
        // One change per parameter for its default, and a second for the two that the record
        // names.
        EXPECT_EQ(listener.heard[(size_t) i].size(), i == kRepeatRate || i == kModeSelect ? 2u : 1u) << i;
    }
    // Step 100 of the range's 127 steps.
    EXPECT_EQ(listener.heard[kRepeatRate].back(), 100.0f / 127.0f);
    // Step 300 is held to the top of the range, which is normalised 1.0.
    EXPECT_EQ(listener.heard[kModeSelect].back(), 1.0f);
    EXPECT_EQ(processor->getXvqParameter(kModeSelect)->getValue(), 1.0f);
}
} // namespace
