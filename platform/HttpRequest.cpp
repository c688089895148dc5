#include "HttpRequest.h"

#include "ResidentLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace platform
{
namespace
{
struct LibraryFacts
{
    juce::String userAgent;     // what JUCE's web stream sent before
    bool mayLeaveLookupsBehind; // see below
};

// Asked of libcurl once: curl_version_info rewrites its own buffers.
//
// A name lookup cannot be interrupted, so libcurl makes it on a thread of its
// own. Allowed to (CURLOPT_QUICK_EXIT), it leaves a lookup that is still
// running to end on that thread by itself, instead of waiting for it when the
// request is abandoned. That thread runs only libcurl's and the C library's
// code; libcurl is kept in memory for it, past the unloading of this module.
// Where that cannot be had, an abandoned request waits for its lookup.
const LibraryFacts& libraryFacts()
{
    static const LibraryFacts facts = [] {
        const auto* info = curl_version_info(CURLVERSION_NOW);
        return LibraryFacts { juce::String("curl/") + info->version, keepLibraryResident(info) };
    }();
    return facts;
}

// One easy handle in its own multi handle; taken apart in the order libcurl
// asks for.
class Transfer
{
public:
    Transfer() : multi(curl_multi_init()), easy(curl_easy_init())
    {
        if (multi != nullptr && easy != nullptr && curl_multi_add_handle(multi, easy) == CURLM_OK)
            added = true;
    }

    ~Transfer()
    {
        if (added)
            curl_multi_remove_handle(multi, easy);
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        if (multi != nullptr)
            curl_multi_cleanup(multi);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool isReady() const { return added; }

    CURLM* const multi;
    CURL* const easy;

private:
    bool added = false;
};

struct BodySink
{
    juce::MemoryBlock& body;
    size_t maxBytes;
    bool cut = false;
};

// Keeps the body up to the limit; a byte beyond it ends the transfer.
size_t keepBody(char* data, size_t size, size_t count, void* userData)
{
    auto& sink = *static_cast<BodySink*>(userData);
    const auto bytes = size * count;
    const auto room = sink.maxBytes - sink.body.getSize();
    if (bytes > room)
    {
        sink.body.append(data, room);
        sink.cut = true;
        return 0;
    }
    sink.body.append(data, bytes);
    return bytes;
}

bool setOptions(CURL* easy, const juce::String& address, const HttpLimits& limits, BodySink& sink)
{
    const auto& facts = libraryFacts();
    return curl_easy_setopt(easy, CURLOPT_URL, address.toRawUTF8()) == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_USERAGENT, facts.userAgent.toRawUTF8()) == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, (long) juce::jmax(1, limits.connectTimeoutMs))
                  == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, (long) juce::jmax(1, limits.requestTimeoutMs)) == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody) == CURLE_OK
           && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink) == CURLE_OK
           && (! facts.mayLeaveLookupsBehind || curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK);
}
} // namespace

HttpReply HttpRequest::get(const juce::URL& url, const HttpLimits& limits)
{
    HttpReply reply;
    BodySink sink { reply.body, (size_t) juce::jmax(0, limits.maxBodyBytes) };
    const auto address = url.toString(true);

    Transfer transfer;
    if (! transfer.isReady() || ! setOptions(transfer.easy, address, limits, sink))
        return reply;

    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (cancelled)
            return reply;
        transferInFlight = transfer.multi;
    }

    // libcurl bounds the connection and the request too; this loop also ends
    // at the deadline, or at once when cancel() wakes its wait.
    const auto deadline = std::chrono::steady_clock::now()
                          + std::chrono::milliseconds(juce::jmax(1, limits.requestTimeoutMs));
    bool finished = false;
    bool stoppedEarly = false;
    CURLcode result = CURLE_OK;
    for (;;)
    {
        int running = 0;
        if (curl_multi_perform(transfer.multi, &running) != CURLM_OK)
            break;
        if (running == 0)
        {
            int queued = 0;
            while (const auto* message = curl_multi_info_read(transfer.multi, &queued))
                if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.easy)
                {
                    result = message->data.result;
                    finished = true;
                }
            break;
        }

        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stoppedEarly = cancelled || left.count() <= 0;
        }
        if (stoppedEarly)
            break;
        const int waitMs = (int) std::min<long long>(left.count() + 1, 1000);
        if (curl_multi_poll(transfer.multi, nullptr, 0, waitMs, nullptr) != CURLM_OK)
            break;
    }

    {
        const std::lock_guard<std::mutex> lock(mutex);
        transferInFlight = nullptr;
    }

    long status = 0;
    if (curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
        reply.status = (int) status;
    reply.complete = reply.status != 0 && finished && result == CURLE_OK && ! sink.cut && ! stoppedEarly;
    return reply;
}

void HttpRequest::cancel()
{
    const std::lock_guard<std::mutex> lock(mutex);
    cancelled = true;
    if (transferInFlight != nullptr)
        curl_multi_wakeup(static_cast<CURLM*>(transferInFlight));
}
} // namespace platform
