#include "ParameterHelp.h"

#include <BinaryData.h>

juce::String findParameterHelp(const juce::String& table, const juce::String& id)
{
    // Every bar starts a token, so an empty first token comes before the id;
    // an empty line has no tokens, and an absent token reads as empty (the
    // empty id therefore matches the first empty line).
    for (const auto& line : juce::StringArray::fromLines(table))
    {
        const auto tokens = juce::StringArray::fromTokens(line, "|", "");
        if (tokens[1] == id)
            return tokens[3];
    }
    return "No help for this parameter...";
}

juce::String getParameterHelp(const juce::String& id)
{
    static const juce::String table = juce::String::createStringFromData(BinaryData::ParameterHelp_txt,
                                                                         BinaryData::ParameterHelp_txtSize);
    return findParameterHelp(table, id);
}
