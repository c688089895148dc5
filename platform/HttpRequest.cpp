#include "HttpRequest.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace platform
{
namespace
{
// Reads the body until it ends or one byte more than the limit has come.
// WebInputStream::read returns less than asked only at the body's end or
// when the request has been cancelled.
void readBody(juce::WebInputStream& stream, juce::MemoryBlock& body, size_t maxBytes)
{
    char buffer[1024];
    while (body.getSize() <= maxBytes)
    {
        const auto wanted = (int) juce::jmin(sizeof(buffer), maxBytes + 1 - body.getSize());
        const int got = stream.read(buffer, wanted);
        if (got <= 0)
            return;
        body.append(buffer, (size_t) got);
        if (got < wanted)
            return;
    }
}
} // namespace

HttpReply HttpRequest::get(const juce::URL& url, const HttpLimits& limits)
{
    HttpReply reply;
    juce::WebInputStream stream(url, false);
    stream.withConnectionTimeout(juce::jmax(1, limits.connectTimeoutMs)).withNumRedirectsToFollow(0);

    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (cancelled)
            return reply;
        requestEnded = false;
    }

    // JUCE bounds only the connection and slow transfers; the watchdog ends
    // the whole request at its deadline, or at once when cancel() is called.
    bool stoppedEarly = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(juce::jmax(1, limits.requestTimeoutMs));
    std::thread watchdog;
    try
    {
        watchdog = std::thread([this, &stream, &stoppedEarly, deadline] {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait_until(lock, deadline, [this] { return requestEnded || cancelled; });
            if (! requestEnded)
            {
                stoppedEarly = true;
                stream.cancel();
            }
        });
    }
    catch (const std::system_error&)
    {
        return reply; // no request without its time limit
    }

    const auto maxBytes = (size_t) juce::jmax(0, limits.maxBodyBytes);
    if (stream.connect(nullptr))
    {
        reply.status = stream.getStatusCode();
        readBody(stream, reply.body, maxBytes);
    }

    {
        const std::lock_guard<std::mutex> lock(mutex);
        requestEnded = true;
    }
    wake.notify_all();
    watchdog.join();

    const bool cut = reply.body.getSize() > maxBytes;
    if (cut)
        reply.body.setSize(maxBytes);
    reply.complete = reply.status != 0 && ! cut && ! stoppedEarly && ! stream.isError();
    return reply;
}

void HttpRequest::cancel()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
    }
    wake.notify_all();
}
} // namespace platform
