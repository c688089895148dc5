// The plug-in state that the host keeps with its project: an XML document
// "ZELVINOMK2PRESET" (the current program's name and number, then every
// parameter's value) inside JUCE's binary wrapper (magic, length, UTF-8 text,
// a zero byte).
#pragma once

#include "ParameterInfo.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

using ParameterValues = std::array<float, kNumParameters>;

// What a state document gives: the last PROGRAM element's name and number
// (empty and 0 without one; the number may be any integer), and per
// parameter the ValueMidi of the last PARAM element that names it.
struct PluginState
{
    juce::String programName;
    int programNumber = 0;
    std::array<std::optional<int32_t>, kNumParameters> steps {};
};

std::unique_ptr<juce::XmlElement> makeStateXml(const juce::String& programName, int programNumber,
                                               const ParameterValues& values);

// The document in the binary wrapper, as the host stores it.
void writePluginState(const juce::String& programName, int programNumber, const ParameterValues& values,
                      juce::MemoryBlock& destination);

// The document in the binary wrapper: nothing unless there are more than 8
// bytes, the magic and a stored length above 0. The text is the smaller of
// the stored length and the bytes given, up to its first zero; bytes that are
// no UTF-8 become U+FFFD before the parser sees them, and nothing past
// sizeInBytes is ever read.
std::unique_ptr<juce::XmlElement> readStateXml(const void* data, int sizeInBytes);

// The state that the bytes hold, or nothing when they hold no document with
// the root "ZELVINOMK2PRESET" (any letter case). Element tags match in any
// letter case, attribute names and parameter ids exactly; a missing NUMBER or
// ValueMidi reads 0.
std::optional<PluginState> readPluginState(const void* data, int sizeInBytes);
