// The per-user data folder and its fallbacks.
#include "ProcessorFixture.h"
#include "platform/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Both checks pass the application data folder with and without a trailing separator and expect
// the same path, so the join never doubles a slash, and the result always ends in one.
TEST(DataFolder, LiesBelowTheApplicationDataFolder)
{
    EXPECT_EQ(platform::dataFolderIn(juce::File("/home/ada/.config"), juce::File("/home/ada")),
              "/home/ada/.config/Velmora/Zelvino Mk2/");
    EXPECT_EQ(platform::dataFolderIn(juce::File("/home/ada/.config/"), juce::File("/home/ada")),
              "/home/ada/.config/Velmora/Zelvino Mk2/");
}

TEST(DataFolder, FallsBackToHomeNeverToTheRoot)
{
    // A default juce::File, whose path is empty, and the root both count as absent, so the home
    // folder is used directly, without a ".config" step.
    EXPECT_EQ(platform::dataFolderIn(juce::File(), juce::File("/home/ada")), "/home/ada/Velmora/Zelvino Mk2/");
    EXPECT_EQ(platform::dataFolderIn(juce::File("/"), juce::File("/home/ada")), "/home/ada/Velmora/Zelvino Mk2/");

    // With neither folder usable, the data goes under the system's temporary directory instead of
    // the root.
    const auto lastResort = platform::dataFolderIn(juce::File(), juce::File("/"));
    EXPECT_NE(lastResort, "/Velmora/Zelvino Mk2/");
    // Only the prefix and suffix are checked, since the temporary directory differs from machine
    // to machine.
    EXPECT_TRUE(lastResort.startsWith(juce::File::getSpecialLocation(juce::File::tempDirectory).getFullPathName()));
    EXPECT_TRUE(lastResort.endsWith("/Velmora/Zelvino Mk2/"));
}

// XDG_CONFIG_HOME, else ~/.config with HOME, else the account's home folder.
// Values that are empty or relative, and a home folder that is the root,
// count as absent: the data never lands at the root of the file system.
TEST(DataFolder, FollowsTheConfigurationAndHomeFoldersThatAreFullPaths)
{
    // The expected paths for the last fallbacks are built from this at run time.
    const auto temp = juce::File::getSpecialLocation(juce::File::tempDirectory).getFullPathName();
    const struct
    {
        // A nullptr stands for an unset variable, as std::getenv returns for one; an empty string
        // stands for a variable set to nothing.
        const char* configHome;
        const char* home;
        const char* accountHome;
        juce::String expected;
    } cases[] = {
        { "/srv/cfg", "/home/ada", "/home/bob", "/srv/cfg/Velmora/Zelvino Mk2/" },
        { nullptr, "/home/ada", "/home/bob", "/home/ada/.config/Velmora/Zelvino Mk2/" },
        { "", "/home/ada", "/home/bob", "/home/ada/.config/Velmora/Zelvino Mk2/" },
        { "cfg", "/home/ada", "/home/bob", "/home/ada/.config/Velmora/Zelvino Mk2/" },
        { "/", "/home/ada", "/home/bob", "/home/ada/.config/Velmora/Zelvino Mk2/" },
        { nullptr, "", "/home/bob", "/home/bob/.config/Velmora/Zelvino Mk2/" },
        { nullptr, "ada", "/home/bob", "/home/bob/.config/Velmora/Zelvino Mk2/" },
        { nullptr, "/", "/home/bob", "/home/bob/.config/Velmora/Zelvino Mk2/" },
        { "", "", "/home/bob", "/home/bob/.config/Velmora/Zelvino Mk2/" },
        { "/srv/cfg", "", "", "/srv/cfg/Velmora/Zelvino Mk2/" },
        { nullptr, "", "", temp + "/Velmora/Zelvino Mk2/" },
        { "", "", "/", temp + "/Velmora/Zelvino Mk2/" },
        { nullptr, nullptr, nullptr, temp + "/Velmora/Zelvino Mk2/" },
    };
    // The streamed arguments name the failing row, printing "(unset)" in place of a null pointer,
    // which must not be streamed as a string.
    for (const auto& c : cases)
        EXPECT_EQ(platform::dataFolderFor(c.configHome, c.home, c.accountHome), c.expected)
            << (c.configHome ? c.configHome : "(unset)") << ", " << (c.home ? c.home : "(unset)") << ", "
            << (c.accountHome ? c.accountHome : "(unset)");
}

// The user's folder from this process's own environment: an empty HOME and
// XDG_CONFIG_HOME give no folder at the root.
TEST(DataFolder, UserFolderFromTheEnvironment)
{
    // The value is copied into a std::string because the pointer std::getenv returns may not
    // outlive a later setenv.
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedHome = saved("HOME"), savedConfig = saved("XDG_CONFIG_HOME");

    // userDataFolder reads this process's environment on each call, so each setenv below changes
    // the next result.
    setenv("HOME", "/home/ada", 1);
    setenv("XDG_CONFIG_HOME", "/srv/cfg", 1);
    EXPECT_EQ(platform::userDataFolder(), "/srv/cfg/Velmora/Zelvino Mk2/");
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(platform::userDataFolder(), "/home/ada/.config/Velmora/Zelvino Mk2/");

    // With HOME empty, the result depends on the real account's home folder, so only where it must
    // not land is checked.
    setenv("HOME", "", 1);
    const auto withoutHome = platform::userDataFolder();
    EXPECT_FALSE(withoutHome.startsWith("/.config")) << withoutHome;
    EXPECT_FALSE(withoutHome.startsWith("/Velmora")) << withoutHome;
    EXPECT_TRUE(withoutHome.endsWith("/Velmora/Zelvino Mk2/")) << withoutHome;

    // Restores both variables, unsetting any that were absent before, so later tests see the
    // environment they started with.
    for (const auto& [name, value] : { std::pair { "HOME", savedHome }, std::pair { "XDG_CONFIG_HOME", savedConfig } })
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
}

using ProcessorDataFolderTest = ProcessorTest;

// The processor made by the fixture reports the fixture's dataFolder, with the trailing separator
// that dataFolderIn's results also carry.
TEST_F(ProcessorDataFolderTest, TestsCanGiveTheProcessorAFolderOfTheirOwn)
{
    auto processor = makeProcessor();
    EXPECT_EQ(processor->getDataFolder(), dataFolder.get().getFullPathName() + "/");
}
} // namespace
