// The one road to the network: a bounded HTTP GET through libcurl's multi
// interface, driven by a loop of our own. Redirects are never followed, the
// connection and the whole request have time limits, at most a small number
// of bytes is kept, and another thread can cancel a request in flight: the
// request then ends at once, whether it waits for a name lookup, a
// connection, a reply or the rest of a body.
#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

namespace platform
{
struct HttpLimits
{
    int connectTimeoutMs = 3000; // to look up the name and set up the connection
    int requestTimeoutMs = 5000; // for everything, from the start to the last byte
    int maxBodyBytes = 256;      // a longer body is cut here and counts as incomplete
};

struct HttpReply
{
    int status = 0;         // the HTTP status code; 0 when no reply came
    juce::MemoryBlock body; // at most maxBodyBytes
    bool complete = false;  // the whole body arrived within the limits
};

class HttpRequest
{
public:
    HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Blocks for at most about limits.requestTimeoutMs; one request at a time.
    HttpReply get(const juce::URL& url, const HttpLimits& limits);

    // Any thread: a request in flight ends at once with what it has, and
    // every later get() returns no reply. Never waits for the network.
    void cancel();

private:
    std::mutex mutex;
    bool cancelled = false;
    void* transferInFlight = nullptr; // the request's curl multi handle while get() runs
};
} // namespace platform
