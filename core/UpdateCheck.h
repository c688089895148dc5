// Asks the maker's update service whether a newer version than this one
// exists: once a day on its own (the processor asks isUpdateCheckDue at
// construction), and whenever the user asks. Every check runs on one thread
// that this object owns; its destructor cancels a request in flight, which
// ends at once wherever it waits (see platform/HttpRequest.h), and joins the
// thread: the host's thread never waits for the network, and no check
// outlives the processor.
//
// The result is a status and a message, worked out on the check's thread and
// published together under one lock; the editor takes it (and so resets the
// status) on the message thread.
#pragma once

#include "core/ServiceAddress.h"
#include "platform/HttpRequest.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Where and how the check asks. The defaults are the product's own; tests
// give a loopback server, short limits and a fixed day.
struct UpdateCheckSettings
{
    juce::String baseAddress = service::baseAddress();
    platform::HttpLimits limits {};
    std::function<juce::Time()> clock; // today's date comes from here; empty: the system clock
};

struct UpdateResult
{
    enum Status {
        nothingToShow = -1, // no check since the last result was taken
        noAnswer = 0,       // the service gave no usable answer; the message is unchanged
        newerVersion = 1,   // the service names a newer version
        upToDate = 2        // the service's version is not newer than this one
    };

    int status = nothingToShow;
    juce::String message;
};

// What a reply means. Only a complete reply with status 200 whose body,
// trimmed, is a version text is an answer; anything else (an error page, a
// redirect, HTML, a cut or late body) is noAnswer with an empty message.
UpdateResult interpretVersionReply(const platform::HttpReply& reply, const juce::String& ownVersion);

class UpdateCheck
{
public:
    UpdateCheck(const juce::String& dataFolder, UpdateCheckSettings settings);
    ~UpdateCheck();

    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Whether today's automatic check is due; rewrites the day file
    // (dataFolder + "tmp.bin"). Message thread.
    bool isUpdateCheckDue();

    // Starts a check on the check's thread and returns at once. whenDone, if
    // given, is called on that thread once the check's result is published
    // (never when the check is cancelled by the destructor); the editor posts
    // from there to the message thread. Requests that arrive while a check is
    // waiting to start share it.
    void checkForUpdate(std::function<void()> whenDone = {});

    // The last result, and resets the status to nothingToShow so that a
    // result is shown once. The message stays for the next noAnswer.
    UpdateResult takeResult();

    // The status that takeResult would give, without taking it.
    int getStatus() const;

    // How many times a check was asked for since construction.
    int getChecksRequested() const;

private:
    void runChecks();
    void checkNow();
    void publish(const UpdateResult& result);

    const juce::String dayFile;
    const UpdateCheckSettings settings;
    platform::HttpRequest request;

    mutable std::mutex resultLock;
    int status = UpdateResult::nothingToShow;
    juce::String message;

    // The check's thread and its work. A std::thread, since JUCE's threads
    // are detached and cannot be joined: once the destructor returns, no
    // thread may still be on its way out through this module's code.
    mutable std::mutex workLock;
    std::condition_variable workArrived;
    bool checkWanted = false;
    bool stopping = false;
    int checksRequested = 0;
    std::vector<std::function<void()>> waitingForResult;
    std::thread thread;
};
