// A small HTTP server on 127.0.0.1 for tests of the update check: it answers
// every request with a behaviour the test chooses, including the misbehaving
// ones of a real network (a server that stalls, one that trickles, one that
// never stops sending). It serves one connection at a time on a thread of its
// own; the destructor ends whatever it is doing and joins that thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class LoopbackHttpServer
{
public:
    struct Behaviour
    {
        enum Kind {
            reply,       // send `response` (status line, headers, body) and close
            stall,       // read the request, then send nothing until the server stops
            trickle,     // a 200 reply that sends one byte of its body every 100 ms
            endlessBody, // a 200 reply whose body never ends
            stallMidBody // a 200 reply's headers and the start of its body, then nothing until the server stops
        };
        Kind kind = reply;
        std::string response;
    };

    // A complete response with the given status line, extra header lines
    // (each ending in "\r\n") and body.
    static Behaviour respond(const std::string& statusLine, const std::string& body,
                             const std::string& extraHeaders = {});

    // port 0: any free port.
    explicit LoopbackHttpServer(Behaviour behaviourForEveryRequest, int port = 0);
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // For the requests from now on.
    void setBehaviour(Behaviour behaviourFromNowOn);

    // "http://127.0.0.1:<port>"
    std::string baseAddress() const;
    bool isListening() const noexcept { return boundPort != 0; }
    int port() const noexcept { return boundPort; }

    // Requests whose headers have arrived, and the request line of the last.
    int requestCount() const noexcept { return requests.load(); }
    std::string lastRequestLine() const;

    // A loopback address where nothing listens: connections are refused.
    static std::string refusedAddress();

private:
    void serve();
    void handle(int connection);
    bool waitUntilStopped(int milliseconds); // true when the server stops meanwhile
    bool sendAll(int connection, const char* data, size_t size);

    mutable std::mutex behaviourLock;
    Behaviour behaviour;
    int listener = -1;
    int wakePipe[2] = { -1, -1 };
    int boundPort = 0;
    std::atomic<int> requests { 0 };
    mutable std::mutex lineLock;
    std::string requestLine;
    std::thread thread;
};
