// The update check against a real HTTP server on 127.0.0.1: what each kind of
// reply gives, that a bad or slow server is bounded, that a result reaches
// whoever asked, and that the processor asks once a day and never outlives a
// stalled check.
#include "LoopbackHttpServer.h"
#include "OfflineUpdateCheck.h"
#include "ProcessorFixture.h"
#include "UnansweredConnectPort.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Behaviour = LoopbackHttpServer::Behaviour;

// One bound for every wait in this file. It only ends a hung test; the limits under test are far
// shorter.
constexpr auto kGenerousWait = 60s;

// Small limits make a bad server end quickly: 1 s to connect, 2 s per request and at most 256 body
// bytes. The clock is fixed at offlineToday, so the day that gets written is known.
UpdateCheckSettings settingsFor(const std::string& baseAddress)
{
    UpdateCheckSettings settings;
    settings.baseAddress = baseAddress;
    settings.limits.connectTimeoutMs = 1000;
    settings.limits.requestTimeoutMs = 2000;
    settings.limits.maxBodyBytes = 256;
    settings.clock = [] { return offlineToday(); };
    return settings;
}

// Runs one check and waits for it; false when it never finished.
bool checkAndWait(UpdateCheck& check)
{
    // The promise is held by a shared_ptr. If the wait times out and this function returns, the
    // callback can still run later on another thread and set a live promise.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    check.checkForUpdate([done] { done->set_value(); });
    return finished.wait_for(kGenerousWait) == std::future_status::ready;
}

template <typename Condition>
bool waitFor(Condition condition)
{
    // Uses steady_clock so changes to the wall clock neither cut the wait short nor stretch it.
    // The condition is polled every 5 ms.
    const auto end = std::chrono::steady_clock::now() + kGenerousWait;
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// One scripted reply and the status and message it must give. The ints follow UpdateResult as the
// later tests show: 1 for the 1.0.3 reply that gives newerVersion, 2 for the 1.0.2 reply that
// gives upToDate, and 0 for the 404 that gives noAnswer.
struct ServerCase
{
    const char* what;
    Behaviour behaviour;
    int status;
    const char* message;
};

Behaviour ok(const std::string& body)
{
    return LoopbackHttpServer::respond("HTTP/1.1 200 OK", body);
}

// "1.0.10" counts as newer, so versions are compared number by number, not as text. A trailing
// line feed is ignored. Non-200 replies, HTML, redirects, bodies over 256 bytes and held-up
// servers all give 0 with an empty message.
const ServerCase serverCases[] = {
    { "same", ok("1.0.2"), 2, "You're up to date.\nVersion: 1.0.2" },
    { "newer", ok("1.0.3"), 1, "A new update is available (version: 1.0.3)." },
    { "older", ok("1.0.1"), 2, "You're up to date.\nVersion: 1.0.1" },
    { "natural order", ok("1.0.10"), 1, "A new update is available (version: 1.0.10)." },
    { "same with a line feed", ok("1.0.2\n"), 2, "You're up to date.\nVersion: 1.0.2" },
    { "404 with a body", LoopbackHttpServer::respond("HTTP/1.1 404 Not Found", "Not Found"), 0, "" },
    { "503 with a version", LoopbackHttpServer::respond("HTTP/1.1 503 Service Unavailable", "1.0.3"), 0, "" },
    { "500 empty", LoopbackHttpServer::respond("HTTP/1.1 500 Internal Server Error", ""), 0, "" },
    { "HTML", ok("<html><body>1.0.3</body></html>"), 0, "" },
    { "redirect", LoopbackHttpServer::respond("HTTP/1.1 302 Found", "1.0.3", "Location: /new-version\r\n"), 0, "" },
    { "huge body", ok(std::string(1 << 20, '1')), 0, "" },
    { "endless body", { Behaviour::endlessBody, {} }, 0, "" },
    { "stall", { Behaviour::stall, {} }, 0, "" },
    { "trickle", { Behaviour::trickle, {} }, 0, "" },
    { "stall mid-body", { Behaviour::stallMidBody, {} }, 0, "" },
};

TEST(UpdateCheckServer, EachReplyGivesItsResult)
{
    for (const auto& c : serverCases)
    {
        SCOPED_TRACE(c.what);
        // A fresh folder, server and check for each case, so no earlier reply or result carries
        // over.
        TempFolder folder;
        LoopbackHttpServer server(c.behaviour);
        UpdateCheck check(platform::folderPath(folder.get()), settingsFor(server.baseAddress()));

        ASSERT_TRUE(checkAndWait(check));
        const auto result = check.takeResult();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(server.requestCount(), 1); // no redirect followed, no retry
        // The same path and query go out for every kind of reply.
        EXPECT_EQ(server.lastRequestLine(), "GET /verifyversion.asp?PID=QRV7 HTTP/1.1");
    }
}

TEST(UpdateCheckServer, RefusedConnectionIsNoAnswer)
{
    TempFolder folder;
    // Nothing listens at this address. The check must still finish and report noAnswer.
    UpdateCheck check(platform::folderPath(folder.get()), settingsFor(LoopbackHttpServer::refusedAddress()));
    ASSERT_TRUE(checkAndWait(check));
    EXPECT_EQ(check.takeResult().status, UpdateResult::noAnswer);
}

// A connection that never completes is given up at the connection's limit,
// not the request's.
TEST(UpdateCheckServer, ConnectionThatNeverCompletesIsNoAnswerAtTheConnectionLimit)
{
    TempFolder folder;
    UnansweredConnectPort port;
    // If the port does not really stall a connect, the timing below would prove nothing.
    ASSERT_TRUE(port.connectStalls());
    auto settings = settingsFor(port.baseAddress());
    // The connect limit is 300 ms and the request limit 30 s. Finishing in under 15 s shows that
    // the connect limit ended the check.
    settings.limits.connectTimeoutMs = 300;
    settings.limits.requestTimeoutMs = 30000;
    UpdateCheck check(platform::folderPath(folder.get()), settings);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(checkAndWait(check));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
    EXPECT_EQ(check.takeResult().status, UpdateResult::noAnswer);
}

// A check without an answer leaves the last answer's message; the status is
// taken once.
TEST(UpdateCheckServer, NoAnswerKeepsTheMessageAndEachResultIsTakenOnce)
{
    TempFolder folder;
    LoopbackHttpServer server(ok("1.0.3"));
    UpdateCheck check(platform::folderPath(folder.get()), settingsFor(server.baseAddress()));
    const juce::String newer = "A new update is available (version: 1.0.3).";

    ASSERT_TRUE(checkAndWait(check));
    EXPECT_EQ(check.getStatus(), UpdateResult::newerVersion);
    const auto first = check.takeResult();
    EXPECT_EQ(first.status, UpdateResult::newerVersion);
    EXPECT_EQ(first.message, newer);
    // Taking a result consumes it, so a second take gives nothingToShow.
    EXPECT_EQ(check.takeResult().status, UpdateResult::nothingToShow);

    // The same check now gets a 404. Its message stays the one from the earlier 1.0.3 reply.
    server.setBehaviour(LoopbackHttpServer::respond("HTTP/1.1 404 Not Found", "Not Found"));
    ASSERT_TRUE(checkAndWait(check));
    const auto failed = check.takeResult();
    EXPECT_EQ(failed.status, UpdateResult::noAnswer);
    EXPECT_EQ(failed.message, newer);
}

TEST(UpdateCheckServer, SeveralRequestsAllHearTheResult)
{
    TempFolder folder;
    LoopbackHttpServer server(ok("1.0.2"));
    UpdateCheck check(platform::folderPath(folder.get()), settingsFor(server.baseAddress()));

    std::vector<std::future<void>> heard;
    // Three asks before any of them finishes. Each callback must be called. The server may see one
    // to three requests, so asks in flight may share one request.
    for (int i = 0; i < 3; ++i)
    {
        auto done = std::make_shared<std::promise<void>>();
        heard.push_back(done->get_future());
        check.checkForUpdate([done] { done->set_value(); });
    }
    for (auto& h : heard)
        ASSERT_EQ(h.wait_for(kGenerousWait), std::future_status::ready);
    EXPECT_GE(server.requestCount(), 1);
    EXPECT_LE(server.requestCount(), 3);
    EXPECT_EQ(check.takeResult().status, UpdateResult::upToDate);
}
} // namespace

