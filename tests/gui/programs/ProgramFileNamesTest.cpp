// Paths of program and bank files: extensions, titles, the folder a chooser
// starts in and the file a program export suggests.
#include "TempFolder.h"
#include "ui/editor/ProgramFileNames.h"

#include <gtest/gtest.h>

namespace
{
TEST(ProgramFileNames, ChooserTitlesAndExtensions)
{
    // The first flag picks import over export and the second picks program over bank; all four
    // pairs are checked.
    EXPECT_EQ(programFileChooserTitle(true, true), "Import Program File...");
    EXPECT_EQ(programFileChooserTitle(false, true), "Export Program File...");
    EXPECT_EQ(programFileChooserTitle(true, false), "Import Bank File...");
    EXPECT_EQ(programFileChooserTitle(false, false), "Export Bank File...");
    EXPECT_EQ(programFileExtension(true), ".ZelvinoProgram");
    EXPECT_EQ(programFileExtension(false), ".ZelvinoBank");
}

TEST(ProgramFileNames, TheExtensionIsAddedUnlessPresentInAnyLetterCase)
{
    // The extension is matched without regard to letter case and only at the end of the file name.
    // The other kind's extension, or a bank extension in a folder name, does not count, so the
    // extension is appended.
    const struct
    {
        const char* chosen;
        bool program;
        const char* expected;
    } cases[] = {
        { "/data/MyBank", false, "/data/MyBank.ZelvinoBank" },
        { "/data/MyBank.ZelvinoBank", false, "/data/MyBank.ZelvinoBank" },
        { "/data/mybank.ZELVINOBANK", false, "/data/mybank.ZELVINOBANK" },
        { "/data/MyBank.ZelvinoProgram", false, "/data/MyBank.ZelvinoProgram.ZelvinoBank" },
        { "/data/Echo", true, "/data/Echo.ZelvinoProgram" },
        { "/data/Echo.zelvinoprogram", true, "/data/Echo.zelvinoprogram" },
        { "/data/~Echo", true, "/data/~Echo.ZelvinoProgram" },
        { "/data/my folder.ZelvinoBank/Echo", true, "/data/my folder.ZelvinoBank/Echo.ZelvinoProgram" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(withProgramFileExtension(juce::File(c.chosen), c.program).getFullPathName(), c.expected) << c.chosen;
    // An empty file stays empty rather than becoming just an extension.
    EXPECT_EQ(withProgramFileExtension(juce::File(), true), juce::File());
}

TEST(ProgramFileNames, ChoosersStartInTheLastFolderOrTheDocuments)
{
    TempFolder temp;
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    // The expected fallback is the documents folder when it exists, else the home folder.
    const auto fallback = documents.isDirectory() ? documents
                                                  : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    EXPECT_EQ(programFileStartFolder(temp.get()), temp.get());
    EXPECT_EQ(programFileStartFolder({}), fallback);
    // A folder that no longer exists is treated like no folder at all.
    EXPECT_EQ(programFileStartFolder(temp.file("gone since")), fallback);
    EXPECT_TRUE(fallback.isDirectory());
}

TEST(ProgramFileNames, AProgramExportSuggestsALegalVisibleName)
{
    const juce::File folder("/data/presets");
    // Slashes, backslashes, colons and question marks are removed and leading dots and tildes are
    // dropped. A name left empty or blank becomes Program. Inner dots stay, as in v1.2.
    const struct
    {
        const char* name;
        const char* expected;
    } cases[] = {
        { "My Echo", "My Echo.ZelvinoProgram" },
        { "A/B: Echo?", "AB Echo.ZelvinoProgram" },
        { "back\\slash", "backslash.ZelvinoProgram" },
        { "", "Program.ZelvinoProgram" },
        { "   ", "Program.ZelvinoProgram" },
        { ".", "Program.ZelvinoProgram" },
        { "..", "Program.ZelvinoProgram" },
        { "...", "Program.ZelvinoProgram" },
        { ".hidden", "hidden.ZelvinoProgram" },
        { "~root", "root.ZelvinoProgram" },
        { "/", "Program.ZelvinoProgram" },
        { "v1.2", "v1.2.ZelvinoProgram" },
    };
    for (const auto& c : cases)
    {
        const auto file = suggestedProgramExportFile(folder, juce::String::fromUTF8(c.name));
        // The suggestion is always directly inside the given folder, even for a name that was only
        // a slash.
        EXPECT_EQ(file.getParentDirectory(), folder) << c.name;
        EXPECT_EQ(file.getFileName(), c.expected) << c.name;
    }
    // A name of many characters stays within what a file system takes.
    const auto longName = suggestedProgramExportFile(folder, juce::String::repeatedString("x", 300));
    // 15 is the length of the program extension, so at most 128 characters may come before it;
    // here 300 x's must be cut.
    EXPECT_LE(longName.getFileName().length(), 128 + 15);
}
} // namespace
