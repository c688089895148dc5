#include "PageOpener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace platform
{
namespace
{
constexpr int kPollIntervalMs = 50;

pid_t spawnOpener(const juce::String& program, const juce::String& address)
{
    std::string programText = program.toStdString();
    std::string addressText = address.toStdString();
    char* argv[] = { programText.data(), addressText.data(), nullptr };

    pid_t pid = -1;
    if (posix_spawnp(&pid, programText.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}
} // namespace

XdgPageOpener::XdgPageOpener(juce::String programToRun, int assumeOpenedAfter)
    : program(std::move(programToRun)), assumeOpenedAfterMs((juce::uint32) juce::jmax(0, assumeOpenedAfter))
{
}

XdgPageOpener::~XdgPageOpener()
{
    stopTimer();
    for (auto& child : children)
        poll(child, false); // a last chance to reap; nobody is told any more
}

void XdgPageOpener::open(const juce::String& address, std::function<void(bool)> whenDone)
{
    children.push_back({ spawnOpener(program, address), std::move(whenDone), juce::Time::getMillisecondCounter() });
    startTimer(kPollIntervalMs);
}

int XdgPageOpener::getNumRunning() const
{
    int running = 0;
    for (const auto& child : children)
        running += child.pid > 0 ? 1 : 0;
    return running;
}

bool XdgPageOpener::poll(Child& child, bool report)
{
    auto tell = [&child, report](bool opened) {
        auto whenDone = std::exchange(child.whenDone, nullptr);
        if (report && whenDone)
            whenDone(opened);
    };

    if (child.pid <= 0)
    {
        tell(false);
        return true;
    }

    int status = 0;
    const pid_t ended = waitpid(child.pid, &status, WNOHANG);
    if (ended == child.pid)
    {
        child.pid = -1;
        tell(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return true;
    }
    if (ended < 0)
    {
        // Reaped by someone else (a host that ignores SIGCHLD): it started,
        // and that is all that can be known.
        child.pid = -1;
        tell(true);
        return true;
    }

    if (juce::Time::getMillisecondCounter() - child.startedMs >= assumeOpenedAfterMs)
        tell(true);
    return false;
}

// Deleted at JUCE's shutdown, which stops its timer while JUCE still runs.
class SystemPageOpener : public XdgPageOpener, private juce::DeletedAtShutdown
{
public:
    ~SystemPageOpener() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON(SystemPageOpener, false)
};

JUCE_IMPLEMENT_SINGLETON(SystemPageOpener)

PageOpener& systemPageOpener()
{
    return *SystemPageOpener::getInstance();
}

void XdgPageOpener::timerCallback()
{
    // Callbacks may open further pages; work on the list as it stands.
    auto pending = std::move(children);
    children.clear();
    for (auto& child : pending)
        if (! poll(child, true))
            children.push_back(std::move(child));
    if (children.empty())
        stopTimer();
}
} // namespace platform
