/*
 * Runs update checks on one worker thread that starts on the first request and is joined on
 * destruction. checkForUpdate sets checkWanted and queues callbacks under workLock. runChecks
 * waits for that flag, takes the queued callbacks and calls checkNow, which fetches the reply,
 * interprets it and publishes it under resultLock. The stopping flag is set first in the
 * destructor and tested after every blocking step, so once destruction begins nothing is published
 * and no callback runs.
 */
#include "UpdateCheck.h"

#include "core/DayText.h"
#include "core/UpdateDayFile.h"
#include "core/VersionText.h"

#include <system_error>

UpdateResult interpretVersionReply(const platform::HttpReply& reply, const juce::String& ownVersion)
{
    UpdateResult result;
    result.status = UpdateResult::noAnswer;
    // An incomplete body could still trim to a valid but shorter version, so it is not an answer.
    if (reply.status != 200 || ! reply.complete)
        return result;

    const std::string_view body(static_cast<const char*>(reply.body.getData()), reply.body.getSize());
    const auto version = trimVersionReply(body);
    if (! isVersionText(version))
        return result;

    const juce::String versionText(version.data(), version.size());
    // Numbers compare by value, so "1.0.10" is newer than "1.0.9"; an equal or older service
    // version reads as up to date.
    if (compareVersions(version, ownVersion.toStdString()) > 0)
    {
        result.status = UpdateResult::newerVersion;
        result.message = "A new update is available (version: " + versionText + ").";
    }
    else
    {
        result.status = UpdateResult::upToDate;
        result.message = "You're up to date.\nVersion: " + versionText;
    }
    return result;
}

// dataFolder is joined without a separator, so it must already end in one.
UpdateCheck::UpdateCheck(const juce::String& dataFolder, UpdateCheckSettings settingsToUse)
    : dayFile(dataFolder + "tmp.bin"), settings(std::move(settingsToUse))
{
}

UpdateCheck::~UpdateCheck()
{
    {
        // Setting stopping under workLock means runChecks either sees it before waiting or is
        // woken by the notify; the cancel then frees a check blocked in get, so join can return.
        const std::lock_guard<std::mutex> lock(workLock);
        stopping = true;
    }
    workArrived.notify_all();
    request.cancel();
    if (thread.joinable())
        thread.join();
}

bool UpdateCheck::isUpdateCheckDue()
{
    const auto now = settings.clock ? settings.clock() : juce::Time::getCurrentTime();
    return ::isUpdateCheckDue(juce::File(dayFile), dayText(now));
}

void UpdateCheck::checkForUpdate(std::function<void()> whenDone)
{
    const std::lock_guard<std::mutex> lock(workLock);
    if (stopping)
        return;
    checkWanted = true;
    // Counts every request, including those that share a check already waiting to start.
    ++checksRequested;
    if (whenDone)
        waitingForResult.push_back(std::move(whenDone));
    // Later requests find the thread running and only wake it.
    if (! thread.joinable())
    {
        try
        {
            thread = std::thread([this] { runChecks(); });
        }
        catch (const std::system_error&)
        {
            // No thread to be had: no check, and nobody is told of one.
            checkWanted = false;
            // The callbacks are dropped uncalled, but checksRequested keeps this request.
            waitingForResult.clear();
            return;
        }
    }
    workArrived.notify_all();
}

UpdateResult UpdateCheck::takeResult()
{
    const std::lock_guard<std::mutex> lock(resultLock);
    // The message is copied, not cleared, so a later noAnswer result still has it.
    UpdateResult taken { status, message };
    status = UpdateResult::nothingToShow;
    return taken;
}

int UpdateCheck::getStatus() const
{
    const std::lock_guard<std::mutex> lock(resultLock);
    return status;
}

int UpdateCheck::getChecksRequested() const
{
    const std::lock_guard<std::mutex> lock(workLock);
    return checksRequested;
}

void UpdateCheck::runChecks()
{
    for (;;)
    {
        std::vector<std::function<void()>> callbacks;
        {
            std::unique_lock<std::mutex> lock(workLock);
            // The predicate also covers a notify sent before the wait began.
            workArrived.wait(lock, [this] { return checkWanted || stopping; });
            if (stopping)
                return;
            // Clearing the flag and taking the callbacks together means requests arriving during
            // checkNow set it again and are served by the next loop.
            checkWanted = false;
            callbacks.swap(waitingForResult);
        }

        checkNow();

        {
            const std::lock_guard<std::mutex> lock(workLock);
            if (stopping)
                return;
        }
        // Callbacks run with no lock held, so they may call checkForUpdate or takeResult.
        for (auto& callback : callbacks)
            callback();
    }
}

void UpdateCheck::checkNow()
{
    const juce::URL address(service::versionQueryAddress(settings.baseAddress));
    const auto reply = request.get(address, settings.limits);

    {
        const std::lock_guard<std::mutex> lock(workLock);
        // The reply of a cancelled request is discarded rather than published as noAnswer.
        if (stopping)
            return;
    }
    publish(interpretVersionReply(reply, service::productVersion()));
}

void UpdateCheck::publish(const UpdateResult& result)
{
    const std::lock_guard<std::mutex> lock(resultLock);
    status = result.status;
    if (result.status != UpdateResult::noAnswer)
        message = result.message;
}
