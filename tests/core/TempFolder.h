// A fresh folder under the system's temporary folder, deleted with its
// contents when the test ends.
#pragma once

#include <juce_core/juce_core.h>

class TempFolder
{
public:
    TempFolder()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("zelvino-test", {}, false))
    {
        folder.createDirectory();
    }
    ~TempFolder() { folder.deleteRecursively(); }

    juce::File file(const juce::String& relativePath) const { return folder.getChildFile(relativePath); }
    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};

inline juce::MemoryBlock fixture(const char* name)
{
    juce::MemoryBlock block;
    juce::File(ZELVINO_TEST_FIXTURES).getChildFile(name).loadFileAsData(block);
    return block;
}
