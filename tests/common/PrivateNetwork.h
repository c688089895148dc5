// Tests that need a network of their own: a name server that never answers,
// or the product's own service name pointing at a loopback server. The test
// program runs itself again in a child process with new mount and network
// namespaces (util-linux's unshare), where only a loopback interface exists
// and the name service's files are the test's own, so nothing done there can
// reach another machine or change the machine's files. Making namespaces
// takes root (as in CI); elsewhere such tests are skipped.
#pragma once

#include "TempFolder.h"

#include <string>

namespace privateNetwork
{
struct ChildRun
{
    bool ran = false; // the tests started in the namespaces
    bool passed = false;
    bool skipped = false;
    int exitCode = -1;  // 128 + the signal's number when the child was killed
    std::string output; // everything the child printed
};

// Runs the tests that gtestFilter names (DISABLED_ ones included, which is
// how the tests meant only for the namespaces stay out of normal runs) in a
// child process in namespaces of its own.
ChildRun runInOwnNetwork(const std::string& gtestFilter);

// In the child: whether this process has a network of its own (nothing but
// a loopback interface).
bool isOwnNetwork();
} // namespace privateNetwork

// In the child: brings the loopback interface up and lays the test's own
// hosts, resolver and name-service files over the system's, with a name
// server on 127.0.0.1 that takes every query and never answers. Undone by the
// destructor.
class PrivateNameService
{
public:
    PrivateNameService();
    ~PrivateNameService();

    PrivateNameService(const PrivateNameService&) = delete;
    PrivateNameService& operator=(const PrivateNameService&) = delete;

    // Empty when the files are in place; otherwise what went wrong.
    const std::string& problem() const { return failure; }

    // Name resolution falls back on the silent name server after this many
    // seconds (one attempt): lookups that are abandoned end by then.
    static constexpr int kLookupGivesUpSeconds = 2;

    // Makes hostName a name for 127.0.0.1, or (empty) leaves only localhost.
    void pointAtLoopback(const std::string& hostName);

private:
    TempFolder files { "zelvino-names-" };
    std::string failure;
    std::string hostsPath;
    int silentServer = -1;
    int mounted = 0;
};
