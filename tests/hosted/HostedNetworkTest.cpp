// Deleting an instance while its daily update check is held up by the
// network: a name server that never answers, a connection that never
// completes, a server that takes the connection and never answers. The built
// plug-ins ask the product's own service address; in a network of the test's
// own (see PrivateNetwork.h) its name leads to those loopback servers. Hosts
// delete instances on their UI thread, plug-in scanners right after creating
// them: every delete must return at once, and nothing the abandoned check
// leaves behind may outlive the module that started it.
#include "HostedFixture.h"
#include "LoopbackHttpServer.h"
#include "PrivateNetwork.h"
#include "UnansweredConnectPort.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An instance deletes in milliseconds; one that waits for the network takes
// seconds. Loose, for a loaded machine.
constexpr auto kPromptDelete = 1000ms;

// From creation to deletion: at once, while the check starts, while it waits.
const int kDelaysMs[] = { 0, 10, 25, 50, 100, 150, 200, 300 };

struct ServiceHost
{
    std::string name;
    int port = 443;
    bool isName = true; // not a numeric address, so it is looked up
};

ServiceHost serviceHost()
{
    const juce::URL service(ZELVINO_SERVICE_URL);
    ServiceHost host;
    host.name = service.getDomain().toStdString();
    if (service.getPort() != 0)
        host.port = service.getPort();
    host.isName = host.name.find_first_not_of("0123456789.") != std::string::npos
                  && host.name.find(':') == std::string::npos;
    return host;
}

// The cases take the same port one after another. The connections that were
// queued on a closed port may hold it for a moment, on a loaded machine
// longer: try again for a while before giving up.
template <typename Made, typename Ready>
std::shared_ptr<Made> makeOnPort(const std::function<std::shared_ptr<Made>()>& make, Ready ready)
{
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    auto made = make();
    while (! ready(*made) && Clock::now() < deadline)
    {
        made.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        made = make();
    }
    return made;
}

long long toMs(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// Only in a network of its own: HostedNetworkTest runs these.
class HostedInOwnNetworkTest : public HostedPluginTest
{
protected:
    // Creates instances whose daily check is due and deletes each after one
    // of kDelaysMs; gives the delete times.
    std::vector<Clock::duration> createAndDelete(const juce::PluginDescription& description)
    {
        std::vector<Clock::duration> times;
        const auto dayFile = pluginDataFolder().getChildFile("tmp.bin");
        for (const int delay : kDelaysMs)
        {
            dayFile.deleteFile();
            juce::String error;
            auto instance = formats.createPluginInstance(description, 44100.0, 512, error);
            if (instance == nullptr)
            {
                ADD_FAILURE() << error;
                break;
            }
            EXPECT_TRUE(dayFile.existsAsFile()) << "the instance did not start its daily check";
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));

            const auto start = Clock::now();
            instance.reset();
            times.push_back(Clock::now() - start);
            EXPECT_LT(times.back(), kPromptDelete)
                << "deleted " << delay << " ms after creation, in " << toMs(times.back()) << " ms";
        }
        return times;
    }

    static void report(const char* what, std::vector<Clock::duration> times)
    {
        if (times.empty())
            return;
        std::sort(times.begin(), times.end());
        std::cout << "[ deletes  ] " << what << ": median " << toMs(times[times.size() / 2]) << " ms, longest "
                  << toMs(times.back()) << " ms (" << times.size() << " deletes)" << std::endl;
    }
};

TEST_P(HostedInOwnNetworkTest, DISABLED_DeletingWhileTheNetworkHoldsTheCheckUp)
{
    ASSERT_TRUE(privateNetwork::isOwnNetwork()) << "meant for a network of its own: HostedNetworkTest runs it";
    PrivateNameService names;
    ASSERT_EQ(names.problem(), "");
    const auto host = serviceHost();
    const auto description = describe(); // describing makes an instance too: before the day file goes

    struct Case
    {
        const char* what;
        bool looksUp;                                   // whether the case is about the name lookup
        std::function<std::shared_ptr<void>()> arrange; // what holds the check up, kept for the case
    };
    const Case cases[] = {
        { "connection never completed", false,
          [&]() -> std::shared_ptr<void> {
              names.pointAtLoopback(host.name);
              auto port =
                  makeOnPort<UnansweredConnectPort>([&] { return std::make_shared<UnansweredConnectPort>(host.port); },
                                                    [](const UnansweredConnectPort& p) { return p.connectStalls(); });
              EXPECT_TRUE(port->connectStalls()) << "port " << host.port;
              return port;
          } },
        { "connection taken, never answered", false,
          [&]() -> std::shared_ptr<void> {
              names.pointAtLoopback(host.name);
              auto server = makeOnPort<LoopbackHttpServer>(
                  [&] {
                      return std::make_shared<LoopbackHttpServer>(
                          LoopbackHttpServer::Behaviour { LoopbackHttpServer::Behaviour::stall, {} }, host.port);
                  },
                  [](const LoopbackHttpServer& s) { return s.isListening(); });
              EXPECT_TRUE(server->isListening()) << "port " << host.port;
              return server;
          } },
        { "name lookup never answered", true,
          [&]() -> std::shared_ptr<void> {
              names.pointAtLoopback({});
              return std::make_shared<int>(0);
          } },
    };
    for (const auto& c : cases)
    {
        if (c.looksUp && ! host.isName)
            continue; // a numeric address is never looked up
        SCOPED_TRACE(c.what);
        const auto heldUp = c.arrange();
        report(c.what, createAndDelete(description));
    }

    // The abandoned lookups end on their own, on threads that are not ours,
    // after the last instance went (and with it, where the host unloads it,
    // the module): the process lives on and loads the module again.
    std::this_thread::sleep_for(std::chrono::seconds(PrivateNameService::kLookupGivesUpSeconds + 2));
    EXPECT_NE(load(44100.0, 512), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedInOwnNetworkTest, allPluginFormats(), formatName);

class HostedNetworkTest : public HostedPluginTest
{
};

TEST_P(HostedNetworkTest, DeletingAnInstanceNeverWaitsForTheNetwork)
{
    const auto run =
        privateNetwork::runInOwnNetwork(std::string("*/HostedInOwnNetworkTest.*/") + GetParam().formatName);
    if (! run.ran)
        GTEST_SKIP() << "no network of the test's own to be had here (it takes root):\n" << run.output;
    if (run.skipped)
        GTEST_SKIP() << run.output;
    EXPECT_TRUE(run.passed) << "the child ended with " << run.exitCode << ":\n" << run.output;

    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[ deletes  ]", 0) == 0)
            std::cout << line << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedNetworkTest, allPluginFormats(), formatName);
} // namespace
