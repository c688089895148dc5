// MIDI map files: MidiMap.xml in the data folder and the map files the user
// saves and loads.
#pragma once

#include "MidiMapping.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// The entries that a map text names: a ZELVINOMIDIMAP root (any letter case)
// whose PARAM children (any letter case) name a parameter by ID (exact) and
// give CC, Channel, Min and Max (missing ones read 0; any integer is taken;
// the later of two PARAMs wins). Nothing when the text is no such document.
std::optional<MidiMapUpdate> readMidiMapXml(const juce::String& text);

// The same for the file at a full path; nothing for a path that is empty or
// not full, and for a file that is missing or no regular file of at most
// kMaxXmlFileBytes.
std::optional<MidiMapUpdate> readMidiMapFile(const juce::String& path);

std::unique_ptr<juce::XmlElement> makeMidiMapXml(const MidiMapEntries& entries);

// Writes the whole map to the file at a full path, making its folders when
// missing, through a temporary file that replaces it once all of it is on
// disk. Nothing is written for an empty path. False when it could not be
// written whole; an earlier file then stays as it was.
bool saveMidiMapFile(const juce::String& path, const MidiMapEntries& entries);
