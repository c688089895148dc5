// The per-user data folder and its fallbacks.
#include "platform/DataFolder.h"
#include "ProcessorFixture.h"

namespace
{
TEST(DataFolder, LiesBelowTheApplicationDataFolder)
{
    EXPECT_EQ(platform::dataFolderIn(juce::File("/home/ada/.config"), juce::File("/home/ada")),
              "/home/ada/.config/Velmora/Zelvino Mk2/");
    EXPECT_EQ(platform::dataFolderIn(juce::File("/home/ada/.config/"), juce::File("/home/ada")),
              "/home/ada/.config/Velmora/Zelvino Mk2/");
}

TEST(DataFolder, FallsBackToHomeNeverToTheRoot)
{
    EXPECT_EQ(platform::dataFolderIn(juce::File(), juce::File("/home/ada")), "/home/ada/Velmora/Zelvino Mk2/");
    EXPECT_EQ(platform::dataFolderIn(juce::File("/"), juce::File("/home/ada")), "/home/ada/Velmora/Zelvino Mk2/");

    const auto lastResort = platform::dataFolderIn(juce::File(), juce::File("/"));
    EXPECT_NE(lastResort, "/Velmora/Zelvino Mk2/");
    EXPECT_TRUE(lastResort.startsWith(juce::File::getSpecialLocation(juce::File::tempDirectory).getFullPathName()));
    EXPECT_TRUE(lastResort.endsWith("/Velmora/Zelvino Mk2/"));
}

TEST(DataFolder, UserFolderFollowsTheApplicationDataFolder)
{
    const auto base = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    EXPECT_EQ(platform::userDataFolder(), base.getFullPathName() + "/Velmora/Zelvino Mk2/");
}

using ProcessorDataFolderTest = ProcessorTest;

TEST_F(ProcessorDataFolderTest, TestsCanGiveTheProcessorAFolderOfTheirOwn)
{
    auto processor = makeProcessor();
    EXPECT_EQ(processor->getDataFolder(), dataFolder.get().getFullPathName() + "/");
}
} // namespace
