// The few file-system calls that JUCE's File cannot make safely enough for
// the data folder: reading only regular files of bounded size, writing a file
// whole and durably, and renaming without ever replacing or copying.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace platform
{
// The bytes of a regular file (or of one that a link points to) of at most
// maxBytes. Nothing for a missing file, a folder, a FIFO, a device, a socket,
// a larger file or a read error. Opening never blocks, and no more than
// maxBytes are read, whatever the file grows to meanwhile.
std::optional<juce::MemoryBlock> readRegularFile(const juce::File& file, size_t maxBytes);

// Creates `file`, which must not exist yet, and writes the bytes to it: true
// only when every byte was written, the file holds exactly that many and they
// have reached the disk (fsync). On false a file that this call created is
// removed again; one that was there already is left alone.
bool writeNewFile(const juce::File& file, const void* data, size_t size);

// Renames `from` to `to`, replacing what `to` held, in one step (rename(2));
// never copies.
bool renameReplacing(const juce::File& from, const juce::File& to);

enum class NewNameResult {
    renamed,       // `from` now has the name `to`
    nameTaken,     // `to` exists; nothing changed
    sourceMissing, // `from` does not exist (any more); nothing changed
    failed         // anything else; nothing changed
};

// Renames `from` to `to` in one step only when nothing has that name:
// renameat2 with RENAME_NOREPLACE, or link and unlink on file systems without
// it. Never replaces, deletes or copies.
NewNameResult renameToNewName(const juce::File& from, const juce::File& to);

// The fallback of renameToNewName alone, for tests: link(2), which refuses a
// name that is taken, then unlink(2) of the first name.
NewNameResult linkToNewName(const juce::File& from, const juce::File& to);

// Asks that a folder's entries (a rename in it) reach the disk. Best effort.
void syncFolder(const juce::File& folder);

int currentProcessId();

// False only when no process with that id exists (a dead writer's files may
// go); a process that exists but is not ours counts as running.
bool processIsRunning(int processId);
} // namespace platform
