#include "FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio> // renameat2
#include <string>

namespace platform
{
namespace
{
std::string pathOf(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fdToOwn) : fd(fdToOwn) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    // Closes now, reporting the error a network file system may only give here.
    bool close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

bool writeAll(Descriptor& out, const void* data, size_t size)
{
    // write(2) may store fewer bytes than asked (a full disk, a file size
    // limit); the rest is tried again, and the error of that try ends it.
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size)
    {
        const auto n = ::write(out.get(), bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += (size_t) n;
    }

    struct stat written
    {
    };
    return ::fsync(out.get()) == 0 && ::fstat(out.get(), &written) == 0 && (unsigned long long) written.st_size == size
           && out.close();
}
} // namespace

std::optional<juce::MemoryBlock> readRegularFile(const juce::File& file, size_t maxBytes)
{
    if (file == juce::File())
        return std::nullopt;
    const auto path = pathOf(file);

    // Looked at before opening, so that no device is ever opened; and again
    // through the descriptor, in case the name was given to something else
    // in between. O_NONBLOCK keeps a FIFO from holding up the open.
    struct stat before
    {
    };
    if (::stat(path.c_str(), &before) != 0 || ! S_ISREG(before.st_mode))
        return std::nullopt;

    Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened
    {
    };
    if (in.get() < 0 || ::fstat(in.get(), &opened) != 0 || ! S_ISREG(opened.st_mode) || opened.st_size < 0
        || (unsigned long long) opened.st_size > maxBytes)
        return std::nullopt;

    juce::MemoryBlock bytes((size_t) opened.st_size);
    size_t done = 0;
    while (done < bytes.getSize())
    {
        const auto n = ::read(in.get(), static_cast<char*>(bytes.getData()) + done, bytes.getSize() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break; // shorter than it was: the caller sees what is there
        done += (size_t) n;
    }
    bytes.setSize(done);
    return bytes;
}

bool writeNewFile(const juce::File& file, const void* data, size_t size)
{
    const auto path = pathOf(file);
    Descriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0)
        return false;
    if (writeAll(out, data, size))
        return true;
    ::unlink(path.c_str());
    return false;
}

bool renameReplacing(const juce::File& from, const juce::File& to)
{
    return ::rename(pathOf(from).c_str(), pathOf(to).c_str()) == 0;
}

namespace
{
NewNameResult newNameResultOf(int error)
{
    if (error == EEXIST)
        return NewNameResult::nameTaken;
    if (error == ENOENT)
        return NewNameResult::sourceMissing;
    return NewNameResult::failed;
}
} // namespace

NewNameResult renameToNewName(const juce::File& from, const juce::File& to)
{
    const auto source = pathOf(from), target = pathOf(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return NewNameResult::renamed;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return newNameResultOf(errno);
    return linkToNewName(from, to); // no RENAME_NOREPLACE on this file system
}

NewNameResult linkToNewName(const juce::File& from, const juce::File& to)
{
    // A second name for the file, which link(2) refuses to give when it is
    // taken, then the first name goes.
    const auto source = pathOf(from), target = pathOf(to);
    if (::link(source.c_str(), target.c_str()) != 0)
        return newNameResultOf(errno);
    if (::unlink(source.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(target.c_str()); // the file keeps its first name
        return newNameResultOf(error);
    }
    return NewNameResult::renamed;
}

void syncFolder(const juce::File& folder)
{
    Descriptor directory(::open(pathOf(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
}

int currentProcessId()
{
    return (int) ::getpid();
}

bool processIsRunning(int processId)
{
    if (processId <= 0)
        return true; // not a single process: never taken for a dead one
    return ::kill((pid_t) processId, 0) == 0 || errno != ESRCH;
}
} // namespace platform
