// The bank file in a data folder and the bytes of the factory bank, for
// tests of what becomes of the bank on disk.
#pragma once

#include <BinaryData.h>
#include <juce_core/juce_core.h>

inline const char* const kBankFileName = "Zelvino_DefaultBank.ZelvinoBank";

inline juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

inline const juce::MemoryBlock& factoryBankBytes()
{
    static const juce::MemoryBlock bytes(BinaryData::Zelvinomk2_Factory_ZelvinoBank,
                                         (size_t) BinaryData::Zelvinomk2_Factory_ZelvinoBankSize);
    return bytes;
}
