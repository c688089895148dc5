// The data folder as a crowded machine and a damaged disk leave it: many
// processors starting at once on a damaged bank, a disk that takes only part
// of a write, temporary files of a write that was killed, and settings files
// that are no ordinary files.
#include "BankFileBytes.h"
#include "FileSizeLimit.h"
#include "ProcessorFixture.h"
#include "core/FileReplacement.h"

#include <BinaryData.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
using HostileFilesTest = ProcessorTest;

// Processors that start together all find the bank damaged, and each of them
// would keep it aside. However they interleave, the damaged bank survives
// whole in exactly one backup; a processor that finds it gone leaves it to
// whoever moved it. A backup beside it can only hold the factory bank (one
// that another processor had just written), never an empty or torn file.
TEST_F(HostileFilesTest, ProcessorsStartingAtOnceKeepTheDamagedBankExactlyOnce)
{
    constexpr int kProcessors = 8;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        TempFolder folder;
        const juce::String damage = "a damaged bank, round " + juce::String(round);
        ASSERT_TRUE(folder.file(kBankFileName).replaceWithText(damage));
        const auto updateCheck = offlineUpdateCheck(folder.get());

        std::atomic<int> ready { 0 };
        std::vector<std::thread> starts;
        for (int p = 0; p < kProcessors; ++p)
            starts.emplace_back([&] {
                ++ready;
                while (ready.load() < kProcessors)
                    std::this_thread::yield();
                Processor processor(folder.get(), updateCheck);
                EXPECT_EQ(processor.getProgramName(0), "Zelvinomk2 Tape Echo");
            });
        for (auto& start : starts)
            start.join();

        EXPECT_EQ(bytesOf(folder.file(kBankFileName)), factoryBankBytes());
        int damagedCopies = 0;
        for (const auto& entry : juce::RangedDirectoryIterator(folder.get(), false, "*.bak*"))
        {
            const auto kept = bytesOf(entry.getFile());
            if (kept.toString() == damage)
                ++damagedCopies;
            else
                EXPECT_EQ(kept, factoryBankBytes())
                    << entry.getFile().getFileName() << " holds " << kept.getSize() << " bytes";
        }
        EXPECT_EQ(damagedCopies, 1);
        // Nothing but the bank, its backups, Settings.xml and MidiMap.xml.
        for (const auto& entry : juce::RangedDirectoryIterator(folder.get(), false))
            EXPECT_FALSE(entry.getFile().getFileName().startsWithChar('.')) << entry.getFile().getFileName();
    }
}

// On a disk that takes only part of a write, neither the destructor's
// Settings.xml and MidiMap.xml nor a program export replaces what was there,
// and the export says so.
TEST_F(HostileFilesTest, ANearlyFullDiskNeverReplacesTheUsersFiles)
{
    makeProcessor().reset(); // writes Settings.xml and MidiMap.xml
    const auto settings = bytesOf(dataFile("Settings.xml"));
    const auto map = bytesOf(dataFile("MidiMap.xml"));
    const auto bank = bytesOf(dataFile(kBankFileName));
    const auto exported = dataFolder.file("export/Mine.ZelvinoProgram");
    ASSERT_TRUE(exported.create());
    ASSERT_TRUE(exported.replaceWithText("an earlier export"));

    auto processor = makeProcessor();
    processor->setGlobalSetting(kOutputLevel, 4);
    processor->setMidiMapEntry(kTreble, { 12, 3, 0, 127, {} });
    {
        const ScopedFileSizeLimit nearlyFullDisk(64);
        ASSERT_TRUE(nearlyFullDisk.isActive());
        EXPECT_FALSE(processor->exportProgramFile(exported.getFullPathName()));
        processor->storeProgramToSlot(3, "Not on this disk");
        processor.reset();
    }

    EXPECT_EQ(bytesOf(dataFile("Settings.xml")), settings);
    EXPECT_EQ(bytesOf(dataFile("MidiMap.xml")), map);
    EXPECT_EQ(bytesOf(dataFile(kBankFileName)), bank);
    EXPECT_EQ(exported.loadFileAsString(), "an earlier export");
    for (const auto& entry : juce::RangedDirectoryIterator(dataFolder.get(), true))
        EXPECT_FALSE(entry.getFile().getFileName().startsWithChar('.')) << entry.getFile().getFileName();
}

// A write that was killed leaves its temporary file; the next start removes
// it, and only it.
TEST_F(HostileFilesTest, TheNextStartRemovesTheTemporaryFilesOfKilledWrites)
{
    constexpr int kDeadProcess = 4194304; // beyond any process id Linux gives
    const auto killed = dataFolder.file(temporaryFileNameFor("Settings.xml", kDeadProcess, 1));
    const auto killedBank = dataFolder.file(temporaryFileNameFor(kBankFileName, kDeadProcess, 2));
    const auto running = dataFolder.file(temporaryFileNameFor("MidiMap.xml", (int) getppid(), 1));
    const auto foreign = dataFolder.file(".Settings_temp1a2b3c4d.xml");
    for (const auto& file : { killed, killedBank, running, foreign })
        ASSERT_TRUE(file.replaceWithText("<ZELVINOSETTINGS"));

    auto processor = makeProcessor();
    EXPECT_FALSE(killed.exists());
    EXPECT_FALSE(killedBank.exists());
    EXPECT_TRUE(running.existsAsFile());
    EXPECT_TRUE(foreign.existsAsFile());
}

// Settings.xml and MidiMap.xml as FIFOs: the constructor (and with it a
// host's plug-in scan) does not wait for a writer; the defaults stand.
TEST_F(HostileFilesTest, SettingsFilesThatAreFifosDoNotHoldUpTheStart)
{
    for (const char* name : { "Settings.xml", "MidiMap.xml" })
        ASSERT_EQ(mkfifo(dataFile(name).getFullPathName().toRawUTF8(), 0600), 0) << name;

    auto started = std::async(std::launch::async, [this] { return makeProcessor(); });
    if (started.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the constructor waits on a FIFO";
        for (const char* name : { "Settings.xml", "MidiMap.xml" }) // let it go
            for (int i = 0; i < 100 && started.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready;
                 ++i)
                if (const int end = open(dataFile(name).getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); end >= 0)
                    close(end);
    }
    auto processor = started.get();
    EXPECT_EQ(processor->getGlobalSetting(kOutputLevel), 2);
    EXPECT_EQ(processor->getMidiMapEntry(kInputLeft).cc, parameterInfo[kInputLeft].defaultCc);
}
} // namespace
