// The committed pictures are exactly what the artwork generator draws, and
// it draws the same pictures on every run. PNG pictures are compared as
// decoded pixels (size, pixel format, every channel including alpha), not as
// file bytes: another zlib or libpng may compress the same pixels
// differently. The game's pictures are raw pixels already and are compared
// byte for byte.
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Empty when the two files hold the same picture, else what differs.
std::string pictureDifference(const juce::File& drawn, const juce::File& committed)
{
    if (! committed.hasFileExtension("png"))
    {
        juce::MemoryBlock a, b;
        if (! drawn.loadFileAsData(a) || ! committed.loadFileAsData(b))
            return "cannot be read";
        return a == b ? std::string() : std::string("raw pixels differ");
    }

    const auto a = juce::ImageFileFormat::loadFrom(drawn);
    const auto b = juce::ImageFileFormat::loadFrom(committed);
    if (! a.isValid() || ! b.isValid())
        return "does not decode";
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return "size " + std::to_string(a.getWidth()) + "x" + std::to_string(a.getHeight()) + " instead of "
               + std::to_string(b.getWidth()) + "x" + std::to_string(b.getHeight());
    if (a.getFormat() != b.getFormat())
        return "another pixel format (alpha channel)";

    const juce::Image::BitmapData pixelsA(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixelsB(b, juce::Image::BitmapData::readOnly);
    const auto rowBytes = size_t(a.getWidth()) * size_t(pixelsA.pixelStride);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp(pixelsA.getLinePointer(y), pixelsB.getLinePointer(y), rowBytes) != 0)
            return "pixels differ in row " + std::to_string(y);
    return {};
}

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
            ASSERT_TRUE(drawn.existsAsFile()) << drawn.getFullPathName();
            EXPECT_EQ(pictureDifference(drawn, file), "")
                << file.getRelativePathFrom(committed)
                << " differs: run the 'artwork' build target and commit resources/";
        }
    }
    first.getFile().deleteRecursively();
    second.getFile().deleteRecursively();
}
