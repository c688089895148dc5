// Replacing and keeping files: a short write never replaces its target, our
// temporary files are known by name and only a dead writer's are removed, and
// keeping a file aside is one rename to a free name, also when many try it at
// once.
#include "CoreFixtures.h"
#include "FileReplacement.h"
#include "FileSizeLimit.h"
#include "MidiMapFile.h"
#include "ProgramFiles.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Beyond the largest process id that Linux hands out (PID_MAX_LIMIT).
constexpr int kDeadProcess = 4194304;

int filesIn(const TempFolder& folder)
{
    return folder.get().getNumberOfChildFiles(juce::File::findFilesAndDirectories);
}

// Every writer of the system's files, on a disk that takes only 64 more
// bytes: false, the user's file as it was and no temporary file left; with
// room again, the same call replaces it.
TEST(FileReplacement, AShortWriteNeverReplacesTheTarget)
{
    const std::vector<char> program(kProgramRecordBytes, 'p');
    const std::vector<char> bank(kBankBytes, 'b');
    struct Case
    {
        const char* what;
        const char* name;
        std::function<bool(const juce::File&)> write;
    };
    const Case cases[] = {
        { "program file", "Mine.ZelvinoProgram",
          [&](const juce::File& f) { return writeFileReplacing(f, program.data(), program.size()); } },
        { "bank file", "Zelvino_DefaultBank.ZelvinoBank",
          [&](const juce::File& f) { return writeFileReplacing(f, bank.data(), bank.size()); } },
        { "Settings.xml", "Settings.xml",
          [](const juce::File& f) { return saveSettingsFile(f, defaultGlobalSettings()); } },
        { "MidiMap.xml", "MidiMap.xml",
          [](const juce::File& f) { return saveMidiMapFile(f.getFullPathName(), defaultMidiMap()); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const auto target = temp.file(c.name);
        ASSERT_TRUE(target.replaceWithText("the user's own file"));
        {
            const ScopedFileSizeLimit nearlyFullDisk(64);
            ASSERT_TRUE(nearlyFullDisk.isActive());
            EXPECT_FALSE(c.write(target));
        }
        EXPECT_EQ(target.loadFileAsString(), "the user's own file");
        EXPECT_EQ(filesIn(temp), 1);

        EXPECT_TRUE(c.write(target));
        EXPECT_NE(target.loadFileAsString(), "the user's own file");
        EXPECT_EQ(filesIn(temp), 1);
    }
}

TEST(FileReplacement, TemporaryFilesAreKnownByTheirName)
{
    EXPECT_EQ(temporaryFileNameFor("Settings.xml", 4711, 3), ".Settings.xml.4711-3.zelvino-tmp");

    const std::pair<const char*, int> names[] = {
        { ".Settings.xml.4711-3.zelvino-tmp", 4711 },
        { ".Zelvino_DefaultBank.ZelvinoBank.12-1.zelvino-tmp", 12 },
        { ".My map.xml.99-123456.zelvino-tmp", 99 },
        { "Settings.xml.4711-3.zelvino-tmp", 0 }, // not hidden
        { ".4711-3.zelvino-tmp", 0 },             // no target
        { ".Settings.xml.4711.zelvino-tmp", 0 },  // no count
        { ".Settings.xml.x11-3.zelvino-tmp", 0 }, // no process
        { ".Settings.xml.4711-3.zelvino-tmp.bak", 0 },
        { ".Settings_temp1a2b3c4d.xml", 0 }, // JUCE's own temporary files
        { ".Settings.xml.0-3.zelvino-tmp", 0 },
    };
    for (const auto& [name, writer] : names)
        EXPECT_EQ(writerOfTemporaryFile(name), writer) << name;
}

// Only plain files with our names whose writer is gone; another process may
// be writing its own right now.
TEST(FileReplacement, OnlyTheTemporaryFilesOfDeadWritersAreRemoved)
{
    TempFolder temp;
    const auto make = [&](const juce::String& name) {
        EXPECT_TRUE(temp.file(name).replaceWithText("partial"));
        return temp.file(name);
    };
    const auto dead = [](const char* target, int count) { return temporaryFileNameFor(target, kDeadProcess, count); };

    const auto deadSettings = make(dead("Settings.xml", 1));
    const auto deadBank = make(dead("Zelvino_DefaultBank.ZelvinoBank", 7));
    const juce::File kept[] = {
        make(temporaryFileNameFor("MidiMap.xml", (int) getppid(), 1)), // a running process
        make(temporaryFileNameFor("MidiMap.xml", (int) getpid(), 2)),  // this one
        make(".Settings_temp1a2b3c4d.xml"),
        make("Settings.xml"),
        make("notes.zelvino-tmp"),
    };
    ASSERT_TRUE(temp.file(dead("MidiMap.xml", 3)).createDirectory());
    const auto linked = make("linked.txt");
    ASSERT_TRUE(linked.createSymbolicLink(temp.file(dead("MidiMap.xml", 4)), false));

    removeStaleTemporaryFiles(temp.get());

    EXPECT_FALSE(deadSettings.exists());
    EXPECT_FALSE(deadBank.exists());
    for (const auto& file : kept)
        EXPECT_TRUE(file.existsAsFile()) << file.getFileName();
    EXPECT_TRUE(temp.file(dead("MidiMap.xml", 3)).isDirectory());
    EXPECT_TRUE(temp.file(dead("MidiMap.xml", 4)).isSymbolicLink());
    EXPECT_EQ(linked.loadFileAsString(), "partial");
}

// Many instances find the same damaged file and keep it aside at the same
// moment: every one succeeds (a file that another moved first is no
// failure), the file is kept exactly once, whole, and an earlier backup is
// never touched.
TEST(FileReplacement, ManyKeepingOneFileAsideAtOnceKeepItOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round)
    {
        TempFolder temp;
        const auto file = temp.file("Zelvino_DefaultBank.ZelvinoBank");
        const juce::String damage = "damaged bank of round " + juce::String(round);
        ASSERT_TRUE(file.replaceWithText(damage));
        ASSERT_TRUE(temp.file("Zelvino_DefaultBank.ZelvinoBank.bak").replaceWithText("earlier backup"));

        std::atomic<int> ready { 0 };
        std::atomic<int> failures { 0 };
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                ++ready;
                while (ready.load() < kThreads)
                    std::this_thread::yield();
                if (! keepFileAside(file))
                    ++failures;
            });
        for (auto& thread : threads)
            thread.join();

        ASSERT_EQ(failures.load(), 0) << "round " << round;
        ASSERT_FALSE(file.exists()) << "round " << round;
        ASSERT_EQ(temp.file("Zelvino_DefaultBank.ZelvinoBank.bak").loadFileAsString(), "earlier backup");
        ASSERT_EQ(filesIn(temp), 2) << "round " << round;
        for (const auto& entry : juce::RangedDirectoryIterator(temp.get(), false))
        {
            if (entry.getFile().getFileName() != "Zelvino_DefaultBank.ZelvinoBank.bak")
            {
                ASSERT_EQ(entry.getFile().loadFileAsString(), damage) << entry.getFile().getFileName();
            }
        }
    }
}
} // namespace
