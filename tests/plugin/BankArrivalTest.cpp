// A bank that another process puts in place while a processor finds the bank
// file missing and writes the factory bank: a second instance storing a
// program, a user copying a bank in. What arrives is never replaced; it is
// taken like a bank found at the start (a valid one is used, a damaged one is
// kept aside before the factory bank takes its place).
#include "BankFileBytes.h"
#include "ProcessorFixture.h"
#include "core/FileReplacement.h"

#include <BinaryData.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace
{
// A valid bank of someone else's: the factory bank with program 0 renamed,
// and bytes in the reserved fields that a rewrite by this system would zero.
juce::MemoryBlock othersBank(const juce::String& name)
{
    juce::MemoryBlock bank = factoryBankBytes();
    auto* records = static_cast<ProgramRecord*>(bank.getData());
    std::memset(records[0].name, 0, sizeof(records[0].name));
    std::memcpy(records[0].name, name.toRawUTF8(), (size_t) name.getNumBytesAsUTF8());
    std::memset(records[5].reserved, 'r', sizeof(records[5].reserved));
    return bank;
}

// Puts the bytes in place as another instance does: whole, under a name of
// its own, then renamed over whatever has the bank's name.
void placeAsAnotherProcess(const juce::File& bankFile, const juce::MemoryBlock& bytes)
{
    const auto own = bankFile.getSiblingFile("arriving.part");
    ASSERT_TRUE(own.replaceWithData(bytes.getData(), bytes.getSize()));
    ASSERT_EQ(std::rename(own.getFullPathName().toRawUTF8(), bankFile.getFullPathName().toRawUTF8()), 0);
}

// What the hook puts in place, once, at the moment the processor's own file
// is written and about to take the bank file's name.
struct Arrival
{
    static inline juce::File bankFile;
    static inline juce::MemoryBlock bytes;
    static inline int placed = 0;

    static void place(const juce::File& target)
    {
        if (target == bankFile && placed++ == 0)
            placeAsAnotherProcess(bankFile, bytes);
    }
};

struct ScopedArrival
{
    ScopedArrival(const juce::File& bankFile, const juce::MemoryBlock& bytes)
    {
        Arrival::bankFile = bankFile;
        Arrival::bytes = bytes;
        Arrival::placed = 0;
        setBeforePlacingHook(&Arrival::place);
    }
    ~ScopedArrival() { setBeforePlacingHook(nullptr); }
};

int backupsHolding(const juce::File& folder, const juce::MemoryBlock& bytes)
{
    int count = 0;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*.bak*"))
        if (bytesOf(entry.getFile()) == bytes)
            ++count;
    return count;
}

void expectNoTemporaryFiles(const juce::File& folder)
{
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFilesAndDirectories))
        EXPECT_FALSE(entry.getFile().getFileName().startsWithChar('.')) << entry.getFile().getFileName();
}

// The arrival falls exactly between the processor's look (no bank file) and
// its write: the first start of a fresh data folder, and a start that finds
// the bank file damaged and has just kept it aside.
TEST(BankArrival, ABankArrivingBeforeTheFactoryBankIsPlacedIsTakenNotReplaced)
{
    const auto valid = othersBank("Arrived");
    const juce::MemoryBlock damaged("a damaged bank", 14);
    const juce::MemoryBlock earlierDamage("an earlier damaged bank", 23);

    const struct
    {
        const char* what;
        const juce::MemoryBlock* before; // the bank file at the start; nullptr: none
        const juce::MemoryBlock& arriving;
    } cases[] = {
        { "first start, a valid bank arrives", nullptr, valid },
        { "first start, a damaged bank arrives", nullptr, damaged },
        { "damaged bank kept aside, a valid bank arrives", &earlierDamage, valid },
        { "damaged bank kept aside, a damaged bank arrives", &earlierDamage, damaged },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto updateCheck = offlineUpdateCheck(folder.get());
        const auto bankFile = folder.file(kBankFileName);
        if (c.before != nullptr)
        {
            ASSERT_TRUE(bankFile.replaceWithData(c.before->getData(), c.before->getSize()));
        }

        std::unique_ptr<Processor> processor;
        {
            const ScopedArrival arrival(bankFile, c.arriving);
            processor = std::make_unique<Processor>(folder.get(), updateCheck);
            ASSERT_GT(Arrival::placed, 0) << "the hook never ran";
        }

        if (&c.arriving == &valid)
        {
            EXPECT_EQ(bytesOf(bankFile), valid) << "the arrived bank was replaced";
            EXPECT_EQ(processor->getProgramName(0), "Arrived");
            EXPECT_EQ(processor->getCurrentProgram(), 0);
        }
        else
        {
            EXPECT_EQ(bytesOf(bankFile), factoryBankBytes());
            EXPECT_EQ(backupsHolding(folder.get(), damaged), 1) << "the arrived bank was not kept";
            EXPECT_EQ(processor->getProgramName(0), "Zelvinomk2 Tape Echo");
        }
        if (c.before != nullptr)
        {
            EXPECT_EQ(backupsHolding(folder.get(), *c.before), 1);
        }
        expectNoTemporaryFiles(folder.get());
    }
}

// Another process puts a bank in place at any moment while the factory bank
// is written, round after round: however the two interleave, what arrived is
// never lost. A valid bank ends up as the bank file; a damaged one is the
// bank file or is kept, whole, in exactly one backup.
TEST(BankArrival, BanksArrivingAtAnyMomentOfTheFirstStartAreNeverLost)
{
    TempFolder folder;
    auto processor = newProcessor(folder.get());
    const auto bankFile = folder.file(kBankFileName);

    // How long a first start's write takes here: arrivals are spread over
    // somewhat more than that.
    ASSERT_TRUE(bankFile.deleteFile());
    const auto started = std::chrono::steady_clock::now();
    processor->initialiseBank(false);
    const auto window = std::max<long long>(
        50,
        2 * std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());

    std::mt19937 random(20260213);
    constexpr int kRounds = 300;
    int replacedValid = 0, lostDamaged = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        for (const auto& entry : juce::RangedDirectoryIterator(folder.get(), false, "*.bak*"))
            entry.getFile().deleteFile();
        ASSERT_TRUE(bankFile.deleteFile());

        const bool valid = round % 2 == 0;
        const juce::String damage = "damaged bank " + juce::String(round);
        const auto arriving = valid ? othersBank("Arrived " + juce::String(round))
                                    : juce::MemoryBlock(damage.toRawUTF8(), damage.getNumBytesAsUTF8());
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, window)(random));

        std::atomic<bool> go { false };
        std::thread other([&] {
            while (! go.load())
                std::this_thread::yield();
            const auto until = std::chrono::steady_clock::now() + delay;
            while (std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            placeAsAnotherProcess(bankFile, arriving);
        });
        go = true;
        processor->initialiseBank(false);
        other.join();

        const auto there = bytesOf(bankFile);
        if (valid && there != arriving)
            ++replacedValid;
        if (! valid && there != arriving && backupsHolding(folder.get(), arriving) != 1)
            ++lostDamaged;
        expectNoTemporaryFiles(folder.get());
    }
    EXPECT_EQ(replacedValid, 0) << "of " << kRounds / 2 << " valid banks";
    EXPECT_EQ(lostDamaged, 0) << "of " << kRounds / 2 << " damaged banks";
}
} // namespace
