#pragma once

#include <Poco/Net/StreamSocket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace devservice {

// Open connections, so that stopping ends them instead of leaving threads on a freed context.
// The server's pool can hand a connection over just as the stop begins; that one is turned away
// instead of waiting out its receive timeout unseen by the stop.
class ConnectionRegistry
{
public:
    // False once closeAll() has begun: the connection ends without serving.
    bool enter(Poco::Net::StreamSocket *socket);
    void leave(Poco::Net::StreamSocket *socket);
    // Shuts every open connection down, turns later ones away and waits, up to `bound`, for
    // those open to leave. False when some are still open then.
    bool closeAll(std::chrono::milliseconds bound);
    // Connections are taken again, for a server that starts anew.
    void reopen();

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::set<Poco::Net::StreamSocket *> m_sockets;
    bool m_closed = false;
};

} // namespace devservice
