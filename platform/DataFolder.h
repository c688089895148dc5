// Where the system keeps its bank, settings, MIDI map and update date: the
// user's application-data folder, then "Velmora", then "Zelvino Mk2"
// ($XDG_CONFIG_HOME/Velmora/Zelvino Mk2/, by default ~/.config/Velmora/Zelvino Mk2/).
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The data folder below the given base folders, as a full path ending in "/".
// The application-data folder is used when it is known; otherwise the home
// folder, and when neither is known the temporary folder, so that the data
// never lands at the root of the file system.
juce::String dataFolderIn(const juce::File& applicationData, const juce::File& home);

// The data folder for the values of XDG_CONFIG_HOME and HOME and the home
// folder of the user's account (any may be null). A value that is empty or
// not a full path counts as absent, as does a home folder that is the root:
// the configuration folder is XDG_CONFIG_HOME, else ".config" in the home
// folder (HOME, else the account's).
juce::String dataFolderFor(const char* configHome, const char* home, const char* accountHome);

// The data folder of the user running the program.
juce::String userDataFolder();

// The full path of folder, ending in "/".
juce::String folderPath(const juce::File& folder);
} // namespace platform