namespace
{
TEST(ProcessorUpdateCheck, AsksOnceADayAtConstruction)
{
    TempFolder folder;
    LoopbackHttpServer server(ok("1.0.3"));
    auto settings = settingsFor(server.baseAddress());
    {
        // The folder has no day file yet, so construction starts a check.
        auto processor = std::make_unique<Processor>(folder.get(), settings);
        ASSERT_TRUE(waitFor([&] { return processor->getUpdateStatus() == UpdateResult::newerVersion; }));
        EXPECT_EQ(processor->takeUpdateResult().message, "A new update is available (version: 1.0.3).");
        EXPECT_EQ(processor->getUpdateStatus(), UpdateResult::nothingToShow);
    }
    EXPECT_EQ(server.requestCount(), 1);
    // tmp.bin holds the day of the last check. This is what tells the next processor that no check
    // is due today.
    EXPECT_EQ(folder.file("tmp.bin").loadFileAsString(), dayText(offlineToday()));

    {
        // Same day, same folder: nothing is requested and there is nothing to show.
        auto processor = std::make_unique<Processor>(folder.get(), settings);
        EXPECT_EQ(ProcessorTestAccess::updateCheck(*processor).getChecksRequested(), 0);
        EXPECT_EQ(processor->getUpdateStatus(), UpdateResult::nothingToShow);
    }
    EXPECT_EQ(server.requestCount(), 1);

    // With the clock a day later, the check is due again and construction asks.
    settings.clock = [] { return offlineToday() + juce::RelativeTime::days(1); };
    {
        auto processor = std::make_unique<Processor>(folder.get(), settings);
        EXPECT_EQ(ProcessorTestAccess::updateCheck(*processor).getChecksRequested(), 1);
        ASSERT_TRUE(waitFor([&] { return server.requestCount() == 2; }));
    }
}

TEST(ProcessorUpdateCheck, AskingReportsOnTheCheckThread)
{
    TempFolder folder;
    LoopbackHttpServer server(ok("1.0.2"));
    auto settings = offlineUpdateCheck(folder.get()); // not due: nothing is asked at construction
    // Only the address is changed, so the explicit ask below reaches this server.
    settings.baseAddress = server.baseAddress();
    auto processor = std::make_unique<Processor>(folder.get(), settings);
    ASSERT_EQ(ProcessorTestAccess::updateCheck(*processor).getChecksRequested(), 0);

    auto reported = std::make_shared<std::promise<std::thread::id>>();
    auto reportThread = reported->get_future();
    processor->checkForUpdate([reported] { reported->set_value(std::this_thread::get_id()); });
    ASSERT_EQ(reportThread.wait_for(kGenerousWait), std::future_status::ready);
    // The callback ran on a thread other than the test's.
    EXPECT_NE(reportThread.get(), std::this_thread::get_id());

    const auto result = processor->takeUpdateResult();
    EXPECT_EQ(result.status, UpdateResult::upToDate);
    EXPECT_EQ(result.message, "You're up to date.\nVersion: 1.0.2");
    EXPECT_EQ(server.requestCount(), 1);
}

// A host deletes instances while scanning: the destructor cancels a check
// that a server holds up and joins its thread long before any time limit.
TEST(ProcessorUpdateCheck, DeletingTheProcessorDuringAHeldUpCheckReturnsPromptly)
{
    const Behaviour heldUp[] = { { Behaviour::stall, {} }, { Behaviour::trickle, {} } };
    for (const auto& behaviour : heldUp)
    {
        SCOPED_TRACE(behaviour.kind == Behaviour::stall ? "stall" : "trickle");
        TempFolder folder;
        LoopbackHttpServer server(behaviour);
        auto settings = settingsFor(server.baseAddress());
        // Both limits are 120 s, so only cancellation can make the reset below return in under 30
        // s.
        settings.limits.connectTimeoutMs = 120000;
        settings.limits.requestTimeoutMs = 120000;

        auto processor = std::make_unique<Processor>(folder.get(), settings);
        auto heard = std::make_shared<std::atomic<bool>>(false);
        processor->checkForUpdate([heard] { heard->store(true); });
        // Waiting for the request makes sure the check is in flight when the processor is deleted.
        ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1; }));

        const auto start = std::chrono::steady_clock::now();
        processor.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s); // the limits are 120 s
        EXPECT_FALSE(heard->load());                              // a cancelled check reports nothing
    }
}

