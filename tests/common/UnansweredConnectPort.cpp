/*
 * Makes a loopback port where new connections never complete. It opens a listener with backlog 0
 * that is never accepted from, then fills the accept queue with nonblocking connections, kept open
 * in queued, until one no longer completes within 100 ms and stalls is set.
 */
#include "UnansweredConnectPort.h"
#include "LoopbackAddress.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace
{
// Starts a connection and waits a little for it: true when it completed.
bool connects(int socket, int port)
{
    auto address = loopbackAddress(port);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    pollfd wait { socket, POLLOUT, 0 };
    // The 100 ms wait only separates a connection that completed from one that stalled.
    if (::poll(&wait, 1, 100) <= 0) // a loopback connection completes at once
        return false;
    int error = 0;
    socklen_t length = sizeof(error);
    // SO_ERROR holds the outcome of a nonblocking connect; 0 means it completed.
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}
} // namespace

UnansweredConnectPort::UnansweredConnectPort(int port)
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    auto address = loopbackAddress(port);
    // Backlog 0 asks for the smallest queue the system allows.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, 0) != 0)
        return;
    socklen_t length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);

    // Fill the queue until a connection no longer completes.
    for (int attempt = 0; attempt < 16 && ! stalls; ++attempt)
    {
        // Nonblocking, so a stalled connect returns EINPROGRESS instead of hanging the
        // constructor.
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (socket < 0)
            return;
        if (connects(socket, boundPort))
        {
            // Held open so that each one keeps its place in the full queue.
            queued.push_back(socket);
            continue;
        }
        stalls = true;
        ::close(socket);
    }
}

UnansweredConnectPort::~UnansweredConnectPort()
{
    for (int socket : queued)
        ::close(socket);
    if (listener >= 0)
        ::close(listener);
}

std::string UnansweredConnectPort::baseAddress() const
{
    return "http://127.0.0.1:" + std::to_string(boundPort);
}
