// How the system's files are replaced and kept aside: the new content goes to
// a temporary file of our own beside the target, which replaces the target
// only once all of it is on disk; a file kept aside is renamed once, to a name
// that nothing has yet.
#pragma once

#include <juce_core/juce_core.h>

// Writes the bytes to a temporary file beside the target and, once every
// byte is written and synced, renames it over the target. False when the
// target's folder is missing or anything fails; the target then keeps its
// earlier content and the temporary file is gone.
bool replaceFileContent(const juce::File& target, const void* data, size_t size);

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
