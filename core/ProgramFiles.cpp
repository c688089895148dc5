#include "ProgramFiles.h"

#include <vector>

namespace
{
// The bytes of a file whose size is exactly `expected`, never more than that
// even when the file has grown since its size was taken; nothing when the size
// differs or the file cannot be opened.
std::vector<char> readExactlySizedFile(const juce::File& file, size_t expected)
{
    if (file.getSize() != juce::int64(expected))
        return {};
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return {};

    std::vector<char> bytes(expected);
    size_t done = 0;
    while (done < expected)
    {
        const int n = in.read(bytes.data() + done, int(expected - done));
        if (n <= 0)
            break;
        done += size_t(n);
    }
    bytes.resize(done);
    return bytes;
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
    return target != juce::File() && !target.isDirectory() && target.getParentDirectory().createDirectory();
}

bool writeFileReplacing(const juce::File& target, const void* data, size_t size)
{
    if (!makeFolderFor(target))
        return false;
    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    return temporary.getFile().appendData(data, size) && temporary.overwriteTargetFileWithTemporary();
}

bool keepFileAside(const juce::File& file)
{
    if (!file.exists())
        return true;
    auto backup = file.getSiblingFile(file.getFileName() + ".bak");
    if (backup.exists())
        backup = backup.getNonexistentSibling(false);
    return file.moveFileTo(backup);
}

juce::String textFieldToString(const char* field, size_t width)
{
    const std::string text = toWellFormedUtf8(readTextField(field, width));
    return juce::String::fromUTF8(text.data(), int(text.size()));
}
