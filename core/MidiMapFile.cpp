/*
 * Turns MIDI map XML into a map update and back. readMidiMapXml parses the text as untrusted XML
 * and checks the root tag. For each PARAM child it finds the parameter by ID, fills that entry and
 * marks it named. The file functions only check for a full path, then pass the work on to the XML
 * helpers. makeMidiMapXml writes one PARAM per parameter, in index order.
 */
#include "MidiMapFile.h"

#include "ParameterLookup.h"
#include "UntrustedXml.h"
#include "XmlFiles.h"

std::optional<MidiMapUpdate> readMidiMapXml(const juce::String& text)
{
    const auto root = parseUntrustedXml(text);
    if (root == nullptr || ! root->hasTagName("ZELVINOMIDIMAP"))
        return std::nullopt;

    MidiMapUpdate update;
    for (const auto* param : root->getChildIterator())
    {
        if (! param->hasTagName("PARAM"))
            continue;
        // An unknown or missing ID gives -1, and that PARAM is skipped; a repeated ID overwrites
        // the earlier entry, so the later PARAM wins.
        const int index = findParameterIndexById(param->getStringAttribute("ID").toStdString());
        if (index < 0)
            continue;
        // Reserved bytes stay zero because the update's entries start value-initialised.
        auto& entry = update.entries[std::size_t(index)];
        entry.cc = param->getIntAttribute("CC", 0);
        entry.channel = param->getIntAttribute("Channel", 0);
        entry.min = param->getIntAttribute("Min", 0);
        entry.max = param->getIntAttribute("Max", 0);
        update.named[std::size_t(index)] = true;
    }
    return update;
}

std::optional<MidiMapUpdate> readMidiMapFile(const juce::String& path)
{
    if (! juce::File::isAbsolutePath(path))
        return std::nullopt;
    const auto text = readXmlFileText(juce::File(path));
    return text ? readMidiMapXml(*text) : std::nullopt;
}

std::unique_ptr<juce::XmlElement> makeMidiMapXml(const MidiMapEntries& entries)
{
    auto root = std::make_unique<juce::XmlElement>("ZELVINOMIDIMAP");
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto& entry = entries[std::size_t(i)];
        auto* param = root->createNewChildElement("PARAM");
        param->setAttribute("ID", parameterInfo[i].id);
        param->setAttribute("CC", int(entry.cc));
        param->setAttribute("Channel", int(entry.channel));
        param->setAttribute("Min", int(entry.min));
        param->setAttribute("Max", int(entry.max));
        // The display name is only text content, for people reading the file; readMidiMapXml
        // matches by ID alone and ignores it.
        param->addTextElement(parameterInfo[i].name);
    }
    return root;
}

bool saveMidiMapFile(const juce::String& path, const MidiMapEntries& entries)
{
    if (! juce::File::isAbsolutePath(path))
        return false;
    return writeXmlFile(juce::File(path), *makeMidiMapXml(entries));
}
