/*
 * Checks the parameterInfo table against its rules without building an engine: defaults read as
 * fractions of each row's maximum, rows up to kSyncSwitch form the main panel and the group
 * main_dly, every later group fills one unbroken run of rows, and ids are distinct and fit their
 * char array. The two fixed ids and names at the end pin particular rows to their enum indices.
 */
#include "ParameterInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

TEST(ParameterInfo, DefaultsAsNormalisedValues)
{
    struct Case
    {
        int index;
        float expected;
    };
    const Case cases[] = {
        { kDryLevel, 1.0f }, { kReverbVolume, 16.0f / 127.0f }, { kModeSelect, 6.0f / 11.0f }, { kSyncSwitch, 0.0f }
    };
    for (const auto& c : cases)
    {
        // Normalising divides the default by the row's own maximum, so mode select with default 6
        // and maximum 11 gives 6/11.
        const auto& row = parameterInfo[c.index];
        EXPECT_EQ(float(row.defaultValue) / float(row.max), c.expected) << row.id;
    }
}

TEST(ParameterInfo, MainPanelRowsComeFirstAndEditGroupsAreContiguous)
{
    std::set<std::string> finishedGroups;
    std::string current;
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto& row = parameterInfo[i];
        // The main panel ends at kSyncSwitch: every row at or before it is flagged and in
        // main_dly, and no row after it is.
        EXPECT_EQ(row.onMainPanel, i <= kSyncSwitch ? 1 : 0) << row.id;
        EXPECT_EQ(std::string(row.group) == "main_dly", i <= kSyncSwitch) << row.id;
        if (row.group != current)
        {
            EXPECT_EQ(finishedGroups.count(row.group), 0u) << "group " << row.group << " interrupted";
            // Inserting the group being left marks it finished, and for the first row that group
            // is the empty string, so a group seen again later fails the count check above.
            finishedGroups.insert(current);
            current = row.group;
        }
        EXPECT_GE(row.defaultValue, 0);
        EXPECT_LE(row.defaultValue, row.max);
        EXPECT_TRUE(row.max == 127 || row.max == 11 || row.max == 1) << row.id;
        EXPECT_EQ(row.defaultCc, -1);
    }
    EXPECT_EQ(finishedGroups.size() + 1, 7u); // "", main_dly and four finished edit groups
}

TEST(ParameterInfo, IdsAreUniqueAndFitTheirField)
{
    std::set<std::string> ids;
    for (const auto& row : parameterInfo)
    {
        // strlen below sizeof leaves room for the terminating zero.
        EXPECT_LT(std::strlen(row.id), sizeof(row.id));
        EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id " << row.id;
    }
    EXPECT_STREQ(parameterInfo[kStereoWidth].id, "st_wide");
    EXPECT_STREQ(parameterInfo[kSoundOnSound].name, "47 S on S (Head 4)");
}
