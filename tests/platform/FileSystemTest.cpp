// Renaming to a name that nothing has yet, by renameat2 and by its fallback
// for file systems without RENAME_NOREPLACE (link, then unlink): the same
// answers, and a name that is taken is never replaced.
#include "TempFolder.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

namespace
{
using platform::NewNameResult;
using Rename = NewNameResult (*)(const juce::File&, const juce::File&);

struct RenameCase
{
    const char* what;
    Rename rename;
};

class NewNameTest : public ::testing::TestWithParam<RenameCase>
{
};

TEST_P(NewNameTest, TakesAFreeNameAndNeverReplacesATakenOne)
{
    const auto rename = GetParam().rename;
    TempFolder temp;
    const auto mine = temp.file("mine");
    const auto free = temp.file("free");
    const auto taken = temp.file("taken");
    ASSERT_TRUE(mine.replaceWithText("my content"));
    ASSERT_TRUE(taken.replaceWithText("someone else's"));

    EXPECT_EQ(rename(mine, taken), NewNameResult::nameTaken);
    EXPECT_EQ(taken.loadFileAsString(), "someone else's");
    EXPECT_EQ(mine.loadFileAsString(), "my content");

    EXPECT_EQ(rename(mine, free), NewNameResult::renamed);
    EXPECT_FALSE(mine.exists());
    EXPECT_EQ(free.loadFileAsString(), "my content");

    EXPECT_EQ(rename(mine, temp.file("other")), NewNameResult::sourceMissing);
    EXPECT_FALSE(temp.file("other").exists());

    // A dangling link has a name too.
    ASSERT_TRUE(temp.file("nowhere").createSymbolicLink(temp.file("dangling"), false));
    EXPECT_EQ(rename(free, temp.file("dangling")), NewNameResult::nameTaken);
    EXPECT_TRUE(temp.file("dangling").isSymbolicLink());
    EXPECT_EQ(free.loadFileAsString(), "my content");

    EXPECT_EQ(rename(free, temp.file("no folder/name")), NewNameResult::sourceMissing);
    EXPECT_EQ(free.loadFileAsString(), "my content");
    EXPECT_EQ(temp.get().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, NewNameTest,
                         ::testing::Values(RenameCase { "renameat2", &platform::renameToNewName },
                                           RenameCase { "link", &platform::linkToNewName }),
                         [](const auto& info) { return std::string(info.param.what); });
} // namespace
