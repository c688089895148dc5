// The help table: exact texts, the lookup rules and the embedded text's form.
#include "core/ParameterInfo.h"
#include "ui/controls/ParameterHelp.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
// The text the lookup returns for an id it cannot find; the tests compare against it to tell a
// miss from a hit.
const juce::String fallback = "No help for this parameter...";

juce::String embeddedTable()
{
    // The same embedded resource that the tests check getParameterHelp against.
    return juce::String::createStringFromData(BinaryData::ParameterHelp_txt, BinaryData::ParameterHelp_txtSize);
}
} // namespace

TEST(ParameterHelp, EmbeddedTextHasFortyRecordsOnFortyNineLines)
{
    const auto table = embeddedTable();
    EXPECT_FALSE(table.containsChar('\r'));
    // The table begins with an empty line before the first record.
    EXPECT_TRUE(table.startsWith("\n|input_l|"));
    EXPECT_TRUE(table.endsWith("stereo sound.\n\n"));

    const auto lines = juce::StringArray::fromLines(table);
    // 49 lines less 40 records leaves nine empty lines, which the loop skips.
    ASSERT_EQ(lines.size(), 49);
    int records = 0;
    for (const auto& line : lines)
        if (line.isNotEmpty())
        {
            ++records;
            // A record is "|id|title|help", so the empty text before the first '|' is the first of
            // the four tokens.
            EXPECT_EQ(juce::StringArray::fromTokens(line, "|", "").size(), 4) << line;
        }
    EXPECT_EQ(records, 40);
}

TEST(ParameterHelp, EveryParameterHasItsHelpTextNeverItsTitle)
{
    const auto lines = juce::StringArray::fromLines(embeddedTable());
    for (int i = 0; i < kNumParameters; ++i)
    {
        const juce::String id(parameterInfo[i].id);
        const auto help = getParameterHelp(id);
        EXPECT_NE(help, fallback) << id;
        EXPECT_TRUE(help.endsWithChar('.')) << id;
        for (const auto& line : lines)
            if (line.startsWith("|" + id + "|"))
            {
                // The text between "|id|" and the next '|' is the record's title, which the help
                // must never equal.
                EXPECT_NE(
                    help,
                    line.fromFirstOccurrenceOf("|" + id + "|", false, false).upToFirstOccurrenceOf("|", false, false))
                    << id;
            }
    }
}

TEST(ParameterHelp, LookupRules)
{
    struct Case
    {
        const char* id;
        const char* expected;
    };
    // Lookup is exact and case-sensitive on whole ids: upper case, a prefix and a title all give
    // the fallback.
    const Case cases[] = {
        { "rpt_rate", "Adjusts the delay time (delay between repetitions)." },
        { "47_sos", "Turns on the VR47 Sound-on-Sound effect (the 4th read head)." },
        { "motor_lag", "Adjusts the amount of inertia of the motor during the delay time changes." },
        { "sync_div", "Select the dempo division to use." },
        { "st_wide", "Adjusts the amount of stereo wide effect. This effect is normally mono, but you can double "
                     "the effect output to obtain a stereo sound." },
        { "RPT_RATE", "No help for this parameter..." },
        { "rpt", "No help for this parameter..." },
        { "Repeat Rate", "No help for this parameter..." },
        { "", "" }, // the empty first line has no tokens: its absent id reads as empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(getParameterHelp(c.id), juce::String(c.expected)) << "id \"" << c.id << "\"";
}

TEST(ParameterHelp, TitlesAreNeverReturned)
{
    // A title used as an id gives the fallback, and no help text contains that title's word.
    EXPECT_EQ(getParameterHelp("Morot Inertia"), fallback);
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_FALSE(getParameterHelp(parameterInfo[i].id).contains("Morot"));
}

TEST(ParameterHelp, LinesEndingInCarriageReturnsAreReadAlike)
{
    // The line breaks here are "\r\n", a lone '\r' and trailing blank lines, yet both records
    // resolve, so each counts as a line break.
    const juce::String table = "\r\n|a|Title A|Help A\r|b|Title B|Help B\r\n\r\n";
    EXPECT_EQ(findParameterHelp(table, "a"), "Help A");
    EXPECT_EQ(findParameterHelp(table, "b"), "Help B");
    EXPECT_EQ(findParameterHelp(table, "c"), fallback);
    // A record with only a title has no help field and gives an empty string, not the fallback.
    EXPECT_EQ(findParameterHelp("|x|Only title", "x"), "");
}
