/*
 * Checks the MIDI map file in three ways. Saving the defaults must match a stored fixture byte for
 * byte. Reading XML accepts tags in any case, missing attributes and a cut closing tag, but
 * rejects other roots and broken elements. A saved map must read back whole. readMidiMapXml gives
 * no value for a text it rejects; otherwise its named flags mark which parameters the text set.
 */
#include "CoreFixtures.h"
#include "MidiMapFile.h"

#include <gtest/gtest.h>

#include <climits>

// The data folder inside the fresh temporary folder is never created here, so the save must create
// it.
TEST(MidiMapFile, DefaultsAreWrittenByteForByte)
{
    TempFolder temp;
    const auto path = temp.file("data/MidiMap.xml").getFullPathName();
    ASSERT_TRUE(saveMidiMapFile(path, defaultMidiMap()));
    juce::MemoryBlock written;
    ASSERT_TRUE(juce::File(path).loadFileAsData(written));
    EXPECT_EQ(written, fixture("MidiMap-defaults.xml"));
}

TEST(MidiMapFile, ReaderTolerance)
{
    // Wraps the children in an XML declaration and a root element, ZELVINOMIDIMAP unless a case
    // names another.
    const auto doc = [](const char* children, const char* root = "ZELVINOMIDIMAP") {
        return juce::String("<?xml version=\"1.0\"?><") + root + ">" + children + "</" + root + ">";
    };
    struct Case
    {
        const char* what;
        juce::String text;
        bool isMap;
        int index;             // the entry looked at, -1 for none named
        MidiMapEntry expected; // its values when named
    };
    const MidiMapEntry none {};
    // Each case says whether the text is taken as a map and which single parameter, if any, it
    // must name. "later wins" shows that a repeated ID keeps the last element's values. "any
    // integer" shows that values are stored unclamped, even with Min above Max.
    const Case cases[] = {
        { "whole entry",
          doc("<PARAM ID=\"rpt_rate\" CC=\"7\" Channel=\"3\" Min=\"10\" Max=\"90\">x</PARAM>"),
          true,
          kRepeatRate,
          { 7, 3, 10, 90, {} } },
        { "missing attributes read 0, Max too",
          doc("<PARAM ID=\"rpt_rate\" CC=\"7\"/>"),
          true,
          kRepeatRate,
          { 7, 0, 0, 0, {} } },
        { "root and element tags in any case",
          doc("<param ID=\"st_wide\" CC=\"1\" Max=\"5\"/>", "zelvinomidimap"),
          true,
          kStereoWidth,
          { 1, 0, 0, 5, {} } },
        { "later wins",
          doc("<PARAM ID=\"mains\" CC=\"1\"/><PARAM ID=\"mains\" CC=\"2\"/>"),
          true,
          kMains,
          { 2, 0, 0, 0, {} } },
        { "any integer is taken",
          doc("<PARAM ID=\"mains\" CC=\"-2147483648\" Channel=\"2147483647\" Min=\"300\" "
              "Max=\"-5\"/>"),
          true,
          kMains,
          { INT_MIN, INT_MAX, 300, -5, {} } },
        { "unknown id, id case and attribute case",
          doc("<PARAM ID=\"nope\" CC=\"1\"/><PARAM ID=\"Mains\" CC=\"1\"/>"
              "<PARAM id=\"mains\" CC=\"1\"/>"),
          true, -1, none },
        { "no PARAM at all", doc(""), true, -1, none },
        { "another root", doc("<PARAM ID=\"mains\" CC=\"1\"/>", "ZELVINOSETTINGS"), false, -1, none },
        // Cut in its closing tag, the document still stands; cut inside an element it does not.
        { "truncated in the closing tag",
          doc("<PARAM ID=\"mains\" CC=\"1\"/>").dropLastCharacters(10),
          true,
          kMains,
          { 1, 0, 0, 0, {} } },
        { "truncated inside an element", doc("<PARAM ID=\"mains\" CC=\"1\"/>").dropLastCharacters(26), false, -1,
          none },
        { "no XML", "PARAM", false, -1, none },
    };
    // A rejected text is skipped once its has_value result is checked. Otherwise only c.index may
    // be named, so an unknown ID, a wrongly cased ID or a lowercase id attribute names nothing.
    for (const auto& c : cases)
    {
        const auto update = readMidiMapXml(c.text);
        ASSERT_EQ(update.has_value(), c.isMap) << c.what;
        if (! update)
            continue;
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ(update->named[size_t(i)], i == c.index) << c.what << " " << i;
        if (c.index >= 0)
        {
            // Only the four numbers are compared; the fifth member, left empty in every case, is
            // not.
            const auto& e = update->entries[size_t(c.index)];
            EXPECT_EQ(e.cc, c.expected.cc) << c.what;
            EXPECT_EQ(e.channel, c.expected.channel) << c.what;
            EXPECT_EQ(e.min, c.expected.min) << c.what;
            EXPECT_EQ(e.max, c.expected.max) << c.what;
        }
    }
}

TEST(MidiMapFile, FilesRoundTripAndEmptyPathsDoNothing)
{
    TempFolder temp;
    auto entries = defaultMidiMap();
    entries[kEchoVolume] = { 74, 16, 100, 20, {} };
    // Extreme values in both directions must survive writing and reading unchanged.
    entries[kInputLeft] = { INT_MAX, INT_MIN, -1, 1000, {} }; // long values wrap the line; still read back
    const auto path = temp.file("MyMap.xml").getFullPathName();
    ASSERT_TRUE(saveMidiMapFile(path, entries));

    const auto update = readMidiMapFile(path);
    ASSERT_TRUE(update.has_value());
    for (int i = 0; i < kNumParameters; ++i)
    {
        ASSERT_TRUE(update->named[size_t(i)]);
        const auto& a = update->entries[size_t(i)];
        const auto& b = entries[size_t(i)];
        EXPECT_TRUE(a.cc == b.cc && a.channel == b.channel && a.min == b.min && a.max == b.max) << i;
    }

    // An empty path or a missing file reads as no map, and saving to an empty path fails. The
    // folder still holds only MyMap.xml afterwards, so the failed save left no file behind.
    EXPECT_FALSE(readMidiMapFile({}).has_value());
    EXPECT_FALSE(readMidiMapFile(temp.file("missing.xml").getFullPathName()).has_value());
    EXPECT_FALSE(saveMidiMapFile({}, entries));
    EXPECT_EQ(temp.get().getNumberOfChildFiles(juce::File::findFiles), 1);
}
