#include "DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform
{
namespace
{
bool isKnownFolder(const juce::File& folder)
{
    return folder != juce::File() && folder.getParentDirectory() != folder; // not the root
}

// juce::File would take an empty text for the root and a relative one as
// relative to the working folder: both count as no folder.
juce::File fullPathFolder(const char* path)
{
    if (path == nullptr || path[0] != '/')
        return {};
    return juce::File(juce::String(juce::CharPointer_UTF8(path)));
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

juce::String dataFolderFor(const char* configHome, const char* home, const char* accountHome)
{
    auto homeFolder = fullPathFolder(home);
    if (! isKnownFolder(homeFolder))
        homeFolder = fullPathFolder(accountHome);
    if (! isKnownFolder(homeFolder))
        homeFolder = juce::File();

    auto configFolder = fullPathFolder(configHome);
    if (! isKnownFolder(configFolder) && homeFolder != juce::File())
        configFolder = homeFolder.getChildFile(".config");

    return dataFolderIn(configFolder, homeFolder);
}

juce::String userDataFolder()
{
    // getpwuid_r: processors may be made on several threads at once.
    struct passwd entry
    {
    };
    struct passwd* account = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof(buffer), &account) != 0)
        account = nullptr;
    return dataFolderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                         account != nullptr ? account->pw_dir : nullptr);
}
} // namespace platform
