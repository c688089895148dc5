// The update check's rules without a network: what counts as a version and
// how versions compare, what a reply means, the once-a-day file, and the web
// site's addresses.
#include "core/DayText.h"
#include "core/ServiceAddress.h"
#include "core/UpdateCheck.h"
#include "core/UpdateDayFile.h"
#include "core/VersionText.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// The cases fix what isVersionText accepts. It takes one to four runs of digits joined by single
// dots, and leading zeros are allowed. The whole text may be at most 32 bytes. A sign, a letter, a
// comma, an empty run, a fifth number or a trailing line feed each make it refuse.
TEST(VersionText, RecognisesOneToFourNumbersAndNothingElse)
{
    struct Case
    {
        const char* text;
        bool isVersion;
    };
    const Case cases[] = {
        { "1", true },
        { "1.0.2", true },
        { "1.0.10", true },
        { "10.20.30.40", true },
        { "0001.0", true },
        { "1.0.2.0.1", false },
        { "", false },
        { ".1", false },
        { "1.", false },
        { "1..2", false },
        { "v1.0.3", false },
        { "1.0.3 beta", false },
        { "1.0.2\n", false },
        { "Not Found", false },
        { "-1.0", false },
        { "1,0,2", false },
        { "<html>1.0.3</html>", false },
        { "12345678901234567890123456789012", true },  // 32 bytes
        { "123456789012345678901234567890123", false } // 33 bytes
    };
    // The text is printed between quotes, so that blanks and line ends show when a case fails.
    for (const auto& c : cases)
        EXPECT_EQ(isVersionText(c.text), c.isVersion) << '"' << c.text << '"';
}

// Only the two ends are trimmed, so the inner blank of "1 .0" stays. Text made only of blanks and
// line ends trims to the empty string.
TEST(VersionText, TrimmingTakesBlanksAndLineEndsFromBothEnds)
{
    EXPECT_EQ(trimVersionReply(" \t1.0.2\r\n"), "1.0.2");
    EXPECT_EQ(trimVersionReply("1.0.2\n\n"), "1.0.2");
    EXPECT_EQ(trimVersionReply("1 .0"), "1 .0");
    EXPECT_EQ(trimVersionReply(" \r\n"), "");
}

TEST(VersionText, ComparesNumberByNumber)
{
    struct Case
    {
        const char* a;
        const char* b;
        // The expected sign of compareVersions(a, b): -1, 0 or 1.
        int order;
    };
    // Missing numbers count as zero, so "1.0" equals "1.0.0". Numbers compare by value, not as
    // text: "1.0.10" is above "1.0.2", and "01.00.002" equals "1.0.2". The twenty-digit pair must
    // still order correctly although neither number fits in 64 bits.
    const Case cases[] = {
        { "1.0.2", "1.0.2", 0 },   { "1.0.10", "1.0.2", 1 },
        { "1.1", "1.0.2", 1 },     { "1.0.1", "1.0.2", -1 },
        { "1.0", "1.0.0", 0 },     { "1.0.2.0", "1.0.2", 0 },
        { "1.0.2.1", "1.0.2", 1 }, { "01.00.002", "1.0.2", 0 },
        { "2", "1.99.99.99", 1 },  { "99999999999999999999.0", "99999999999999999998.9", 1 }, // beyond 64 bits
        { "0.9.99", "1.0.2", -1 },
    };
    for (const auto& c : cases)
    {
        const int order = compareVersions(c.a, c.b);
        // Only the sign of the result is checked. (order > 0) - (order < 0) folds any magnitude to
        // -1, 0 or 1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
        const int reverse = compareVersions(c.b, c.a);
        // Swapping the two arguments must flip the sign.
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order) << c.b << " vs " << c.a;
    }
}

// Builds a reply with a status, the body bytes and whether the whole body arrived. complete
// defaults to true, so only the "cut short" case sets it.
platform::HttpReply reply(int status, const std::string& body, bool complete = true)
{
    platform::HttpReply r;
    r.status = status;
    r.body.append(body.data(), body.size());
    r.complete = complete;
    return r;
}

TEST(VersionReply, OnlyACompleteOkReplyWithAVersionIsAnAnswer)
{
    struct Case
    {
        const char* what;
        platform::HttpReply reply;
        // 0 is no answer with an empty message, 1 a newer version on the server, 2 up to date.
        int status;
        const char* message;
    };
    // Only status 200 with a complete body that is a version after trimming gives an answer. Same
    // or older versions give 2; newer ones give 1. The message shows the trimmed text, so " 1.0.3
    // \r\n" reads as 1.0.3. Any other status, even one carrying a version, gives 0.
    const Case cases[] = {
        { "same", reply(200, "1.0.2"), 2, "You're up to date.\nVersion: 1.0.2" },
        { "newer", reply(200, "1.0.3"), 1, "A new update is available (version: 1.0.3)." },
        { "older", reply(200, "1.0.1"), 2, "You're up to date.\nVersion: 1.0.1" },
        { "natural order", reply(200, "1.0.10"), 1, "A new update is available (version: 1.0.10)." },
        { "line feed", reply(200, "1.0.2\n"), 2, "You're up to date.\nVersion: 1.0.2" },
        { "blanks", reply(200, " 1.0.3 \r\n"), 1, "A new update is available (version: 1.0.3)." },
        { "error page", reply(404, "Not Found"), 0, "" },
        { "version on an error", reply(503, "1.0.3"), 0, "" },
        { "redirect", reply(302, "1.0.3"), 0, "" },
        { "text", reply(200, "Not Found"), 0, "" },
        { "empty", reply(200, ""), 0, "" },
        { "cut short", reply(200, "1.0.3", false), 0, "" },
        { "no reply", reply(0, ""), 0, "" },
    };
    for (const auto& c : cases)
    {
        // "1.0.2" is the running version that every reply is weighed against.
        const auto result = interpretVersionReply(c.reply, "1.0.2");
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
    }
}

