// Names and places of the program and bank files that the user imports and
// exports: extensions, chooser titles, where a chooser starts and which file
// a program export suggests. Paths are built with juce::File only.
#pragma once

#include <juce_core/juce_core.h>

// ".ZelvinoProgram" for a program file, ".ZelvinoBank" for a bank file.
juce::String programFileExtension(bool program);

// "Import Program File...", "Export Bank File..." and so on.
juce::String programFileChooserTitle(bool open, bool program);

// The chosen file with the extension ensured: kept when its name already ends
// with the extension in any letter case, else the extension is appended.
juce::File withProgramFileExtension(const juce::File& chosen, bool program);

// Where a file chooser starts: the folder of the last chosen file while it
// still exists, else the user's documents folder (the home folder when there
// is none).
juce::File programFileStartFolder(const juce::File& lastFolder);

// The file that a program export suggests in a folder: the program name made
// legal as a file name, plus the extension. A name that leaves nothing usable
// (empty, blanks, dots only) gives "Program"; leading dots, blanks and
// tildes are dropped, so the suggestion is never a hidden file.
juce::File suggestedProgramExportFile(const juce::File& folder, const juce::String& programName);
