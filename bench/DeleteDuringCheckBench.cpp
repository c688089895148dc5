// What deleting a plug-in instance costs while its daily update check waits
// for the network, as when a host closes a project or a scanner deletes the
// instance it just made: against a loopback port where connecting never
// completes, a server that takes the connection and never answers, and one
// that stops in the middle of the body. With no check at all for comparison.
#include "core/PluginProcessor.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/OfflineUpdateCheck.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UnansweredConnectPort.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
using Behaviour = LoopbackHttpServer::Behaviour;

enum HeldUp { noCheck, connectNeverCompletes, neverAnswered, bodyStalls };

// Times the delete only: the instance and the server are made anew for each.
void deleteWithCheckInFlight(benchmark::State& state)
{
    const auto heldUp = (HeldUp) state.range(0);
    for (auto _ : state)
    {
        TempFolder folder;
        std::unique_ptr<UnansweredConnectPort> port;
        std::unique_ptr<LoopbackHttpServer> server;
        auto settings = offlineUpdateCheck(folder.get());
        settings.limits = platform::HttpLimits {}; // the product's own
        if (heldUp == connectNeverCompletes)
        {
            port = std::make_unique<UnansweredConnectPort>();
            settings.baseAddress = port->baseAddress();
        }
        else if (heldUp != noCheck)
        {
            server = std::make_unique<LoopbackHttpServer>(
                Behaviour { heldUp == neverAnswered ? Behaviour::stall : Behaviour::stallMidBody, {} });
            settings.baseAddress = server->baseAddress();
        }
        if (heldUp != noCheck)
            folder.file("tmp.bin").deleteFile(); // the daily check is due

        auto processor = std::make_unique<Zelvino_mk2AudioProcessor>(folder.get(), settings);
        // Until the request has gone out (or, for the port, for a while).
        const auto giveUp = Clock::now() + std::chrono::seconds(5);
        while (server != nullptr && server->requestCount() == 0 && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (port != nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));

        const auto start = Clock::now();
        processor.reset();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(deleteWithCheckInFlight)
    ->ArgName("heldUp") // 0 no check, 1 connect never completes, 2 never answered, 3 body stalls
    ->DenseRange(noCheck, bodyStalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
