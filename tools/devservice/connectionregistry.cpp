#include "tools/devservice/connectionregistry.h"

#include <Poco/Exception.h>

namespace devservice {

bool ConnectionRegistry::enter(Poco::Net::StreamSocket *socket)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return false;
    m_sockets.insert(socket);
    return true;
}

void ConnectionRegistry::leave(Poco::Net::StreamSocket *socket)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sockets.erase(socket);
    m_idle.notify_all();
}

bool ConnectionRegistry::closeAll(std::chrono::milliseconds bound)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_closed = true;
    for (Poco::Net::StreamSocket *socket : m_sockets) {
        try {
            socket->shutdown();
        } catch (const Poco::Exception &) {
        }
    }
    return m_idle.wait_for(lock, bound, [this] { return m_sockets.empty(); });
}

void ConnectionRegistry::reopen()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = false;
}

} // namespace devservice
