// A fresh folder under the system's temporary folder, deleted with its
// contents when the test ends. mkdtemp creates it atomically, so test
// processes that ctest runs in parallel never share or delete each other's.
#pragma once

#include <juce_core/juce_core.h>

#include <stdlib.h>
#include <string>

class TempFolder
{
public:
    explicit TempFolder(const char* prefix = "zelvino-test-") : folder(makeUnique(prefix)) {}
    ~TempFolder() { folder.deleteRecursively(); }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    juce::File file(const juce::String& relativePath) const { return folder.getChildFile(relativePath); }
    const juce::File& get() const { return folder; }

private:
    static juce::File makeUnique(const char* prefix)
    {
        const auto base = juce::File::getSpecialLocation(juce::File::tempDirectory);
        base.createDirectory();
        std::string pattern = (base.getFullPathName() + "/" + prefix + "XXXXXX").toStdString();
        if (mkdtemp(pattern.data()) == nullptr)
            return {};
        return juce::File(pattern);
    }

    juce::File folder;
};
