// Settings.xml, MidiMap.xml and the map files that the user chooses, on disk:
// read only when they are regular files of a size this system could have
// written, written whole or not at all.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Far above what the system writes (a MIDI map is about 3 kB).
constexpr size_t kMaxXmlFileBytes = 1 << 20;

// The text of a regular file of at most kMaxXmlFileBytes, decoded as
// juce::File::loadFileAsString does. Nothing for a missing file, anything
// that is no regular file (FIFO, device, folder) and larger files.
std::optional<juce::String> readXmlFileText(const juce::File& file);

// Bytes decoded as juce::String::createStringFromData does (UTF-8, or UTF-16
// after its byte order mark), without its fault: given a UTF-8 byte order
// mark and nothing else, JUCE 7.0.5 reads the byte after the data.
juce::String xmlTextFromBytes(const void* data, size_t size);

// Writes the document (declaration, 60-character lines, CR LF) to the file,
// making its folders when missing, through a temporary file that replaces it
// only once all of it is on disk. False when it could not be written; the
// earlier file then stays as it was.
bool writeXmlFile(const juce::File& file, const juce::XmlElement& root);
