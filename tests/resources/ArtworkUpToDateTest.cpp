// The committed pictures are exactly what the artwork generator draws, and
// it draws the same bytes on every run.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{

juce::Array<juce::File> picturesIn(const juce::File& resources)
{
    juce::Array<juce::File> files;
    for (const char* folder : { "images", "game" })
        files.addArray(resources.getChildFile(folder).findChildFiles(juce::File::findFiles, false));
    return files;
}

bool generate(const juce::File& into)
{
    juce::ChildProcess generator;
    if (! generator.start(juce::StringArray { ZELVINO_ARTWORK_GENERATOR, into.getFullPathName() }))
        return false;
    if (! generator.waitForProcessToFinish(300000))
        return false;
    return generator.getExitCode() == 0;
}

} // namespace

TEST(ArtworkGenerator, DrawsExactlyTheCommittedPictures)
{
    const juce::File committed(ZELVINO_RESOURCES_DIR);
    juce::TemporaryFile first, second;
    ASSERT_TRUE(generate(first.getFile()));
    ASSERT_TRUE(generate(second.getFile()));

    const auto expected = picturesIn(committed);
    ASSERT_FALSE(expected.isEmpty());
    for (const auto& run : { first.getFile(), second.getFile() })
    {
        EXPECT_EQ(picturesIn(run).size(), expected.size());
        for (const auto& file : expected)
        {
            const auto drawn = run.getChildFile(file.getRelativePathFrom(committed));
            juce::MemoryBlock a, b;
            ASSERT_TRUE(drawn.loadFileAsData(a)) << drawn.getFullPathName();
            ASSERT_TRUE(file.loadFileAsData(b));
            EXPECT_TRUE(a == b) << file.getRelativePathFrom(committed)
                                << " differs: run the 'artwork' build target and commit resources/";
        }
    }
    first.getFile().deleteRecursively();
    second.getFile().deleteRecursively();
}
