// A loopback port where connecting never completes: its listener never
// accepts, and its queue of connections waiting to be accepted is full, so
// the system drops every new connection's first packet, as a host behind a
// dropping firewall does. The client's connect() waits for its own limits.
#pragma once

#include <string>
#include <vector>

class UnansweredConnectPort
{
public:
    // port 0: any free port.
    explicit UnansweredConnectPort(int port = 0);
    ~UnansweredConnectPort();

    UnansweredConnectPort(const UnansweredConnectPort&) = delete;
    UnansweredConnectPort& operator=(const UnansweredConnectPort&) = delete;

    // Whether a connection was seen to stall: the queue is full.
    bool connectStalls() const noexcept { return stalls; }

    // "http://127.0.0.1:<port>"
    std::string baseAddress() const;
    int port() const noexcept { return boundPort; }

private:
    int listener = -1;
    int boundPort = 0;
    bool stalls = false;
    std::vector<int> queued; // our own connections that fill the queue
};
