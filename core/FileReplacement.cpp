/*
 * Writes files by putting the bytes into a hidden temporary file in the target's folder, then
 * renaming it onto the target, either replacing the target or only taking a free name. Temporary
 * names carry the writing process id and a count, so writerOfTemporaryFile can read the writer
 * back and removeStaleTemporaryFiles can delete files left by processes that no longer run.
 * moveFileAside renames a file to the first free backup name. A test hook can run between the
 * write and the rename.
 */
#include "FileReplacement.h"

#include "platform/FileSystem.h"

#include <atomic>
#include <cstring>

namespace
{
const char* const kTemporaryEnding = ".zelvino-tmp";
constexpr int kMaxBackups = 1000;

// Tells this process's temporary files apart; the process id in the name
// keeps them apart from other processes'.
std::atomic<int> temporaryCount { 0 };

std::atomic<BeforePlacingHook> beforePlacing { nullptr };

bool isDigits(const juce::String& text)
{
    // At most 9 digits keeps getIntValue within int range: 999999999 is below 2^31.
    return text.isNotEmpty() && text.length() <= 9 && text.containsOnly("0123456789");
}
} // namespace

juce::String temporaryFileNameFor(const juce::String& targetName, int processId, int count)
{
    return "." + targetName + "." + juce::String(processId) + "-" + juce::String(count) + kTemporaryEnding;
}

int writerOfTemporaryFile(const juce::String& fileName)
{
    if (! fileName.startsWithChar('.') || ! fileName.endsWith(kTemporaryEnding))
        return 0;
    // Example: ".Settings.xml.4711-3.zelvino-tmp" gives body "Settings.xml.4711-3", target
    // "Settings.xml", stamp "4711-3", process "4711" and count "3", so the result is 4711.
    const auto body = fileName.substring(1).dropLastCharacters((int) std::strlen(kTemporaryEnding));
    const auto target = body.upToLastOccurrenceOf(".", false, false);
    const auto stamp = body.fromLastOccurrenceOf(".", false, false);
    const auto process = stamp.upToFirstOccurrenceOf("-", false, false);
    const auto count = stamp.fromFirstOccurrenceOf("-", false, false);
    // Without a dot, upToLastOccurrenceOf returns the whole body, so the dot is checked
    // separately.
    if (target.isEmpty() || ! body.containsChar('.') || ! isDigits(process) || ! isDigits(count))
        return 0;
    return process.getIntValue();
}

namespace
{
// The bytes in a new temporary file of ours beside the target, whole and on
// disk; the empty File when the folder is missing or writing failed (and then
// no temporary file is left).
juce::File writeTemporaryFileFor(const juce::File& target, const void* data, size_t size)
{
    const auto folder = target.getParentDirectory();
    // The default File has no path to write beside, so it fails here like a missing folder.
    if (target == juce::File() || ! folder.isDirectory())
        return {};

    // A name that a dead process of the same id may have left is skipped.
    const int process = platform::currentProcessId();
    // The count is shared and atomic, so concurrent writers in this process never pick the same
    // name.
    juce::File temporary;
    do
        temporary = folder.getChildFile(temporaryFileNameFor(target.getFileName(), process, ++temporaryCount));
    while (temporary.exists());

    if (! platform::writeNewFile(temporary, data, size))
        return {};
    // The hook runs after the temporary file is complete and before any rename touches the target.
    if (const auto hook = beforePlacing.load())
        hook(target);
    return temporary;
}
} // namespace

void setBeforePlacingHook(BeforePlacingHook hook)
{
    beforePlacing.store(hook);
}

bool replaceFileContent(const juce::File& target, const void* data, size_t size)
{
    const auto temporary = writeTemporaryFileFor(target, data, size);
    if (temporary == juce::File())
        return false;
    // If the rename fails, the temporary file is removed and the target keeps its earlier content.
    if (! platform::renameReplacing(temporary, target))
    {
        temporary.deleteFile();
        return false;
    }
    // The folder is synced after the rename, not only the file, so the new directory entry is
    // synced as well.
    platform::syncFolder(target.getParentDirectory());
    return true;
}

NewFileResult createFileContent(const juce::File& target, const void* data, size_t size)
{
    const auto temporary = writeTemporaryFileFor(target, data, size);
    if (temporary == juce::File())
        return NewFileResult::failed;
    switch (platform::renameToNewName(temporary, target))
    {
    case platform::NewNameResult::renamed:
        platform::syncFolder(target.getParentDirectory());
        return NewFileResult::created;
    // Whatever now holds the name is left untouched; only our temporary file goes.
    case platform::NewNameResult::nameTaken: temporary.deleteFile(); return NewFileResult::nameTaken;
    case platform::NewNameResult::sourceMissing:
    // These fall through to the shared cleanup below, which deletes the temporary file and reports
    // failure.
    case platform::NewNameResult::failed: break;
    }
    temporary.deleteFile();
    return NewFileResult::failed;
}

void removeStaleTemporaryFiles(const juce::File& folder)
{
    if (! folder.isDirectory())
        return;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFiles))
    {
        const auto& file = entry.getFile();
        const int writer = writerOfTemporaryFile(file.getFileName());
        // Skips names not ours (0), this process's own files, symbolic links, and any writer still
        // running.
        if (writer > 0 && writer != platform::currentProcessId() && ! file.isSymbolicLink()
            && ! platform::processIsRunning(writer))
            file.deleteFile();
    }
}

bool moveFileAside(const juce::File& file)
{
    for (int n = 1; n <= kMaxBackups; ++n)
    {
        // n = 1 gives "name.bak", n = 2 gives "name.2.bak", and so on.
        const auto backup = file.getSiblingFile(file.getFileName() + (n == 1 ? "" : "." + juce::String(n)) + ".bak");
        switch (platform::renameToNewName(file, backup))
        {
        case platform::NewNameResult::renamed:
        // A missing source counts as moved: another instance renamed it first.
        case platform::NewNameResult::sourceMissing: return true;
        case platform::NewNameResult::nameTaken: continue;
        case platform::NewNameResult::failed: return false;
        }
    }
    // Gives up after kMaxBackups backup names are all taken.
    return false;
}
