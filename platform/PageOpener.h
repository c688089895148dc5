// Opening a web page in the user's browser. The editor reaches it through the
// PageOpener interface, so that tests can give it a fake.
#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace platform
{
class PageOpener
{
public:
    virtual ~PageOpener() = default;

    // Message thread. whenDone, if given, is called later on the message
    // thread with whether the page went to a browser.
    virtual void open(const juce::String& address, std::function<void(bool opened)> whenDone = {}) = 0;
};

// Starts xdg-open (or the given program) with the address as its one
// argument, without a shell, and reaps it. Whether the page opened is read
// from its exit status: a browser that xdg-open cannot find, or a program
// that cannot be started, is a failure. An opener still running after a few
// seconds has started a browser in the foreground and counts as opened; it is
// reaped whenever it ends, as long as this object lives.
class XdgPageOpener : public PageOpener, private juce::Timer
{
public:
    // assumeOpenedAfterMs: how long a running opener is given to fail.
    explicit XdgPageOpener(juce::String programToRun = "xdg-open", int assumeOpenedAfterMs = 5000);
    ~XdgPageOpener() override;

    void open(const juce::String& address, std::function<void(bool opened)> whenDone = {}) override;

    // Openers started and not yet reaped.
    int getNumRunning() const;

private:
    struct Child
    {
        pid_t pid = -1; // -1: could not be started
        std::function<void(bool)> whenDone;
        juce::uint32 startedMs = 0;
    };

    void timerCallback() override;
    // Reaps what has ended and reports what is due; true when child is done with.
    bool poll(Child& child, bool report);

    const juce::String program;
    const juce::uint32 assumeOpenedAfterMs;
    std::vector<Child> children;
};

// The process's own XdgPageOpener; deleted at JUCE's shutdown.
PageOpener& systemPageOpener();
} // namespace platform
