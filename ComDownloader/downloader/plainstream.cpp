/*
 * Carries an http connection over one TCP socket. open resolves the host and tries its addresses
 * in turn until one connects, leaving the socket non-blocking; sendAll and receive then try the
 * socket first and fall back on waitReady when it has nothing to give or take. They share
 * m_stream, so open has to succeed before bytes can move.
 */
#include "ComDownloader/downloader/httpstream.h"

#include <ace/INET_Addr.h>
#include <ace/Log_Msg.h>
#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

class PlainStream : public HttpStream
{
public:
    // Needed because ACE_SOCK_Stream does not close its handle when destroyed.
    ~PlainStream() override { close(); }

    int open(const HttpAddress &address, const Waits &waits) override
    {
        close();
        addrinfo hints{};
        // IPv4 only, like the rest of the program's transfers.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const std::string port = std::to_string(address.port);
        // getaddrinfo returns its own codes, not errno values, so a failed lookup is reported as
        // one errno.
        if (::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
            ACE_ERROR((LM_ERROR, "resolve %C failed\n", address.host.c_str()));
            return EHOSTUNREACH;
        }
        int result = EHOSTUNREACH;
        for (addrinfo *entry = found; entry; entry = entry->ai_next) {
            // Each address gets the full connectMs. A failure moves on to the next one, and the
            // last error is what the caller sees; a stop ends the search.
            result = connectTo(entry, waits);
            if (result == 0 || result == ECANCELED)
                break;
        }
        ::freeaddrinfo(found);
        if (result != 0)
            ACE_ERROR((LM_ERROR, "ACE_SOCK_Connector.connect %C: %d\n", address.host.c_str(), result));
        return result;
    }

    int sendAll(const std::string &bytes, const Waits &waits) override
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = m_stream.send(bytes.data() + sent, bytes.size() - sent);
            if (n > 0) {
                // A send may take only part of the bytes; the next round goes on from there.
                sent += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno != EWOULDBLOCK && errno != EAGAIN && errno != EINTR)
                return errno;
            if (const int waited = waitReady(handle(), POLLOUT, waits.idleMs, waits))
                return waited;
        }
        return 0;
    }

    ssize_t receive(char *buffer, size_t size, const Waits &waits, int &error) override
    {
        for (;;) {
            const ssize_t n = m_stream.recv(buffer, size);
            // 0 is passed on as the peer's close, not retried.
            if (n >= 0)
                return n;
            if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EINTR) {
                error = errno;
                return -1;
            }
            // The idle time starts anew with each wait, so it bounds silence and not the length of
            // the transfer.
            if ((error = waitReady(handle(), POLLIN, waits.idleMs, waits)) != 0)
                return -1;
        }
    }

    void close() override
    {
        // The check lets close be called repeatedly: by open, by a failed connect and by the
        // destructor.
        if (m_stream.get_handle() != ACE_INVALID_HANDLE)
            m_stream.close();
    }

private:
    int handle() const { return static_cast<int>(m_stream.get_handle()); }

    int connectTo(const addrinfo *entry, const Waits &waits)
    {
        ACE_INET_Addr target;
        if (target.set(reinterpret_cast<const sockaddr_in *>(entry->ai_addr),
                       static_cast<int>(entry->ai_addrlen)) != 0)
            return errno ? errno : EINVAL;
        ACE_SOCK_Connector connector;
        // A zero wait starts a non-blocking connect; its end is awaited in slices below.
        const ACE_Time_Value noWait = ACE_Time_Value::zero;
        if (connector.connect(m_stream, target, &noWait) == 0) {
            m_stream.enable(ACE_NONBLOCK);
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINPROGRESS) {
            // Kept before close, which may change errno.
            const int failed = errno;
            close();
            return failed;
        }
        int result = waitReady(handle(), POLLOUT, waits.connectMs, waits);
        if (result == 0) {
            // Writable only means that the connect has ended; SO_ERROR tells how, 0 for success or
            // for example ECONNREFUSED.
            int soError = 0;
            socklen_t length = sizeof soError;
            if (::getsockopt(handle(), SOL_SOCKET, SO_ERROR, &soError, &length) != 0)
                soError = errno;
            result = soError;
        }
        // Closed on failure so that the next address starts with a fresh socket.
        if (result != 0)
            close();
        else
            m_stream.enable(ACE_NONBLOCK);
        return result;
    }

    ACE_SOCK_Stream m_stream;
};

} // namespace

std::unique_ptr<HttpStream> makePlainStream()
{
    return std::unique_ptr<HttpStream>(new PlainStream());
}
