/*
 * Opens a listening socket on the loopback address in the constructor and closes it in the
 * destructor; port() gives the number the system chose.
 */
#include "TestKit/rawlistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {

RawListener::RawListener(int backlog)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port 0, which asks the system for a free one; getsockname()
    // then reads the choice back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(m_fd, backlog);
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
}

RawListener::~RawListener()
{
    ::close(m_fd);
}

} // namespace testkit
