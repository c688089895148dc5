#include "XmlFiles.h"

#include "FileReplacement.h"
#include "platform/FileSystem.h"

std::optional<juce::String> readXmlFileText(const juce::File& file)
{
    const auto bytes = platform::readRegularFile(file, kMaxXmlFileBytes);
    if (! bytes)
        return std::nullopt;
    juce::MemoryInputStream in(*bytes, false);
    return in.readEntireStreamAsString();
}

bool writeXmlFile(const juce::File& file, const juce::XmlElement& root)
{
    if (file == juce::File() || ! file.getParentDirectory().createDirectory())
        return false;
    juce::MemoryOutputStream text;
    root.writeTo(text, {});
    return replaceFileContent(file, text.getData(), text.getDataSize());
}
