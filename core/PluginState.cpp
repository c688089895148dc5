/*
 * Turns a program name, number and parameter values into the host's state bytes and back.
 * makeStateXml builds the document and writePluginState wraps it with JUCE's binary writer;
 * readStateXml checks the wrapper's header, cuts out the text and parses it; readPluginState then
 * picks the program fields and per-parameter steps out of the parsed tree.
 */
#include "PluginState.h"

#include "ParameterLookup.h"
#include "ParameterStep.h"
#include "TextField.h"
#include "UntrustedXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace
{
constexpr uint32_t kBinaryXmlMagic = 0x21324356u; // "VC2!", JUCE's binary XML wrapper

// First byte lowest: bytes 01 02 00 00 read as 0x201, whatever the machine's own byte order.
uint32_t readLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
} // namespace

std::unique_ptr<juce::XmlElement> makeStateXml(const juce::String& programName, int programNumber,
                                               const ParameterValues& values)
{
    auto root = std::make_unique<juce::XmlElement>("ZELVINOMK2PRESET");
    auto* program = root->createNewChildElement("PROGRAM");
    program->setAttribute("NAME", programName);
    program->setAttribute("NUMBER", programNumber);

    for (int i = 0; i < kNumParameters; ++i)
    {
        // Only values that a state reader takes back: numbers within 0..1
        // (parameters hold no others), whose steps lie within the range.
        const float value = heldToNormalisedRange(values[size_t(i)]);
        auto* param = root->createNewChildElement("PARAM");
        param->setAttribute("ID", parameterInfo[i].id);
        param->setAttribute("ValueFloat", double(value));
        // The step comes from the held value, not the raw one: with max 127 and value 0.5 the
        // product 63.5 truncates to 63.
        param->setAttribute("ValueMidi", stepOfValue(parameterInfo[i].max, value));
        param->addTextElement(parameterInfo[i].name);
    }
    return root;
}

void writePluginState(const juce::String& programName, int programNumber, const ParameterValues& values,
                      juce::MemoryBlock& destination)
{
    juce::AudioProcessor::copyXmlToBinary(*makeStateXml(programName, programNumber, values), destination);
}

std::unique_ptr<juce::XmlElement> readStateXml(const void* data, int sizeInBytes)
{
    // The first 8 bytes are the magic and the length, so at least one byte of text must follow.
    if (data == nullptr || sizeInBytes <= 8)
        return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (readLittleEndian32(bytes) != kBinaryXmlMagic)
        return nullptr;
    // The length is read as a signed number, as JUCE's reader does: above
    // 2^31 it counts as none.
    const auto storedLength = static_cast<int32_t>(readLittleEndian32(bytes + 4));
    // A stored length of 0 gives no text at all, and 0x80000000 reads as negative.
    if (storedLength <= 0)
        return nullptr;

    // sizeInBytes is above 8 here, so the subtraction cannot go negative; the smaller of the two
    // lengths keeps reads within the given bytes.
    std::string_view text(reinterpret_cast<const char*>(bytes + 8),
                          std::min(size_t(sizeInBytes - 8), size_t(storedLength)));
    // Cuts at the first zero, which drops the wrapper's terminating byte and anything after it.
    const auto zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);

    const std::string wellFormed = toWellFormedUtf8(text);
    const juce::CharPointer_UTF8 start(wellFormed.data());
    return parseUntrustedXml(juce::String(start, juce::CharPointer_UTF8(wellFormed.data() + wellFormed.size())));
}

std::optional<PluginState> readPluginState(const void* data, int sizeInBytes)
{
    const auto root = readStateXml(data, sizeInBytes);
    if (root == nullptr || ! root->hasTagName("ZELVINOMK2PRESET"))
        return std::nullopt;

    PluginState state;
    for (const auto* child : root->getChildIterator())
    {
        // Each later PROGRAM or PARAM element overwrites what an earlier one set.
        if (child->hasTagName("PROGRAM"))
        {
            state.programName = child->getStringAttribute("NAME");
            state.programNumber = child->getIntAttribute("NUMBER", 0);
        }
        else if (child->hasTagName("PARAM"))
        {
            const auto& id = child->getStringAttribute("ID");
            const int index = findParameterIndexById(std::string_view(id.toRawUTF8(), id.getNumBytesAsUTF8()));
            // A PARAM whose id names no parameter is skipped, and a parameter that no PARAM names
            // keeps an empty step.
            if (index >= 0)
                state.steps[size_t(index)] = child->getIntAttribute("ValueMidi", 0);
        }
    }
    return state;
}
