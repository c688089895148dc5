#include "TextField.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextField, ReaderStopsAtTheFirstZeroOrTheFieldsEnd)
{
    const char terminated[8] = { 'a', 'b', 0, 'x', 'y', 0, 0, 0 };
    EXPECT_EQ(readTextField(terminated), "ab");

    // A field without any zero is read to its end and not one byte further.
    struct
    {
        char field[4];
        char behind[4];
    } unterminated = { { 'w', 'x', 'y', 'z' }, { 'N', 'O', 0, 0 } };
    EXPECT_EQ(readTextField(unterminated.field), "wxyz");

    const char empty[4] = {};
    EXPECT_EQ(readTextField(empty), "");
}

TEST(TextField, WriterCutsToWidthLessOneAndLeavesTheBytesBehindTheZero)
{
    char field[8];
    std::string(8, '#').copy(field, 8);
    writeTextField(field, "abc");
    EXPECT_EQ(std::string(field, 8), std::string("abc\0####", 8));

    writeTextField(field, "abcdefghijk");
    EXPECT_EQ(std::string(field, 8), std::string("abcdefg\0", 8));

    char name[128];
    writeTextField(name, std::string(200, 'n'));
    EXPECT_EQ(readTextField(name), std::string(127, 'n'));
}

TEST(TextField, WriterNeverCutsInsideAUtf8Character)
{
    // Field of 8 bytes: at most 7 bytes of text. Each case puts a character of
    // 2, 3 or 4 bytes across the cut.
    struct Case
    {
        std::string text;
        std::string kept;
    };
    const Case cases[] = {
        { "abcdef\xC3\xA9", "abcdef" },              // é would need bytes 6..7
        { "abcde\xC3\xA9z", "abcde\xC3\xA9" },       // é ends at byte 6: kept
        { "abcde\xE2\x82\xAC", "abcde" },            // € needs bytes 5..7
        { "abcd\xE2\x82\xACz", "abcd\xE2\x82\xAC" }, // € ends at byte 6: kept
        { "abcd\xF0\x9F\x8E\xB8", "abcd" },          // a 4-byte character across the cut
        { "abc\xF0\x9F\x8E\xB8z", "abc\xF0\x9F\x8E\xB8" },
        // Broken input made of continuation bytes only is still cut at the limit.
        { std::string(10, '\x80'), std::string(7, '\x80') },
    };
    for (const auto& c : cases)
    {
        char field[8] = {};
        writeTextField(field, c.text);
        EXPECT_EQ(readTextField(field), c.kept) << c.text;
    }
}

TEST(TextField, WellFormedUtf8IsKeptAndEveryBrokenByteBecomesAReplacementCharacter)
{
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        { "Tape \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB8", "Tape \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB8" },
        { "a\xC3", "a" + replacement },                              // cut at the end of the field
        { "\xF0\x9F\x8E", replacement + replacement + replacement }, // a 4-byte lead with two of three
        { "\xC0\xAF", replacement + replacement },                   // overlong slash
        { "\xED\xA0\x80", replacement + replacement + replacement }, // a surrogate
        { "\xF4\x90\x80\x80", std::string() + replacement + replacement + replacement + replacement },
        { "\xFF", replacement },
    };
    for (const auto& c : cases)
        EXPECT_EQ(toWellFormedUtf8(c.in), c.out);
}

TEST(TextField, ControlCharactersOfANameBecomeSpaces)
{
    struct Case
    {
        std::string text;
        std::string committed;
    };
    const Case cases[] = {
        { "Tape Hall", "Tape Hall" },
        { std::string("A\x01"
                      "B\x1f"
                      "C\x7f"
                      "D"),
          "A B C D" },
        { "\tTab\r\nLines\x1b[0m", " Tab  Lines [0m" },
        { std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10"
                      "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x7f"),
          std::string(32, ' ') },
        // The edges of the control ranges, and UTF-8 whose bytes lie above them.
        { " ~\x20\x7e", " ~ ~" },
        { "Tr\xc3\xa4ume \xe2\x86\x92\x01\xf0\x9f\x8e\xb8", "Tr\xc3\xa4ume \xe2\x86\x92 \xf0\x9f\x8e\xb8" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(withControlCharactersAsSpaces(c.text), c.committed);
    }
}
