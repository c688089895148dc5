// Temporary folders and the test fixtures of the core tests.
#pragma once

#include <juce_core/juce_core.h>

#include "TempFolder.h"

inline juce::MemoryBlock fixture(const char* name)
{
    juce::MemoryBlock block;
    juce::File(ZELVINO_TEST_FIXTURES).getChildFile(name).loadFileAsData(block);
    return block;
}
