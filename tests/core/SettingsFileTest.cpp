/*
 * Checks writing, reading and range handling of Settings.xml, whose values are held as three
 * numbers for glb_olv, glb_stt and glb_rpc, defaulting to 2, 1 and 0. readSettingsXml is fed text
 * directly; loadSettingsFile and saveSettingsFile go through files in a temporary folder. The
 * reader gives defaults for anything it cannot parse, and values out of range are held to it.
 */
#include "CoreFixtures.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SettingsFile, DefaultsAreWrittenByteForByte)
{
    TempFolder temp;
    const auto file = temp.file("data/Settings.xml"); // the data folder does not exist yet
    // Saving must create the missing data folder before writing.
    ASSERT_TRUE(saveSettingsFile(file, defaultGlobalSettings()));
    juce::MemoryBlock written;
    ASSERT_TRUE(file.loadFileAsData(written));
    EXPECT_EQ(written, fixture("Settings-defaults.xml"));
}

TEST(SettingsFile, ReaderTolerance)
{
    // Wraps SETTING elements in an XML document whose root tag can be chosen, to test tag
    // matching.
    const auto doc = [](const char* children, const char* root = "ZELVINOSETTINGS") {
        return juce::String("<?xml version=\"1.0\"?><") + root + ">" + children + "</" + root + ">";
    };
    struct Case
    {
        const char* what;
        juce::String text;
        GlobalSettingValues expected;
    };
    // Expected triples are {glb_olv, glb_stt, glb_rpc}. Ranges follow the "outside" case: 7 is
    // held to 4, 5 to 1, -3 to 0. A number too large to parse reads 0 and is not held to 4.
    const Case cases[] = {
        { "only glb_rpc", doc("<SETTING ID=\"glb_rpc\" Value=\"1\"/>"), { 2, 1, 1 } },
        { "root tag in small letters", doc("<SETTING ID=\"glb_rpc\" Value=\"1\"/>", "zelvinosettings"), { 2, 1, 1 } },
        { "element tag in any case", doc("<setting ID=\"glb_rpc\" Value=\"1\"/>"), { 2, 1, 1 } },
        { "id in capitals is no id", doc("<SETTING ID=\"GLB_OLV\" Value=\"0\"/>"), { 2, 1, 0 } },
        { "attribute names are exact",
          doc("<SETTING id=\"glb_olv\" Value=\"0\"/><SETTING ID=\"glb_stt\" value=\"0\"/>"),
          { 2, 0, 0 } },
        { "missing Value reads 0", doc("<SETTING ID=\"glb_stt\"/>"), { 2, 0, 0 } },
        { "3.9 reads 3", doc("<SETTING ID=\"glb_olv\" Value=\"3.9\"/>"), { 3, 1, 0 } },
        { "no leading number reads 0", doc("<SETTING ID=\"glb_olv\" Value=\"x3\"/>"), { 0, 1, 0 } },
        { "later wins",
          doc("<SETTING ID=\"glb_olv\" Value=\"1\"/><SETTING ID=\"glb_olv\" Value=\"3\"/>"),
          { 3, 1, 0 } },
        { "unknown ids and elements",
          doc("<SETTING ID=\"glb_xyz\" Value=\"3\"/><OTHER ID=\"glb_olv\" Value=\"0\"/>"),
          { 2, 1, 0 } },
        { "outside the range: held to it",
          doc("<SETTING ID=\"glb_olv\" Value=\"7\"/><SETTING ID=\"glb_stt\" "
              "Value=\"5\"/><SETTING ID=\"glb_rpc\" Value=\"-3\"/>"),
          { 4, 1, 0 } },
        { "huge numbers", doc("<SETTING ID=\"glb_olv\" Value=\"99999999999999999999\"/>"), { 0, 1, 0 } },
        { "another root", doc("<SETTING ID=\"glb_olv\" Value=\"0\"/>", "ZELVINOMIDIMAP"), { 2, 1, 0 } },
        { "no XML", "Value=0", { 2, 1, 0 } },
        { "truncated", doc("<SETTING ID=\"glb_olv\" Value=\"0\"/>").dropLastCharacters(20), { 2, 1, 0 } },
        { "empty", "", { 2, 1, 0 } },
    };
    for (const auto& c : cases)
    {
        const auto values = readSettingsXml(c.text);
        EXPECT_EQ(values, c.expected) << c.what;
        // Whatever level the reader gives, the gain derived from it must be a finite number.
        EXPECT_TRUE(std::isfinite(outputGainForLevel(values[kOutputLevel]))) << c.what;
    }
}

TEST(SettingsFile, FilesRoundTripAndMissingOrDamagedFilesGiveDefaults)
{
    TempFolder temp;
    EXPECT_EQ(loadSettingsFile(temp.file("Settings.xml")), defaultGlobalSettings());
    // The default level maps to a gain of exactly 1.
    EXPECT_EQ(outputGainForLevel(loadSettingsFile(temp.file("Settings.xml"))[kOutputLevel]), 1.0f);

    const auto file = temp.file("Settings.xml");
    ASSERT_TRUE(saveSettingsFile(file, { 4, 0, 1 }));
    EXPECT_EQ(loadSettingsFile(file), (GlobalSettingValues { 4, 0, 1 }));

    // A Settings.xml that is a folder with contents cannot be written over; it is
    // no file to read either.
    const auto folder = temp.file("folder/Settings.xml");
    // Creating a child file turns the Settings.xml path into a non-empty folder.
    ASSERT_TRUE(folder.getChildFile("inside").create());
    EXPECT_FALSE(saveSettingsFile(folder, { 4, 0, 1 }));
    EXPECT_EQ(loadSettingsFile(folder), defaultGlobalSettings());

    // 100000 '<' characters can't be parsed, so the reader falls back to defaults.
    ASSERT_TRUE(file.replaceWithText(juce::String::repeatedString("<", 100000)));
    EXPECT_EQ(loadSettingsFile(file), defaultGlobalSettings());
}
