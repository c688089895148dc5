#include "DataFolder.h"

namespace platform
{
namespace
{
bool isKnownFolder(const juce::File& folder)
{
    return folder != juce::File() && folder.getParentDirectory() != folder; // not the root
}
} // namespace

juce::String folderPath(const juce::File& folder)
{
    return folder.getFullPathName().trimCharactersAtEnd("/") + "/";
}

juce::String dataFolderIn(const juce::File& applicationData, const juce::File& home)
{
    auto base = applicationData;
    if (! isKnownFolder(base))
        base = home;
    if (! isKnownFolder(base))
        base = juce::File::getSpecialLocation(juce::File::tempDirectory);

    return folderPath(base.getChildFile("Velmora").getChildFile("Zelvino Mk2"));
}

juce::String userDataFolder()
{
    return dataFolderIn(juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory),
                        juce::File::getSpecialLocation(juce::File::userHomeDirectory));
}
} // namespace platform
