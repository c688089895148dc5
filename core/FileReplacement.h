// How the system's files are written and kept aside, the one way that every
// file it writes goes: the new content goes to a temporary file of our own
// beside the target, which takes the target's name only once all of it is on
// disk (replacing the target, or only where nothing has its name yet); a file
// kept aside is renamed once, to a name that nothing has yet.
#pragma once

#include <juce_core/juce_core.h>

// Writes the bytes to a temporary file beside the target and, once every
// byte is written and synced, renames it over the target. False when the
// target's folder is missing or anything fails; the target then keeps its
// earlier content and the temporary file is gone.
bool replaceFileContent(const juce::File& target, const void* data, size_t size);

enum class NewFileResult {
    created,   // the target now holds the bytes
    nameTaken, // something has the target's name (it may have arrived meanwhile); it is left alone
    failed     // the target's folder is missing or a step failed; nothing changed
};

// Creates the target with the bytes when nothing has its name: the bytes go
// to a temporary file beside it as in replaceFileContent, which then takes
// the target's name only if that is still free (never replacing a file that
// another process put there meanwhile). The temporary file is gone whatever
// the result.
NewFileResult createFileContent(const juce::File& target, const void* data, size_t size);

// Tests only: called with the target after its temporary file is written and
// before that file takes the target's name, the moment at which another
// process's file may arrive. nullptr (the default) calls nothing.
using BeforePlacingHook = void (*)(const juce::File& target);
void setBeforePlacingHook(BeforePlacingHook hook);

// The name of the temporary file that replaces a target: hidden, naming the
// target, the writing process and a count, with an ending of its own, e.g.
// ".Settings.xml.4711-3.zelvino-tmp".
juce::String temporaryFileNameFor(const juce::String& targetName, int processId, int count);

// The process that wrote a temporary file of that name, or 0 when the name is
// not one of ours.
int writerOfTemporaryFile(const juce::String& fileName);

// Removes the temporary files in the folder that a write left when its
// process died: only our names, only plain files, only of processes that no
// longer run.
void removeStaleTemporaryFiles(const juce::File& folder);

// Renames the file to "<name>.bak", or "<name>.2.bak", "<name>.3.bak" ... when
// taken: one rename to a free name, never replacing a backup, never copying.
// True when it was moved, and when it was not there (any more): another
// instance has moved it already. False when it could not be moved.
bool moveFileAside(const juce::File& file);
