#include "TestKit/closedport.h"

#include <QtGlobal>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {

namespace {

// Without SO_REUSEADDR, which every server sets: a bind of theirs to this port then fails.
quint16 reserve()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        qFatal("no socket for a closed port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("no loopback port to keep closed");
    // The socket stays open until the process ends.
    return ntohs(address.sin_port);
}

} // namespace

quint16 closedPort()
{
    static const quint16 port = reserve();
    return port;
}

} // namespace testkit