// Hosts delete instances right after creating them (plug-in scanners) and
// while their daily check waits for the network, on their UI thread: every
// delete returns at once, wherever the check is, long before any limit.
TEST(ProcessorUpdateCheck, DeletingDuringTheDailyCheckNeverWaitsForTheNetwork)
{
    struct HeldUp
    {
        const char* what;
        // The holder keeps the server or port alive for the case. shared_ptr<void> lets both kinds
        // share one type.
        std::function<std::pair<std::shared_ptr<void>, std::string>()> start; // holder, base address
    };
    // Makes a starter for a loopback server that behaves as kind, and returns the server with its
    // address.
    const auto server = [](Behaviour::Kind kind) {
        return [kind] {
            auto s = std::make_shared<LoopbackHttpServer>(Behaviour { kind, {} });
            return std::make_pair(std::shared_ptr<void>(s), s->baseAddress());
        };
    };
    const HeldUp heldUp[] = {
        { "connection never completed",
          [] {
              auto port = std::make_shared<UnansweredConnectPort>();
              EXPECT_TRUE(port->connectStalls());
              return std::make_pair(std::shared_ptr<void>(port), port->baseAddress());
          } },
        { "connection taken, never answered", server(Behaviour::stall) },
        { "headers, then the body stalls", server(Behaviour::stallMidBody) },
        { "body trickles", server(Behaviour::trickle) },
    };
    // Deleting at delays from 0 to 300 ms hits the check at different stages, from before it
    // connects to while it waits on the network.
    const int delaysMs[] = { 0, 5, 20, 50, 100, 200, 300 };

    for (const auto& h : heldUp)
        for (const int delay : delaysMs)
        {
            SCOPED_TRACE(std::string(h.what) + ", deleted after " + std::to_string(delay) + " ms");
            const auto [holder, address] = h.start();
            TempFolder folder; // no day file: the processor starts the daily check
            auto settings = settingsFor(address);
            settings.limits.connectTimeoutMs = 120000;
            settings.limits.requestTimeoutMs = 120000;
            auto processor = std::make_unique<Processor>(folder.get(), settings);
            // Construction alone has already requested the daily check.
            ASSERT_EQ(ProcessorTestAccess::updateCheck(*processor).getChecksRequested(), 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));

            const auto start = std::chrono::steady_clock::now();
            processor.reset();
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                << " ms"; // loose: a loaded machine
        }
}
} // namespace
