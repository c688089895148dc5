// The page opener starts its program with the address as one argument and no
// shell, reaps it, and reports whether the page went to a browser. A script
// stands in for xdg-open and writes down what it was given.
#include "platform/PageOpener.h"

#include "MessageLoop.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/wait.h>

namespace
{
// A stand-in for xdg-open: writes each argument on a line of its own into
// args.txt, waits while the file "hold" exists, then exits with exitCode.
juce::File writeFakeOpener(const TempFolder& folder, int exitCode)
{
    const auto script = folder.file("fake-xdg-open");
    const auto dir = folder.get().getFullPathName();
    script.replaceWithText("#!/bin/sh\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                               + dir
                               + "/args.txt'; done\n"
                                 "while [ -e '"
                               + dir
                               + "/hold' ]; do sleep 0.05; done\n"
                                 "exit "
                               + juce::String(exitCode) + "\n",
                           false, false, "\n");
    script.setExecutePermission(true);
    return script;
}

// True when this test process has no child left, running or not reaped.
bool noChildrenLeft()
{
    int status = 0;
    return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

struct Opened
{
    std::optional<bool> result;
    int calls = 0;
};

std::function<void(bool)> recordInto(Opened& opened)
{
    return [&opened](bool result) {
        opened.result = result;
        ++opened.calls;
    };
}

TEST(PageOpener, GivesTheAddressAsOneArgumentWithoutAShell)
{
    TempFolder folder;
    platform::XdgPageOpener opener(writeFakeOpener(folder, 0).getFullPathName());
    const juce::String address = "https://velmora.example/?a=downloads&d=pdf&PID=QRV7 $(touch '"
                                 + folder.get().getFullPathName() + "/shell-ran'); echo \"quoted\" `id`";
    Opened opened;
    opener.open(address, recordInto(opened));

    ASSERT_TRUE(runMessagesUntil([&] { return opened.calls > 0; }));
    EXPECT_EQ(opened.result, true);
    EXPECT_EQ(opened.calls, 1);
    EXPECT_EQ(folder.file("args.txt").loadFileAsString(), address + "\n");
    EXPECT_FALSE(folder.file("shell-ran").exists());
    EXPECT_EQ(opener.getNumRunning(), 0);
    EXPECT_TRUE(noChildrenLeft()); // reaped: no zombie
}

TEST(PageOpener, ReportsFailure)
{
    struct Case
    {
        const char* what;
        int exitCode; // -1: the program does not exist
    };
    const Case cases[] = { { "no browser found", 3 }, { "action failed", 4 }, { "no program", -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto program = c.exitCode < 0 ? folder.file("no-such-program") : writeFakeOpener(folder, c.exitCode);
        platform::XdgPageOpener opener(program.getFullPathName());
        Opened opened;
        opener.open("https://velmora.example/?a=support", recordInto(opened));

        ASSERT_TRUE(runMessagesUntil([&] { return opened.calls > 0; }));
        EXPECT_EQ(opened.result, false);
        EXPECT_TRUE(runMessagesUntil([&] { return opener.getNumRunning() == 0; }));
        EXPECT_TRUE(noChildrenLeft());
    }
}

// xdg-open may run the browser in the foreground: after a while that counts
// as opened, and the opener is reaped whenever it ends.
TEST(PageOpener, AnOpenerStillRunningCountsAsOpenedAndIsReapedLater)
{
    TempFolder folder;
    folder.file("hold").create();
    platform::XdgPageOpener opener(writeFakeOpener(folder, 1).getFullPathName(), 100);
    Opened opened;
    opener.open("https://velmora.example/?a=support", recordInto(opened));

    ASSERT_TRUE(runMessagesUntil([&] { return opened.calls > 0; }));
    EXPECT_EQ(opened.result, true);
    EXPECT_EQ(opener.getNumRunning(), 1);

    folder.file("hold").deleteFile();
    EXPECT_TRUE(runMessagesUntil([&] { return opener.getNumRunning() == 0; }));
    EXPECT_EQ(opened.calls, 1); // told once only
    EXPECT_TRUE(noChildrenLeft());
}

TEST(PageOpener, WorksWithoutACallback)
{
    TempFolder folder;
    platform::XdgPageOpener opener(writeFakeOpener(folder, 0).getFullPathName());
    opener.open("https://velmora.example/?a=support");
    EXPECT_TRUE(runMessagesUntil([&] { return opener.getNumRunning() == 0; }));
    EXPECT_TRUE(noChildrenLeft());
}
} // namespace
