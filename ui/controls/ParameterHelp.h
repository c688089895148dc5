// Tooltip texts of the parameters, from the embedded help table: one line per
// parameter, "|" id "|" title "|" help text.
#pragma once

#include <juce_core/juce_core.h>

// The help text of the first line whose id is exactly id, or "No help for
// this parameter..." when no line has it. The title is never returned.
juce::String getParameterHelp(const juce::String& id);

// The same lookup in a given table text (the embedded one above).
juce::String findParameterHelp(const juce::String& table, const juce::String& id);
