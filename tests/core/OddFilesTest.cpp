// Files in the data folder that are no ordinary files: a FIFO, a link to
// /dev/zero, a folder, a sparse file far larger than anything the system
// writes. Every reader takes them for missing or damaged at once, instead of
// waiting for a writer or reading without end; a link to a real file is
// still read.
#include "CoreFixtures.h"
#include "MidiMapFile.h"
#include "ProgramFiles.h"
#include "SettingsFile.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

namespace
{
struct Reader
{
    const char* what;
    juce::MemoryBlock valid;                      // content that it takes
    std::function<bool(const juce::File&)> takes; // whether it took the file
};

std::vector<Reader> readers()
{
    const ProgramRecord program = makeInitProgram(5);
    const juce::String settings = "<ZELVINOSETTINGS><SETTING ID=\"glb_olv\" Value=\"4\"/></ZELVINOSETTINGS>";
    const juce::String map = "<ZELVINOMIDIMAP><PARAM ID=\"input_l\" CC=\"20\"/></ZELVINOMIDIMAP>";
    return {
        { "Settings.xml", juce::MemoryBlock(settings.toRawUTF8(), settings.getNumBytesAsUTF8()),
          [](const juce::File& f) { return loadSettingsFile(f)[kOutputLevel] == 4; } },
        { "MidiMap.xml", juce::MemoryBlock(map.toRawUTF8(), map.getNumBytesAsUTF8()),
          [](const juce::File& f) { return readMidiMapFile(f.getFullPathName()).has_value(); } },
        { "program file", juce::MemoryBlock(&program, sizeof(program)),
          [](const juce::File& f) {
              ProgramRecord record {};
              return readProgramFile(f, record);
          } },
        { "bank file",
          juce::MemoryBlock(BinaryData::Zelvinomk2_Factory_ZelvinoBank,
                            (size_t) BinaryData::Zelvinomk2_Factory_ZelvinoBankSize),
          [](const juce::File& f) {
              auto bank = std::make_unique<ProgramBank>();
              return readBankFile(f, *bank);
          } },
    };
}

// Whether the reader took the file, read on another thread and waited for
// with a generous bound; a reader still waiting on a FIFO then is let go by
// opening the FIFO's other end.
::testing::AssertionResult readsAtOnce(const Reader& reader, const juce::File& file, bool& taken)
{
    auto done = std::async(std::launch::async, [&] { return reader.takes(file); });
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
    {
        taken = done.get();
        return ::testing::AssertionSuccess();
    }
    const int writer = open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        close(writer);
    done.wait();
    return ::testing::AssertionFailure() << "the reader waited on the file";
}

TEST(OddFiles, AreTakenForMissingOrDamagedAtOnce)
{
    struct Odd
    {
        const char* what;
        std::function<bool(const juce::File&, const Reader&)> make;
    };
    const Odd odds[] = {
        { "FIFO",
          [](const juce::File& f, const Reader&) { return mkfifo(f.getFullPathName().toRawUTF8(), 0600) == 0; } },
        { "link to /dev/zero",
          [](const juce::File& f, const Reader&) { return juce::File("/dev/zero").createSymbolicLink(f, false); } },
        { "link to /dev/null",
          [](const juce::File& f, const Reader&) { return juce::File("/dev/null").createSymbolicLink(f, false); } },
        { "folder", [](const juce::File& f, const Reader&) { return f.createDirectory().wasOk(); } },
        { "sparse 64 MB file that begins with valid content",
          [](const juce::File& f, const Reader& r) {
              return f.replaceWithData(r.valid.getData(), r.valid.getSize())
                     && truncate(f.getFullPathName().toRawUTF8(), 64 << 20) == 0;
          } },
    };

    for (const auto& reader : readers())
        for (const auto& odd : odds)
        {
            SCOPED_TRACE(::testing::Message() << reader.what << " as " << odd.what);
            TempFolder temp;
            const auto file = temp.file("file");
            ASSERT_TRUE(odd.make(file, reader));
            bool taken = true;
            EXPECT_TRUE(readsAtOnce(reader, file, taken));
            EXPECT_FALSE(taken);
        }
}

// Files of a few bytes, byte order marks alone among them: damaged, and read
// without a byte beyond their end (the sanitizer builds check that).
TEST(OddFiles, FilesOfAFewBytesAreDamaged)
{
    const std::vector<std::vector<juce::uint8>> contents = {
        {}, { '<' }, { 0xef, 0xbb }, { 0xef, 0xbb, 0xbf }, { 0xfe, 0xff }, { 0xff, 0xfe }, { 0xef, 0xbb, 0xbf, '<' },
    };
    for (const auto& reader : readers())
        for (const auto& bytes : contents)
        {
            SCOPED_TRACE(std::string(reader.what) + ", " + std::to_string(bytes.size()) + " bytes");
            TempFolder temp;
            const auto file = temp.file("file");
            ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
            EXPECT_FALSE(reader.takes(file));
        }
}

TEST(OddFiles, ALinkToARegularFileIsStillRead)
{
    for (const auto& reader : readers())
    {
        SCOPED_TRACE(reader.what);
        TempFolder temp;
        const auto real = temp.file("real");
        ASSERT_TRUE(real.replaceWithData(reader.valid.getData(), reader.valid.getSize()));
        ASSERT_TRUE(real.createSymbolicLink(temp.file("link"), false));
        EXPECT_TRUE(reader.takes(temp.file("link")));
    }
}
} // namespace
