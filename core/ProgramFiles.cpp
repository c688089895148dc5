#include "ProgramFiles.h"

#include "FileReplacement.h"
#include "platform/FileSystem.h"

#include <vector>

namespace
{
// The bytes of a file whose size is exactly `expected`, never more than that
// even when the file has grown since its size was taken; nothing when the size
// differs or the file is no regular file or cannot be opened.
std::vector<char> readExactlySizedFile(const juce::File& file, size_t expected)
{
    if (file.getSize() != juce::int64(expected))
        return {};
    const auto read = platform::readRegularFile(file, expected);
    if (! read)
        return {};
    const auto* bytes = static_cast<const char*>(read->getData());
    return std::vector<char>(bytes, bytes + read->getSize());
}
} // namespace

bool readBankFile(const juce::File& file, ProgramBank& out)
{
    const auto bytes = readExactlySizedFile(file, kBankBytes);
    return readBankImage(bytes.data(), bytes.size(), out);
}

bool readProgramFile(const juce::File& file, ProgramRecord& out)
{
    const auto bytes = readExactlySizedFile(file, kProgramRecordBytes);
    return readProgramImage(bytes.data(), bytes.size(), out);
}

bool makeFolderFor(const juce::File& target)
{
    return target != juce::File() && ! target.isDirectory() && target.getParentDirectory().createDirectory();
}

bool writeFileReplacing(const juce::File& target, const void* data, size_t size)
{
    return makeFolderFor(target) && replaceFileContent(target, data, size);
}

bool keepFileAside(const juce::File& file)
{
    return moveFileAside(file);
}

juce::String textFieldToString(const char* field, size_t width)
{
    const std::string text = toWellFormedUtf8(readTextField(field, width));
    return juce::String::fromUTF8(text.data(), int(text.size()));
}
