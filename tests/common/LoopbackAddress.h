// The IPv4 loopback address with a port, for the tests' own servers.
#pragma once

#include <cstdint>

#include <arpa/inet.h>
#include <netinet/in.h>

inline sockaddr_in loopbackAddress(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t) port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
