/*
 * Reads XML files through size-limited reads of regular files, decodes their bytes to text, and
 * writes documents through the atomic file replacement.
 */
#include "XmlFiles.h"

#include "FileReplacement.h"
#include "platform/FileSystem.h"

std::optional<juce::String> readXmlFileText(const juce::File& file)
{
    const auto bytes = platform::readRegularFile(file, kMaxXmlFileBytes);
    if (! bytes)
        return std::nullopt;
    return xmlTextFromBytes(bytes->getData(), bytes->getSize());
}

juce::String xmlTextFromBytes(const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*>(data);
    // Exactly three bytes that form the mark give empty text without reaching JUCE.
    if (size == 3 && juce::CharPointer_UTF8::isByteOrderMark(bytes))
        return {};
    return juce::String::createStringFromData(data, int(size));
}

bool writeXmlFile(const juce::File& file, const juce::XmlElement& root)
{
    // A default File with an empty path is refused before any folder is made.
    if (file == juce::File() || ! file.getParentDirectory().createDirectory())
        return false;
    juce::MemoryOutputStream text;
    root.writeTo(text, {});
    return replaceFileContent(file, text.getData(), text.getDataSize());
}