TEST(DayText, IsDayMonthYearInEnglish)
{
    // The numeric form takes the month from 1, so 3 is Mar. The day has no leading zero.
    EXPECT_EQ(dayText(2024, 3, 3), "3 Mar 2024");
    EXPECT_EQ(dayText(1999, 12, 31), "31 Dec 1999");
    // juce::Time counts months from 0, so month 0 with day 9 is 9 Jan.
    const juce::Time noon(2024, 0, 9, 12, 0);
    EXPECT_EQ(dayText(noon), "9 Jan 2024");
    EXPECT_EQ(dayText(noon), noon.toString(true, false)); // JUCE's own form
}

// The day file's cases: the file as found, whether the check is due, and
// what the file holds afterwards.
TEST(UpdateDayFile, DueOnceADay)
{
    const juce::String today = "14 Mar 2024";
    struct Case
    {
        const char* what;
        // nullptr means no day file exists before the call.
        const char* before; // nullptr: no file
        bool due;
    };
    // The check is not due only when the first line equals today byte for byte. A trailing space
    // makes it another day, while lines after a CR LF are ignored. A missing or empty file is due.
    const Case cases[] = {
        { "missing", nullptr, true },
        { "today", "14 Mar 2024", false },
        { "yesterday", "13 Mar 2024", true },
        { "today with a trailing space", "14 Mar 2024 ", true },
        { "today then other lines", "14 Mar 2024\r\nsomething else\r\n", false },
        { "empty", "", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, so no day file carries over between cases.
        TempFolder folder;
        const auto file = folder.file("tmp.bin");
        if (c.before != nullptr)
            file.replaceWithText(c.before);

        EXPECT_EQ(isUpdateCheckDue(file, today), c.due);
        // The call also records the day. Afterwards the file holds exactly today's text, even
        // where other lines followed before, so a second call that day returns false.
        EXPECT_EQ(file.loadFileAsString(), today);
        EXPECT_FALSE(isUpdateCheckDue(file, today)); // and not again that day
    }
}

TEST(UpdateDayFile, MissingFolderIsMadeAndAnUnwritableOneStaysDue)
{
    TempFolder folder;
    // None of the three folders exists yet. The check makes them and writes the day file.
    const auto deep = folder.file("not/yet/there/tmp.bin");
    EXPECT_TRUE(isUpdateCheckDue(deep, "14 Mar 2024"));
    EXPECT_EQ(deep.loadFileAsString(), "14 Mar 2024");

    // A folder that cannot be made (a file stands where it should be): the
    // check is due at every start.
    folder.file("plain-file").replaceWithText("x");
    const auto unwritable = folder.file("plain-file/tmp.bin");
    EXPECT_TRUE(isUpdateCheckDue(unwritable, "14 Mar 2024"));
    EXPECT_TRUE(isUpdateCheckDue(unwritable, "14 Mar 2024"));
    EXPECT_FALSE(unwritable.exists());
}

// A full data volume: the day file cannot be rewritten, so it keeps the day
// it held (all 11 bytes of it, never an empty file) and nothing else is left
// in the folder; the answer is the same as with room on the disk.
TEST(UpdateDayFile, AFullDiskKeepsTheDayFileAsItWas)
{
    const juce::String today = "14 Mar 2024";
    const struct
    {
        const char* what;
        const char* before; // nullptr: no file
        bool due;
    } cases[] = {
        { "yesterday", "13 Mar 2024", true },
        { "today", "14 Mar 2024", false },
        { "missing", nullptr, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto file = folder.file("tmp.bin");
        if (c.before != nullptr)
        {
            ASSERT_TRUE(file.replaceWithText(c.before));
        }
        {
            // With a file size limit of zero, nothing can be written while fullDisk is in scope.
            // Asserting isActive makes the case fail if the limit could not be set, instead of
            // letting it run with room to write.
            const ScopedFileSizeLimit fullDisk(0);
            ASSERT_TRUE(fullDisk.isActive());
            EXPECT_EQ(isUpdateCheckDue(file, today), c.due);
            // The first call could not record the day, so the second gives the same answer.
            EXPECT_EQ(isUpdateCheckDue(file, today), c.due) << "and at the next start";
        }
        if (c.before != nullptr)
        {
            EXPECT_EQ(file.loadFileAsString(), c.before);
        }
        else
        {
            EXPECT_FALSE(file.exists());
        }
        // Counting every entry in the folder shows nothing was left beside the day file. There is
        // one entry when the file existed before and none otherwise.
        EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"),
                  c.before != nullptr ? 1 : 0);
    }
}

TEST(ServiceAddress, OneBaseForTheServiceAndThePages)
{
    const auto base = service::baseAddress();
    // The base has no trailing slash, so each address that appends a path starting with "/" gets
    // exactly one slash.
    EXPECT_TRUE(base.startsWith("https://"));
    EXPECT_FALSE(base.endsWith("/"));
    EXPECT_EQ(service::versionQueryAddress(base), base + "/verifyversion.asp?PID=QRV7");
    EXPECT_EQ(service::manualPageAddress(), base + "/?a=downloads&d=pdf&PID=QRV7");
    EXPECT_EQ(service::supportPageAddress(), base + "/?a=support");
    EXPECT_EQ(service::downloadPageAddress(), base + "/?a=downloads&d=zip&PID=QRV7");
    // The product version is the same "1.0.2" that the reply cases weigh their answers against.
    EXPECT_EQ(service::productVersion(), "1.0.2");
}
} // namespace
