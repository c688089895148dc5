/*
 * Runs a test HTTP server on loopback that handles one connection at a time: the constructor opens
 * a wake pipe and a listening socket, then starts a thread in serve(), which accepts each
 * connection and passes it to handle(). handle() reads the headers, records the request line,
 * copies the current behaviour under its lock and acts on it. Every wait also polls the wake
 * pipe's read end. The destructor writes one byte to that pipe, and since nothing ever reads it,
 * the pipe stays readable: every later poll returns at once, which ends any behaviour and the
 * accept loop before the join.
 */
#include "LoopbackHttpServer.h"
#include "LoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
int portOf(int socket)
{
    sockaddr_in address {};
    socklen_t length = sizeof(address);
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

} // namespace

// Sends without ever blocking for good: gives up when the server stops or
// the peer goes.
bool LoopbackHttpServer::sendAll(int connection, const char* data, size_t size)
{
    while (size > 0)
    {
        pollfd fds[] = { { wakePipe[0], POLLIN, 0 }, { connection, POLLOUT, 0 } };
        // A 10 s wait with no room to write, a stop, or a socket that reports only an error or
        // hangup ends with false.
        if (::poll(fds, 2, 10000) <= 0 || (fds[0].revents & POLLIN) != 0 || (fds[1].revents & POLLOUT) == 0)
            return false;
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end
        // the test process. MSG_DONTWAIT keeps a readiness that has gone stale from blocking the
        // call.
        const auto sent = ::send(connection, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (sent <= 0)
            return false;
        // A partial send moves past what was taken and goes round again.
        data += sent;
        size -= (size_t) sent;
    }
    return true;
}

LoopbackHttpServer::Behaviour LoopbackHttpServer::respond(const std::string& statusLine, const std::string& body,
                                                          const std::string& extraHeaders)
{
    // For example, respond("HTTP/1.1 404 Not Found", "no") gives the status line, then
    // "Content-Length: 2", then "Connection: close", then any extra headers, a blank line and
    // "no".
    return { Behaviour::reply, statusLine + "\r\nContent-Length: " + std::to_string(body.size())
                                   + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body };
}

LoopbackHttpServer::LoopbackHttpServer(Behaviour behaviourForEveryRequest, int port)
    : behaviour(std::move(behaviourForEveryRequest))
{
    // Any failure here leaves boundPort at 0 and starts no thread, so isListening() is false and
    // the destructor only closes what was opened.
    if (::pipe(wakePipe) != 0)
        return;
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    // Lets a fixed port be bound again while an earlier socket on it is still in TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    auto address = loopbackAddress(port);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, 8) != 0)
        return;
    // With port 0 the system picked the port, so it is read back from the socket.
    boundPort = portOf(listener);
    thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    if (wakePipe[1] >= 0)
        (void) ::write(wakePipe[1], "x", 1);
    if (thread.joinable())
        thread.join();
    // Closed only after the join, so the thread never polls a closed descriptor.
    for (int fd : { listener, wakePipe[0], wakePipe[1] })
        if (fd >= 0)
            ::close(fd);
}

void LoopbackHttpServer::setBehaviour(Behaviour behaviourFromNowOn)
{
    const std::lock_guard<std::mutex> lock(behaviourLock);
    behaviour = std::move(behaviourFromNowOn);
}

std::string LoopbackHttpServer::baseAddress() const
{
    return "http://127.0.0.1:" + std::to_string(boundPort);
}

std::string LoopbackHttpServer::lastRequestLine() const
{
    const std::lock_guard<std::mutex> lock(lineLock);
    return requestLine;
}

std::string LoopbackHttpServer::refusedAddress()
{
    // A port the system just handed out and nobody listens on.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 makes the system hand out a free port. The socket never listens and is closed, so
    // connections to that port are refused.
    auto address = loopbackAddress(0);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    const int port = portOf(socket);
    ::close(socket);
    return "http://127.0.0.1:" + std::to_string(port);
}

bool LoopbackHttpServer::waitUntilStopped(int milliseconds)
{
    pollfd wake { wakePipe[0], POLLIN, 0 };
    // A timeout of 0 only looks; -1 waits until the stop.
    return ::poll(&wake, 1, milliseconds) > 0;
}

void LoopbackHttpServer::serve()
{
    for (;;)
    {
        pollfd fds[] = { { wakePipe[0], POLLIN, 0 }, { listener, POLLIN, 0 } };
        if (::poll(fds, 2, -1) < 0 || (fds[0].revents & POLLIN) != 0)
            return;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        handle(connection);
        ::close(connection);
        // Checked after each connection, so a stop during handle() ends the loop without another
        // accept.
        if (waitUntilStopped(0))
            return;
    }
}

void LoopbackHttpServer::handle(int connection)
{
    // The request: everything up to the empty line after the headers.
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos)
    {
        pollfd fds[] = { { wakePipe[0], POLLIN, 0 }, { connection, POLLIN, 0 } };
        // Ten seconds without data, or a stop, abandons the request unanswered and uncounted.
        if (::poll(fds, 2, 10000) <= 0 || (fds[0].revents & POLLIN) != 0)
            return;
        char buffer[1024];
        const auto got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, (size_t) got);
    }
    {
        const std::lock_guard<std::mutex> lock(lineLock);
        // For example "GET /path HTTP/1.1", without its CRLF.
        requestLine = request.substr(0, request.find("\r\n"));
    }
    Behaviour now;
    {
        const std::lock_guard<std::mutex> lock(behaviourLock);
        // A copy, so that setBehaviour() can run while this reply is still being sent.
        now = behaviour;
    }
    ++requests;

    switch (now.kind)
    {
    case Behaviour::reply: sendAll(connection, now.response.data(), now.response.size()); return;

    case Behaviour::stall: waitUntilStopped(-1); return;

    case Behaviour::trickle:
    {
        // It announces 100000 bytes, so the client keeps waiting; at one byte every 100 ms the
        // body would take 10000 s.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
        if (! sendAll(connection, head.data(), head.size()))
            return;
        while (! waitUntilStopped(100))
            if (! sendAll(connection, "1", 1))
                return;
        return;
    }

    case Behaviour::stallMidBody:
    {
        // It announces 5 body bytes but sends only the 3 of "1.0".
        const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.0";
        if (sendAll(connection, start.data(), start.size()))
            waitUntilStopped(-1);
        return;
    }

    case Behaviour::endlessBody:
    {
        // With no Content-Length and Connection: close, only closing the connection would end the
        // body. Chunks of 64 KiB go out until a stop or a departed peer makes sendAll fail.
        const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        if (! sendAll(connection, head.data(), head.size()))
            return;
        const std::string chunk(64 * 1024, '1');
        while (sendAll(connection, chunk.data(), chunk.size()))
        {
        }
        return;
    }
    }
}
